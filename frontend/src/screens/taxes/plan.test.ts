import { describe, expect, it } from "vitest";
import type { AutoFill, Deduction } from "../../core/taxes";
import type { TaxDocResult } from "../../import/parsers/tax";
import { ALREADY_ADDED, NOT_TRACKED, appliedChanges, applyRows, initialChecks } from "./applying";
import { compareYear } from "./compare";
import { autoHint, deductionUseText, emptyYear, instalmentText, regimeTexts, typedAmount, yearPlan } from "./plan";

const figure = (amount: number, ...sources: string[]) => ({ amount, sources: sources.length ? sources : null });
const autofill = (over: Partial<AutoFill> = {}): AutoFill => ({
  yearStart: 2025,
  salary: figure(0),
  otherIncome: figure(0),
  tds: figure(0),
  deductions: {},
  streams: [],
  ...over,
});
const head = (section: string, claimed: number, limit: number, id = section): Deduction => ({
  id,
  yearStart: 2025,
  section,
  label: "",
  claimed,
  limit,
});
const rupee = (text: string) => text.replace(/\u00a0/g, " ");

describe("yearPlan", () => {
  it("takes typed figures over filled-in ones and caps each head at its limit", () => {
    const plan = yearPlan(
      { ...emptyYear(2025), salary: 1600000 },
      [head("80C", 0, 150000), head("80D", 40000, 25000)],
      autofill({
        salary: figure(900000, "Acme"),
        tds: figure(50000, "Acme"),
        deductions: { "80C": figure(200000, "PPF") },
      }),
      undefined,
      new Date(2025, 6, 1),
    );
    expect([plan.salary, plan.tds, plan.deductionSum]).toEqual([1600000, 50000, 175000]);
    expect(plan.heads.map((h) => h.claimed)).toEqual([200000, 40000]);
  });

  it("points out the cheaper regime and what the chosen one costs more", () => {
    const year = { ...emptyYear(2025), salary: 1600000 };
    const cheaperNew = yearPlan(year, [], null, "old", new Date(2025, 6, 1));
    expect(cheaperNew.cheaper).toBe("new");
    expect(regimeTexts(cheaperNew, "FY 2025-26").map(rupee)).toEqual([
      `New regime saves you ₹${cheaperNew.difference.toLocaleString("en-IN")} in FY 2025-26.`,
      `You have selected the old regime, which costs ₹${cheaperNew.difference.toLocaleString("en-IN")} more.`,
    ]);
    expect(regimeTexts(yearPlan(emptyYear(2025), [], null, undefined, new Date(2025, 6, 1)), "FY 2025-26")).toEqual([
      "Both regimes come to the same tax.",
    ]);
  });

  it("plans the instalments from what TDS leaves and what was paid", () => {
    // 1500000 of salary: 97500 of tax in the new regime.
    const year = { ...emptyYear(2025), salary: 1500000, tdsProjected: 17500, advancePaid: 12000 };
    const plan = yearPlan(year, [], null, "new", new Date(2025, 8, 1));
    expect(plan.uncovered).toBe(80000);
    expect(plan.instalments.map((line) => [line.due, line.amount, line.current])).toEqual([
      ["2025-06-15", 12000, false],
      ["2025-09-15", 36000, true],
      ["2025-12-15", 60000, false],
      ["2026-03-15", 80000, false],
    ]);
    expect(plan.instalments.map((line) => rupee(instalmentText(line)))).toEqual([
      "15% cumulative · covered",
      "45% cumulative · pay ₹24,000 in 14 days",
      "75% cumulative · upcoming",
      "100% cumulative · upcoming",
    ]);
    const later = yearPlan(year, [], null, "new", new Date(2025, 9, 1));
    expect(rupee(instalmentText(later.instalments[1]!))).toBe("45% cumulative · ₹24,000 short");
  });

  it("asks for no advance tax under 10000 left after TDS", () => {
    const plan = yearPlan(
      { ...emptyYear(2025), salary: 1285000, tdsProjected: 400 },
      [],
      null,
      "new",
      new Date(2025, 6, 1),
    );
    expect([plan.uncovered, plan.advanceDue]).toEqual([10000, true]);
    expect(
      yearPlan({ ...emptyYear(2025), salary: 1285000, tdsProjected: 401 }, [], null, "new", new Date(2025, 6, 1))
        .advanceDue,
    ).toBe(false);
  });
});

