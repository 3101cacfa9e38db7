import { describe, expect, it } from "vitest";
import type { IncomeEntry, IncomeStream } from "../../core/income";
import { accountText, attachmentPlace, colourGroups, entryDateText, entryName, newestFirst, safeText } from "./model";

const entry = (fields: Partial<IncomeEntry>): IncomeEntry => ({
  id: "e",
  name: "n",
  incomeStreamId: "s1",
  monthYear: "04/25",
  day: "",
  sourceType: "account",
  taxStatus: "taxed",
  bankAccount: "",
  amount: 1,
  taxAmount: 0,
  deductions: 0,
  directories: null,
  breakdown: "",
  lastUpdated: "",
  ...fields,
});

describe("attachment names", () => {
  it("saves the next file of a stream under its year with the date and count", () => {
    const others = [
      entry({ directories: ["a.pdf"] }),
      entry({ incomeStreamId: "s2", directories: ["b.pdf", "c.pdf"] }),
    ];
    expect(attachmentPlace(entry({ day: "05" }), "Salary", others, "slip.final.PDF")).toEqual({
      folder: "2025",
      fileName: "Salary_05-04-25_2.PDF",
    });
    expect(attachmentPlace(entry({ monthYear: "4/25" }), "My: Pay|Slip ", [], "scan")).toEqual({
      folder: "unknown-year",
      fileName: "My_PaySlip_4-25_1",
    });
  });

  it.each([
    ["  a <b> c  ", "a_b_c"],
    ["\u0001?*", "file"],
    ["Rent  /  Flat", "Rent_Flat"],
  ])("makes %j safe as %j", (text, safe) => {
    expect(safeText(text)).toBe(safe);
  });

  it("names new entries with a four-character code", () => {
    let n = 0;
    expect(entryName("Salary", "04/25", () => (n++ % 36) / 36)).toBe("Salary Entry 04/25 (0123)");
  });
});

describe("detailed rows", () => {
  it.each([
    [{ sourceType: "cash", bankAccount: "HDFC Bank" }, "Cash"],
    [{ bankAccount: "None" }, "Account"],
    [{ bankAccount: "" }, "Account"],
    [{ bankAccount: "Canara Bank" }, "Canara Bank"],
  ])("account of %j reads %s", (fields, text) => {
    expect(accountText(entry(fields))).toBe(text);
  });

  it.each([
    [{ monthYear: "04/25", day: "05" }, "Apr 05, 2025"],
    [{ monthYear: "12/24", day: "" }, "Dec 2024"],
    [{ monthYear: "2025-04", day: "05" }, "2025-04"],
  ])("date of %j reads %s", (fields, text) => {
    expect(entryDateText(entry(fields))).toBe(text);
  });

  it("orders by year, month and day, a missing day first within its month", () => {
    const list = [
      entry({ id: "a", monthYear: "03/25", day: "10" }),
      entry({ id: "b", monthYear: "12/24", day: "31" }),
      entry({ id: "c", monthYear: "03/25", day: "" }),
      entry({ id: "d", monthYear: "03/25", day: "11" }),
      entry({ id: "e", monthYear: "bad" }),
    ];
    expect(newestFirst(list).map((row) => row.id)).toEqual(["d", "a", "c", "b", "e"]);
  });
});

describe("stream colours", () => {
  const streams = (count: number) =>
    Array.from({ length: count }, (_, i) => ({ id: `s${i}`, name: `S${i}` }) as IncomeStream);
  it("gives six streams their own colours and puts the sixth and later together past six", () => {
    expect(colourGroups(streams(6)).map((group) => group.name)).toEqual(["S0", "S1", "S2", "S3", "S4", "S5"]);
    const seven = colourGroups(streams(7));
    expect(seven.map((group) => [group.name, group.colour])).toEqual([
      ["S0", 0],
      ["S1", 1],
      ["S2", 2],
      ["S3", 3],
      ["S4", 4],
      ["Other", 5],
    ]);
    expect(seven[5]!.streamIds).toEqual(["s5", "s6"]);
  });
});
