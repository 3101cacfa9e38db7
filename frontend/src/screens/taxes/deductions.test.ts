import { beforeEach, describe, expect, it, vi } from "vitest";
import { type Deduction, ListTaxDeductions, SaveTaxDeduction } from "../../core/taxes";
import { yearDeductions } from "./deductions";

vi.mock("../../core/taxes", () => ({ ListTaxDeductions: vi.fn(), SaveTaxDeduction: vi.fn() }));

const list = vi.mocked(ListTaxDeductions);
const save = vi.mocked(SaveTaxDeduction);
const store = { list: ListTaxDeductions, save: SaveTaxDeduction };

describe("yearDeductions", () => {
  beforeEach(() => {
    list.mockReset();
    save.mockReset();
    let next = 0;
    save.mockImplementation(async (_profile: string, deduction: Deduction) => ({ ...deduction, id: `d${++next}` }));
  });

  it("makes the four default heads once, however often it is asked meanwhile", async () => {
    list.mockResolvedValue([]);
    const [first, second] = await Promise.all([
      yearDeductions(store, "Asha", 2025),
      yearDeductions(store, "Asha", 2025),
    ]);
    expect(save).toHaveBeenCalledTimes(4);
    expect(first).toBe(second);
    expect(first.map((d) => [d.section, d.limit, d.claimed, d.yearStart])).toEqual([
      ["80C", 150000, 0, 2025],
      ["80D", 25000, 0, 2025],
      ["80CCD(1B)", 50000, 0, 2025],
      ["24(b)", 200000, 0, 2025],
    ]);
  });

  it("keeps the stored heads of a year that has some, and asks afresh once a load is over", async () => {
    const stored = [{ id: "x", yearStart: 2024, section: "80C", label: "", claimed: 5, limit: 150000 }];
    list.mockResolvedValue(stored);
    expect(await yearDeductions(store, "Asha", 2024)).toEqual(stored);
    expect(await yearDeductions(store, "Asha", 2024)).toEqual(stored);
    expect(list).toHaveBeenCalledTimes(2);
    expect(save).not.toHaveBeenCalled();
  });
});
