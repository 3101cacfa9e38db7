// Which row a text line belongs to: narration printed above a dated line in tables that centre
// their one-line cells, and lines below a row that are not its narration.
import { describe, expect, it } from "vitest";
import type { TextLine } from "../../document";
import { pdfDocument, pdfLine } from "../../testing/documents";
import { parseStatement } from "./parse";

type Cell = [number, number, string];
const width = (text: string) => text.length * 4;
const left = (x: number, text: string): Cell => [x, width(text), text];
const right = (edge: number, text: string): Cell => [edge - width(text), width(text), text];

const header = pdfLine(
  1,
  0,
  left(40, "Date"),
  left(100, "Narration"),
  right(380, "Debit"),
  right(450, "Credit"),
  right(530, "Balance"),
);
const dated = (y: number, date: string, debit: string, balance: string, desc?: string) =>
  pdfLine(1, y, left(40, date), ...(desc ? [left(100, desc)] : []), right(380, debit), right(530, balance));
const text = (y: number, desc: string) => pdfLine(1, y, left(100, desc));
const descriptions = (...lines: TextLine[]) =>
  parseStatement(pdfDocument(header, ...lines)).transactions.map((txn) => txn.description);

describe("narration above its dated line", () => {
  it("gives lines printed above a centred dated line to that row, in reading order", () => {
    // Rows set 15 apart, narration lines 9 apart, dates and amounts half-way down each row.
    expect(
      descriptions(
        text(15, "UPI/ravi/pay"),
        dated(19.5, "01/04/2024", "10.00", "990.00"),
        text(24, "ment for tea"),
        text(39, "NEFT to landlord"),
        dated(48, "02/04/2024", "500.00", "490.00", "for April rent"),
        text(57, "flat 4B"),
        dated(72, "03/04/2024", "40.00", "450.00", "Milk"),
        text(87, "ATM cash"),
        dated(91.5, "04/04/2024", "100.00", "350.00"),
        text(96, "MG Road"),
      ),
    ).toEqual(["UPI/ravi/pay ment for tea", "NEFT to landlord for April rent flat 4B", "Milk", "ATM cash MG Road"]);
  });

  it("splits evenly spaced lines between two three-line rows once the table is known to centre", () => {
    expect(
      descriptions(
        text(12, "Cash deposit"),
        dated(16.5, "01/04/2024", "10.00", "990.00"),
        text(21, "at branch"),
        text(36, "Bill payment"),
        dated(45, "02/04/2024", "20.00", "970.00", "electricity"),
        text(54, "board"),
        text(63, "Mobile"),
        dated(72, "03/04/2024", "30.00", "940.00", "recharge"),
        text(81, "prepaid"),
      ),
    ).toEqual(["Cash deposit at branch", "Bill payment electricity board", "Mobile recharge prepaid"]);
  });

  it.each([
    ["evenly spaced", [12, 22, 34, 46, 56]],
    ["with wider gaps between rows", [12, 21, 36, 51, 60]],
  ])("keeps every line below its dated line in an ordinary table (%s)", (_name, [a, b, c, d, e]) => {
    expect(
      descriptions(
        dated(a!, "01/04/2024", "10.00", "990.00", "UPI/ravi/pay"),
        text(b!, "ment for tea"),
        dated(c!, "02/04/2024", "20.00", "970.00", "Rent"),
        dated(d!, "03/04/2024", "30.00", "940.00", "NEFT to landlord"),
        text(e!, "flat 4B"),
      ),
    ).toEqual(["UPI/ravi/pay ment for tea", "Rent", "NEFT to landlord flat 4B"]);
  });
});

describe("lines below a row that are not its narration", () => {
  it("ends a row at a line starting under the date column, such as an add-on cardholder", () => {
    expect(
      descriptions(
        dated(12, "01/04/2024", "10.00", "990.00", "Grocer"),
        pdfLine(1, 24, left(40, "Add-on Card No : XXXX 9083"), left(200, "ROHAN")),
        dated(36, "02/04/2024", "20.00", "970.00", "Cinema"),
        pdfLine(1, 46, left(40, "10:42"), left(100, "PVR Forum")),
      ),
    ).toEqual(["Grocer", "Cinema PVR Forum"]);
  });

  it("does not join a note set further below the last row than the rows are apart", () => {
    expect(
      descriptions(
        dated(12, "01/04/2024", "10.00", "990.00", "Grocer"),
        dated(26, "02/04/2024", "20.00", "970.00", "Cinema"),
        dated(40, "03/04/2024", "30.00", "940.00", "Fuel"),
        dated(54, "04/04/2024", "40.00", "900.00", "Books"),
        text(72, "End of transactions"),
      ),
    ).toEqual(["Grocer", "Cinema", "Fuel", "Books"]);
  });

  it("joins wrapped lines spaced as the other rows' lines are, but not a note twice as far", () => {
    expect(
      descriptions(
        dated(12, "01/04/2024", "10.00", "990.00", "UPI/ravi"),
        text(22, "tea"),
        dated(36, "02/04/2024", "20.00", "970.00", "NEFT"),
        text(46, "rent"),
        dated(60, "03/04/2024", "30.00", "940.00", "IMPS"),
        text(70, "loan"),
        text(80, "EMI 4"),
        text(100, "Reward points earned: 120"),
      ),
    ).toEqual(["UPI/ravi tea", "NEFT rent", "IMPS loan EMI 4"]);
  });
});
