import { describe, expect, it } from "vitest";
import type { Investment } from "../../../core/investment";
import { applyImportBatch as apply } from "../../testing/investmentStore";
import { duplicateKeys, planInvestmentImport, spread } from "./plan";
import type { InvestmentParse, InvestmentRow } from "./types";

const txn = (name: string, date: string, type: "invest" | "redemption", amount: number): InvestmentRow => ({
  source: "mf_transaction",
  name,
  type,
  date,
  dateApprox: false,
  investedAmount: amount,
  currentValue: type === "invest" ? amount : 0,
});
const holding = (name: string, invested: number, value: number, date = "2025-03-31"): InvestmentRow => ({
  source: "mf_holding",
  name,
  type: "invest",
  date,
  dateApprox: true,
  investedAmount: invested,
  currentValue: value,
});
const parse = (kind: InvestmentParse["kinds"][number], rows: InvestmentRow[], asOf?: string): InvestmentParse => ({
  kinds: [kind],
  rows,
  skipped: 0,
  checks: [],
  ...(asOf ? { asOf } : {}),
});

let counter = 0;
const lot = (
  name: string,
  date: string,
  invested: number,
  current = invested,
  extra: Partial<Investment> = {},
): Investment => ({
  id: `lot-${++counter}`,
  category: "equity_mf",
  type: "invest",
  name,
  accountId: "acc",
  investedAmount: invested,
  currentValue: current,
  investmentDate: date,
  maturityDate: "",
  attachment: "",
  status: "active",
  parentId: "",
  valueDate: "",
  ...extra,
});

const summary = (
  rows: readonly {
    action: string;
    name: string;
    investedAmount: number;
    currentValue: number;
    duplicate: boolean;
    note: string;
  }[],
) =>
  rows.map((row) =>
    `${row.action} ${row.name} ${row.investedAmount}/${row.currentValue}${row.duplicate ? " dup" : ""} ${row.note}`.trim(),
  );