describe("hints and texts", () => {
  it.each([
    [0, undefined, { kind: "none" }],
    [0, figure(5000, "A", "B", "C", "D"), { kind: "filled", text: "Filled from A, B and 2 more" }],
    [0, figure(5000, "A", "B", "C"), { kind: "filled", text: "Filled from A, B, C" }],
    [5000.4, figure(5000, "A"), { kind: "none" }],
    [7000, figure(0, "A"), { kind: "none" }],
  ])("stored %s with %j", (stored, auto, hint) => {
    expect(autoHint(stored, auto)).toEqual(hint);
  });

  it("says how much of a limit is used", () => {
    expect(rupee(deductionUseText(100000, 150000))).toBe("₹50,000 of ₹1,50,000 unused");
    expect(deductionUseText(150000, 150000)).toBe("Limit fully used");
    expect(rupee(deductionUseText(160000, 150000))).toBe("₹10,000 above the ₹1,50,000 limit is ignored");
  });

  it.each([
    ["1,50,000", 150000],
    ["₹ 12.5", 12.5],
    ["-40", 40],
    ["abc", 0],
  ])("reads typed %s as %s", (text, value) => {
    expect(typedAmount(text)).toBe(value);
  });
});

describe("applyRows", () => {
  const challan: TaxDocResult = {
    kind: "challan",
    kindLabel: "Challan",
    yearStart: 2025,
    challanKey: "CIN1",
    figures: [
      {
        id: "advance",
        label: "Advance tax paid (this challan)",
        amount: 25000,
        target: { kind: "year", field: "advancePaid" },
        add: true,
      },
    ],
  };

  it("adds a challan's payment once and refuses it the second time", () => {
    const year = { ...emptyYear(2025), advancePaid: 10000 };
    const first = applyRows(challan, year, [], null, [], "new");
    expect(first.figures[0]).toMatchObject({ now: 10000, after: 35000 });
    const applied = appliedChanges(challan, first, initialChecks(first), year, []);
    expect(applied.year.advancePaid).toBe(35000);
    expect(applied.challanKey).toBe("CIN1");
    const again = applyRows(challan, applied.year, [], null, ["CIN1"], "new");
    expect(again.figures[0]).toMatchObject({ blocked: ALREADY_ADDED, now: 35000 });
    expect(initialChecks(again).size).toBe(0);
  });

  it("matches a section however it is spaced or cased, and keeps untracked ones out", () => {
    const result: TaxDocResult = {
      kind: "form16",
      kindLabel: "Form 16",
      regime: "old",
      figures: [
        { id: "a", label: "80C", amount: 150000, target: { kind: "deduction", section: "80 c" } },
        { id: "b", label: "80E", amount: 9000, target: { kind: "deduction", section: "80E" } },
        { id: "c", label: "Salary", amount: 900000, target: { kind: "year", field: "salary" } },
        { id: "d", label: "Taxable", amount: 700000 },
      ],
    };
    const rows = applyRows(
      result,
      emptyYear(2025),
      [head("80C", 0, 150000, "h1")],
      autofill({ salary: figure(900000, "Acme") }),
      [],
      "new",
    );
    expect(rows.figures.map((row) => [row.figure.id, row.blocked, row.now, row.after])).toEqual([
      ["a", undefined, 0, 150000],
      ["b", NOT_TRACKED, undefined, undefined],
      ["c", undefined, 900000, 900000],
    ]);
    expect(rows.reference.map((f) => f.id)).toEqual(["d"]);
    expect([...initialChecks(rows)]).toEqual(["regime", "a"]);
  });
});

describe("compareYear", () => {
  it("sets the statement beside the records and flags what differs by more than a rupee", () => {
    const statement: TaxDocResult = {
      kind: "ais",
      kindLabel: "AIS",
      yearStart: 2025,
      figures: [
        { id: "int-sb", label: "", amount: 1200 },
        { id: "dividend", label: "", amount: 500 },
        { id: "tds", label: "", amount: 90000 },
      ],
      statement: {
        deductors: [{ name: "LOTUS SOFTWARE PVT LTD", tan: "MUMA12345B", section: "192", paid: 1200000, tax: 90000 }],
        securitiesSold: 40000,
      },
    };
    const rows = compareYear(statement, 2025, {
      streams: [{ id: "s", name: "Lotus salary", kind: "salary", gross: 1200000.5, tds: 85000 }],
      transactions: [
        { date: "2025-09-30", type: "credit", amount: 1200, description: "SB INT PD", receiver: "" },
        { date: "2025-03-30", type: "credit", amount: 999, description: "Interest credit", receiver: "" },
        { date: "2025-08-01", type: "credit", amount: 500, description: "ACH DIVIDEND ABC LTD", receiver: "" },
      ],
      investments: [{ type: "redemption", investmentDate: "2026-01-10", investedAmount: 40000 }],
    });
    expect(rows.map((line) => [line.label, line.statement, line.records, line.differs])).toEqual([
      ["Salary · LOTUS SOFTWARE PVT LTD", 1200000, 1200000.5, false],
      ["Savings and deposit interest", 1200, 1200, false],
      ["Dividends", 500, 500, false],
      ["TDS · LOTUS SOFTWARE PVT LTD", 90000, 85000, true],
      ["TDS, all deductors", 90000, 85000, true],
      ["Securities sold", 40000, 40000, false],
    ]);
  });
});
