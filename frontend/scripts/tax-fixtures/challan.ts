// Tax payment challan receipts: label and value pairs with the colon glued, apart or left out,
// one or two pairs a line, amounts with "Rs." or "/-", with or without a CIN.
import type { TaxDocResult, TaxFigure } from "../../src/import/parsers/tax/types";
import { BANKS, Layout, PEOPLE, type Rng, money, pan, printedDate, yearRange } from "./sheet";
import type { Composed } from "./types";

const MINOR_HEADS = ["Advance Tax (100)", "Self Assessment Tax (300)", "Tax on Regular Assessment (400)"];

export function composeChallan(rng: Rng, index: number): Composed {
  const fy = rng.pick([2023, 2024, 2025]);
  const minor = rng.next() < 0.1 ? undefined : rng.next() < 0.6 ? MINOR_HEADS[0]! : rng.pick(MINOR_HEADS.slice(1));
  const amount = rng.int(2, 200) * 500;
  const month = rng.pick([6, 9, 12, 3]);
  const deposit = printedDate(rng, month === 3 ? fy + 1 : fy, month, rng.int(10, 15));
  const bsr = rng.digits(7);
  const serial = rng.digits(5);
  const withCin = rng.next() < 0.75;
  const cin = `${bsr}${deposit.iso.slice(8, 10)}${deposit.iso.slice(5, 7)}${deposit.iso.slice(2, 4)}${serial}`;
  const amountText = rng.pick([
    `Rs. ${money(amount, "indian0")}`,
    `${money(amount, "indian2")}`,
    `${money(amount, "indian0")}/-`,
    `Rs ${money(amount, "plain0")}`,
  ]);
  const statesFinancialYear = rng.next() < 0.5;

  const pairs: [string, string][] = [
    ["ITNS No.", "280"],
    ["TAN/PAN", pan(rng)],
    ["Name", rng.pick(PEOPLE)],
    ...(statesFinancialYear ? [["Financial Year", yearRange(fy)] as [string, string]] : []),
    ["Assessment Year", yearRange(fy + 1)],
    ["Major Head", "Income Tax (Other than Companies) (0021)"],
    ...(minor ? [[rng.next() < 0.25 ? "Type of Payment" : "Minor Head", minor] as [string, string]] : []),
    ["Amount (in Rs.)", amountText],
    ["Amount (in words)", "Rupees as stated only"],
    ...(withCin ? [["CIN", cin] as [string, string]] : []),
    ["Mode of Payment", rng.pick(["Net Banking", "Debit Card", "UPI"])],
    ["Bank Name", rng.pick(BANKS)],
    ["Bank Reference Number", rng.digits(10)],
    ["Date of Deposit", deposit.printed],
    ["BSR code", bsr],
    ["Challan No", serial],
  ];

  const layout = new Layout();
  const heading = rng.int(0, 2);
  if (heading !== 2) {
    layout.text(240, "Challan Receipt", 12);
    layout.down(16);
  } else {
    layout.text(200, "Income Tax Department - Tax Payment Receipt", 11);
    layout.down(16);
  }
  layout.text(220, "Taxpayer's Counterfoil", 8);
  layout.down(20);
  const colon = rng.pick(["apart", "glued", "none", "one cell"] as const);
  const twoColumns = rng.next() < 0.4;
  const gap = rng.pick([12, 14, 16]);
  const valueOffset = rng.pick([120, 140]);
  const place = (x: number, label: string, value: string) => {
    if (colon === "one cell") {
      layout.text(x, `${label}: ${value}`);
      return;
    }
    if (colon === "glued") layout.text(x, `${label} :`);
    else layout.text(x, label);
    if (colon === "apart") layout.text(x + valueOffset - 14, ":");
    layout.text(x + valueOffset, value);
  };
  if (twoColumns) {
    // Long values (the major head, the amount in words) take a line of their own; everything
    // else goes two to a line.
    const alone = (pair: [string, string] | undefined) => !pair || pair[1].length > 20 || pair[0].length > 16;
    for (let i = 0; i < pairs.length;) {
      const [label, value] = pairs[i]!;
      const next = pairs[i + 1];
      if (!next || alone(pairs[i]) || alone(next)) {
        place(40, label, value);
        i += 1;
      } else {
        place(40, label, value);
        place(300, next[0], next[1]);
        i += 2;
      }
      layout.down(gap);
    }
  } else {
    for (const [label, value] of pairs) {
      place(40, label, value);
      layout.down(gap);
    }
  }
  layout.down(16);
  layout.text(40, "Thank you for the payment. This is a computer generated receipt.", 7);

  const figures: TaxFigure[] = [];
  if (minor && /advance tax/i.test(minor)) {
    figures.push({
      id: "advance",
      label: "Advance tax paid (this challan)",
      amount,
      target: { kind: "year", field: "advancePaid" },
      add: true,
    });
  } else {
    figures.push({
      id: "paid",
      label: `${minor ?? "Tax"} paid (this challan)`,
      amount,
      note: "Only advance tax counts toward the advance-tax schedule.",
    });
  }
  const truth: TaxDocResult = {
    kind: "challan",
    kindLabel: "Challan",
    yearStart: fy,
    figures,
    challanKey: withCin ? cin : `${bsr}-${serial}-${deposit.iso}`,
  };
  // Without "Challan Receipt" at the top only the ITNS number tells the kind.
  return { name: `challan-${String(index).padStart(2, "0")}`, pages: layout.pages, truth };
}