describe("planInvestmentImport", () => {
  const transactions = parse("mf_transactions", [
    txn("Alpha Fund", "2024-05-10", "invest", 6000),
    txn("Alpha Fund", "2024-11-10", "invest", 4000),
  ]);
  const holdings = parse("mf_holdings", [holding("ALPHA FUND", 10000, 12000)], "2025-03-31");

  it("makes the purchases lots and spreads the holding's value over them instead of adding a holding", () => {
    const plan = planInvestmentImport([transactions, holdings], [], { accountId: "acc" });
    expect(summary(plan.rows)).toEqual([
      "purchase Alpha Fund 6000/6000",
      "purchase Alpha Fund 4000/4000",
      "holding ALPHA FUND 10000/12000 Value spread over 2 rows",
    ]);
    expect(plan.batch.revalue).toEqual([]);
    expect(
      plan.batch.create.map((r) => [r.name, r.investedAmount, r.currentValue, r.valueDate, r.accountId, r.status]),
    ).toEqual([
      ["Alpha Fund", 6000, 7200, "2025-03-31", "acc", "active"],
      ["Alpha Fund", 4000, 4800, "2025-03-31", "acc", "active"],
    ]);
  });

  it("imported twice, changes nothing the second time", () => {
    const first = planInvestmentImport([transactions, holdings], [], { accountId: "acc" });
    const store = apply([], first.batch);
    const again = planInvestmentImport([transactions, holdings], store, { accountId: "acc" });
    expect(again.rows.every((row) => row.duplicate)).toBe(true);
    expect(again.rows.map((row) => row.note)).toEqual(["", "", "Already up to date"]);
    // As the dialog sends it: the lines already saved unticked.
    const sent = planInvestmentImport([transactions, holdings], store, {
      accountId: "acc",
      excluded: duplicateKeys(again.rows),
    });
    expect(sent.batch).toEqual({ create: [], revalue: [] });
    expect(apply(store, again.batch)).toEqual(store);
  });

  it.each([
    [12000, ["holding Beta Fund 12000/13200 Value spread over 1 row; adds a row for units bought before them"], 1],
    [10040, ["holding Beta Fund 10040/13200 Value spread over 1 row"], 0],
  ])("adds a lot for earlier units only past 0.5%% (holding invested %d)", (invested, lines, added) => {
    const recorded = [lot("Beta Fund", "2024-06-01", 10000, 10500)];
    const plan = planInvestmentImport(
      [parse("mf_holdings", [holding("Beta Fund", invested, 13200)], "2025-03-31")],
      recorded,
    );
    expect(summary(plan.rows)).toEqual(lines);
    expect(plan.batch.create).toHaveLength(added);
    if (added) {
      expect(plan.batch.create[0]).toMatchObject({
        investedAmount: 2000,
        currentValue: 2200,
        investmentDate: "2025-03-31",
      });
      expect(plan.batch.revalue).toEqual([
        { id: recorded[0]!.id, currentValue: 11000, valueDate: "2025-03-31", status: "" },
      ]);
    } else {
      expect(plan.batch.revalue).toEqual([
        { id: recorded[0]!.id, currentValue: 13200, valueDate: "2025-03-31", status: "" },
      ]);
    }
  });

  it("closes a recorded fund missing from the holding statement whose redemption is before the as-of date", () => {
    const recorded = [lot("Gamma Fund", "2023-01-01", 3000), lot("Gamma Fund", "2023-06-01", 1000)];
    const plan = planInvestmentImport(
      [
        parse("mf_transactions", [txn("Gamma Fund", "2025-01-15", "redemption", 5000)]),
        parse("mf_holdings", [holding("Delta Fund", 100, 100)], "2025-03-31"),
      ],
      recorded,
    );
    expect(summary(plan.rows)).toContain(
      "close Gamma Fund 4000/5000 Not in the holding statement; closes 2 rows as withdrawn",
    );
    expect(plan.batch.revalue).toEqual([
      { id: recorded[0]!.id, currentValue: 3750, valueDate: "2025-01-15", status: "withdrawn" },
      { id: recorded[1]!.id, currentValue: 1250, valueDate: "2025-01-15", status: "withdrawn" },
    ]);
    // Ticked off, the line leaves the lots alone.
    const kept = planInvestmentImport(
      [
        parse("mf_transactions", [txn("Gamma Fund", "2025-01-15", "redemption", 5000)]),
        parse("mf_holdings", [holding("Delta Fund", 100, 100)], "2025-03-31"),
      ],
      recorded,
      { excluded: ["close:gammafund"] },
    );
    expect(kept.batch.revalue).toEqual([]);
  });

  it("shows a transaction statement imported again as already saved", () => {
    const store = apply([], planInvestmentImport([transactions], []).batch);
    const again = planInvestmentImport([transactions], store);
    expect(again.rows.map((row) => row.duplicate)).toEqual([true, true]);
    expect(again.batch.create).toEqual([]);
  });

  it("records a closed trade as a withdrawn lot and its redemption, with an editable date when the statement has none", () => {
    const trade: InvestmentRow = {
      source: "stock_closed",
      name: "Zeta Ltd",
      reference: "ZETA",
      type: "invest",
      date: "2024-04-01",
      dateApprox: true,
      investedAmount: 500,
      currentValue: 650,
      sold: { date: "2025-03-31", dateApprox: true, amount: 650 },
    };
    const plan = planInvestmentImport([parse("stock_pnl", [trade])], [], { dates: { "0:0": "2024-08-20" } });
    expect(plan.rows[0]).toMatchObject({
      action: "sold_lot",
      date: "2024-08-20",
      dateEditable: true,
      currentValue: 650,
      note: "Sold by 2025-03-31",
    });
    expect(
      plan.batch.create.map((r) => [
        r.type,
        r.investedAmount,
        r.currentValue,
        r.investmentDate,
        r.status,
        r.parentId,
        r.valueDate,
        r.accountId,
      ]),
    ).toEqual([
      ["invest", 500, 650, "2024-08-20", "withdrawn", "", "2025-03-31", "ZETA"],
      ["redemption", 650, 0, "2025-03-31", "active", "@0", "", "ZETA"],
    ]);
  });

  it("gives every share of a spread value to the paisa, the last taking what rounding left", () => {
    expect(spread(100, [1, 1, 1])).toEqual([33.33, 33.33, 33.34]);
    expect(spread(10, [0, 0])).toEqual([5, 5]);
    expect(spread(0.05, [2, 1])).toEqual([0.03, 0.02]);
  });
});
