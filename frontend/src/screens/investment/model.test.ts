import { describe, expect, it } from "vitest";
import { NO_CUSTOM } from "../../format";
import { byMonth, change, distribution, gainBadge, portfolio } from "./figures";
import { EMPTY_FORM, canSubmit, firstKind, formProblems, updateButton, updatePreview, updateValid } from "./forms";
import { type Holding, currentRows, gainOf, gainText, historyRows, withdrawnSoFar } from "./model";

const row = (fields: Partial<Holding> & Pick<Holding, "id">): Holding => ({
  category: "fixed_deposit",
  type: "invest",
  name: fields.id,
  accountId: "acc",
  investedAmount: 100,
  currentValue: 100,
  investmentDate: "2024-04-01",
  ...fields,
});
const money = (value: number) => `₹${value.toFixed(2)}`;

describe("a holding's gain", () => {
  it("counts what an open holding paid out: two withdrawals of 20 and 30 from 100, now worth 60, gained 10", () => {
    const rows = [
      row({ id: "h", currentValue: 60 }),
      row({ id: "r1", type: "redemption", parentId: "h", investedAmount: 20 }),
      row({ id: "r2", type: "redemption", parentId: "h", investedAmount: 30 }),
    ];
    const gain = gainOf(rows[0]!, withdrawnSoFar(rows).get("h") ?? 0);
    expect(gainText(gain, money)).toBe("+₹10.00 (+10.0%)");
  });

  it("takes a closed holding's value as all it returned, and its update is refused", () => {
    const matured = row({ id: "m", currentValue: 110, status: "matured" });
    expect(gainText(gainOf(matured, 110), money)).toBe("+₹10.00 (+10.0%)");
    expect(updateButton(matured)).toEqual({ hint: "Already matured", enabled: false });
    expect(gainText(gainOf(row({ id: "z", investedAmount: 0, currentValue: 5 }), 0), money)).toBe("—");
    expect(gainText(gainOf(row({ id: "l", currentValue: 80 }), 0), money)).toBe("−₹20.00 (−20.0%)");
  });

  it("never lists a redemption among current holdings, and never lets one be updated", () => {
    const rows = [row({ id: "h" }), row({ id: "r", type: "redemption", parentId: "h" })];
    expect(currentRows(rows, "fixed_deposit").map((r) => r.id)).toEqual(["h"]);
    expect(historyRows(rows, "fixed_deposit", "", "All", NO_CUSTOM, new Date(2025, 0, 1)).map((r) => r.id)).toEqual([
      "h",
      "r",
    ]);
    expect(updateButton(rows[1]!)).toEqual({ hint: "Update the holding this came from", enabled: false });
  });
});

describe("the portfolio dashboard", () => {
  const today = new Date(2025, 5, 15);
  it.each([
    ["3Y", false],
    ["5Y", false],
    ["All", false],
    ["1Y", true],
    ["Current FY", true],
    ["Previous FY", true],
  ] as const)("groups the charts of %s by month: %s", (period, months) => {
    expect(byMonth(period, NO_CUSTOM, today)).toBe(months);
  });

  it("groups a custom span by month only when both ends are set and it is under two years", () => {
    expect(byMonth("Custom", { fromYear: "2024", fromMonth: "1", toYear: "2025", toMonth: "12" }, today)).toBe(true);
    expect(byMonth("Custom", { fromYear: "2023", fromMonth: "1", toYear: "2025", toMonth: "1" }, today)).toBe(false);
    expect(byMonth("Custom", { fromYear: "2024", fromMonth: "", toYear: "", toMonth: "" }, today)).toBe(false);
  });

  it("totals open holdings only, per category with its share, and labels the badge", () => {
    const rows = [
      row({ id: "fd", investedAmount: 1000, currentValue: 1100 }),
      row({ id: "mf", category: "equity_mf", investedAmount: 3000, currentValue: 2900 }),
      row({ id: "old", investedAmount: 500, currentValue: 600, status: "matured" }),
      row({ id: "red", type: "redemption", parentId: "old", investedAmount: 600, currentValue: 0 }),
    ];
    const figures = portfolio(rows);
    expect(figures.total).toEqual({ invested: 4000, current: 4000 });
    expect(gainBadge(figures.total)).toEqual({ text: "+0.0% vs invested", tone: "warn" });
    expect(figures.categories.map((c) => [c.short, c.current, c.share])).toEqual([
      ["Deposits", 1100, 27.5],
      ["Mutual Funds", 2900, 72.5],
      ["Gold & Others", 0, 0],
      ["Retirement", 0, 0],
    ]);
    expect(figures.allocation.map((a) => `${a.label} ${a.percent}%`)).toEqual([
      "Fixed & Recurring Deposit 28%",
      "Equity & Mutual Funds 73%",
    ]);
    expect(gainBadge({ invested: 0, current: 0 })).toBeNull();
    expect(gainBadge({ invested: 100, current: 90 })).toEqual({ text: "-10.0% vs invested", tone: "bad" });
    expect(change(rows, false)).toEqual([{ key: "2024", label: "2024", Invest: 4500, Redemption: 600 }]);
    expect(distribution([row({ id: "a", investmentDate: "2025-03-02" })], true)).toEqual([
      { key: "2025-03", label: "Mar '25", fixed_deposit: 100, equity_mf: 0, gold: 0, retirement: 0 },
    ]);
  });
});

describe("the forms", () => {
  it("keeps Submit disabled with an invested amount of 0, and says why", () => {
    const values = { ...EMPTY_FORM, name: "SBI FD", accountId: "acc", investmentDate: "2025-01-01", currentValue: "0" };
    expect(canSubmit({ ...values, investedAmount: "0" })).toBe(false);
    expect(formProblems({ ...values, investedAmount: "0" }).investedAmount).toBe(
      "Invested Amount must be at least 0.01.",
    );
    expect(canSubmit({ ...values, investedAmount: "0.01" })).toBe(true);
    expect(canSubmit({ ...values, investedAmount: "10", name: "  " })).toBe(false);
    expect(formProblems({ ...values, investedAmount: "10", currentValue: "-1" }).currentValue).toBe(
      "Current Value can't be negative.",
    );
  });

  it("starts the update on Matured for a deposit with a maturity date and previews what saving does", () => {
    const fd = row({ id: "fd", maturityDate: "2025-04-01" });
    expect(firstKind(fd)).toBe("matured");
    expect(firstKind(row({ id: "mf", category: "equity_mf", maturityDate: "2025-04-01" }))).toBe("value");
    const matured = { kind: "matured" as const, date: "2025-04-01", amount: "110", partial: false, remaining: "" };
    expect(updatePreview(fd, matured, 0, money)).toBe(
      "Records a redemption of ₹110.00, marks it matured, gain ₹10.00.",
    );
    const partial = { kind: "withdrawn" as const, date: "2025-04-01", amount: "30", partial: true, remaining: "70" };
    expect(updatePreview(fd, partial, 0, money)).toBe("Records a redemption of ₹30.00, leaves ₹70.00 invested.");
    expect(updatePreview(fd, { ...matured, kind: "value", amount: "95" }, 0, money)).toBe(
      "Sets the current value to ₹95.00 as of this date.",
    );
    expect(updateValid(fd, { ...partial, remaining: "0" })).toBe(false);
    expect(updateValid(fd, { ...matured, date: "2024-03-01" })).toBe(false);
    expect(updateValid(fd, { ...matured, kind: "value", amount: "0" })).toBe(true);
  });
});
