import { describe, expect, it } from "vitest";
import {
  type ParsedRow,
  type ReviewPicks,
  balanceNote,
  countsText,
  initialPicks,
  pickedRows,
  reviewColumns,
  toggleAll,
} from "./review";

const row = (over: Partial<ParsedRow>): ParsedRow => ({
  date: "2024-03-01",
  description: "UPI-Coffee House-ref",
  receiver: "Coffee House",
  type: "debit",
  amount: 120,
  ...over,
});

describe("review picks", () => {
  it("starts with new rows picked, recorded ones unpicked and no FD box ticked", () => {
    expect(initialPicks([false, true, false])).toEqual({ rows: [true, false, true], fds: [false, false, false] });
  });

  it.each<[string, boolean[], boolean[]]>([
    ["some unticked: ticks all", [true, false, true], [true, true, true]],
    ["none ticked: ticks all", [false, false], [true, true]],
    ["all ticked: unticks all", [true, true], [false, false]],
    ["no rows", [], []],
  ])("select all, %s", (_name, rows, expected) => {
    expect(toggleAll(rows)).toEqual(expected);
  });

  it.each<[string, ReviewPicks, boolean[], string]>([
    [
      "nothing recorded",
      { rows: [true, true, false], fds: [false, false, false] },
      [false, false, false],
      "3 rows · 2 to import",
    ],
    [
      "two recorded",
      { rows: [false, true, false], fds: [false, false, false] },
      [true, false, true],
      "3 rows · 1 to import · 2 already recorded",
    ],
    [
      "a recorded row picked anyway",
      { rows: [true, true], fds: [false, false] },
      [true, false],
      "2 rows · 2 to import · 1 already recorded",
    ],
  ])("counts with %s", (_name, picks, duplicates, expected) => {
    expect(countsText(picks, duplicates)).toBe(expected);
  });
});

describe("picked rows", () => {
  const rows = [
    row({ description: "Salary", type: "credit", amount: 50000, balance: 60000 }),
    row({ description: "FD booking 123456789", amount: 20000, fd: "invest", fdName: "HDFC FD 6789" }),
    row({ description: "FD closure", type: "credit", amount: 5000, fd: "redemption" }),
    row({ description: "Rent", amount: 15000 }),
  ];

  it("hands over the ticked rows as transactions without their balance or FD marks", () => {
    const pick = pickedRows(rows, { rows: [true, false, true, false], fds: [false, false, false, false] });
    expect(pick.transactions).toEqual([
      { date: "2024-03-01", description: "Salary", receiver: "Coffee House", type: "credit", amount: 50000 },
      { date: "2024-03-01", description: "FD closure", receiver: "Coffee House", type: "credit", amount: 5000 },
    ]);
    expect(pick.fds).toEqual([]);
  });

  it("records a ticked FD box as a booking or payout whether or not its row is imported, and ignores rows without an FD mark", () => {
    const pick = pickedRows(rows, { rows: [false, false, true, false], fds: [true, true, true, false] });
    expect(pick.fds).toEqual([
      { date: "2024-03-01", amount: 20000, fd: "invest", fdName: "HDFC FD 6789" },
      { date: "2024-03-01", amount: 5000, fd: "redemption", fdName: undefined },
    ]);
    expect(pick.transactions.map((t) => t.description)).toEqual(["FD closure"]);
  });

  it.each<[string, ParsedRow[], { balance: boolean; fd: boolean }]>([
    ["plain rows", [row({}), row({})], { balance: false, fd: false }],
    ["one row with a balance", [row({}), row({ balance: 0 })], { balance: true, fd: false }],
    ["one FD row", [row({ fd: "redemption" }), row({})], { balance: false, fd: true }],
  ])("optional columns for %s", (_name, list, expected) => {
    expect(reviewColumns(list)).toEqual(expected);
  });
});

describe("balance check note", () => {
  it.each<[string, { balanceMismatches: number; reconciled?: boolean }, ReturnType<typeof balanceNote>]>([
    [
      "mismatches come first, even when the totals agree",
      { balanceMismatches: 2, reconciled: true },
      { text: "2 row(s) don't follow the running balance. Check them before importing.", tone: "warn" },
    ],
    [
      "totals that do not agree",
      { balanceMismatches: 0, reconciled: false },
      {
        text: "Opening balance + credits − debits doesn't match the closing balance. Some rows may be missing.",
        tone: "warn",
      },
    ],
    [
      "totals that agree",
      { balanceMismatches: 0, reconciled: true },
      { text: "Opening balance + credits − debits matches the closing balance.", tone: "good" },
    ],
    ["a statement that cannot be judged", { balanceMismatches: 0 }, null],
  ])("%s", (_name, parse, expected) => {
    expect(balanceNote(parse)).toEqual(expected);
  });
});
