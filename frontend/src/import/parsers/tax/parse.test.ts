// Hand-made documents, each showing one reading.
import { beforeEach, describe, expect, it } from "vitest";
import type { TextLine } from "../../document";
import { recogniseDocument, resetImportRegistry } from "../../registry";
import { registerStandardTargets } from "../../targets";
import { pdfDocument, pdfLine } from "../../testing/documents";
import { installTaxReading } from "./formats";
import { taxDocumentKind } from "./kind";
import { parseTaxDocument } from "./parse";
import { portalPasswordCandidates } from "./passwords";
import { taxDocFromTemplate } from "./template";
import { financialYearIn } from "./year";

/** One line a row of text, 14 units apart; a cell is [x, text]. */
function doc(...rows: (string | [number, string][])[]): TextLine[] {
  return rows.map((row, i) =>
    pdfLine(
      1,
      i * 14,
      ...(typeof row === "string"
        ? [[40, 200, row] as [number, number, string]]
        : row.map(([x, text]): [number, number, string] => [x, 40, text])),
    ),
  );
}

const figure = (lines: TextLine[], id: string) => parseTaxDocument(lines)?.figures.find((f) => f.id === id);

describe("financialYearIn", () => {
  it.each([
    ["Financial Year 2024-25", 2024],
    ["Assessment Year 2025-26", 2024],
    ["Financial Year 2024-2025", 2024],
    ["Financial Year 2024-26", undefined],
    ["Financial Year 2025\u201326", 2025],
    ["Tax computation for F.Y. 2025-26", 2025],
    ["A.Y. 2026-27", 2025],
    ["Period with the employer: From 01-Apr-2025 To 31-Mar-2026", 2025],
    ["From 01/04/2025 to 30/09/2025", undefined],
  ])("%s gives %s", (text, year) => {
    expect(financialYearIn(doc(text))).toBe(year);
  });

  it("finds the range on the line below a heading split over two lines", () => {
    expect(
      financialYearIn(
        doc(
          [
            [40, "PAN"],
            [300, "Assessment"],
          ],
          [[300, "Year"]],
          [
            [40, "ABCPE1234F"],
            [300, "2026-27"],
          ],
        ),
      ),
    ).toBe(2025);
  });
});

describe("taxDocumentKind", () => {
  it.each([
    ["INDIAN INCOME TAX RETURN ACKNOWLEDGEMENT", "itr-ack"],
    ["FORM NO. 16", "form16"],
    ["FORM 16 - PART B  Certificate under section 203 of the Income-tax Act", "form16"],
    ["Challan Receipt", "challan"],
    ["ITNS No. : 280", "challan"],
    ["Challan No./ITNS 280", "challan"],
    ["INDIAN INCOME TAX RETURN VERIFICATION FORM", "itr-ack"],
    ["Income Tax Computation Statement", "computation"],
    ["Taxpayer Information Summary (TIS)", "tis"],
    ["Annual Information Statement (AIS)", "ais"],
    ["Statement of account", undefined],
  ])("%s is %s", (text, kind) => {
    expect(taxDocumentKind(doc(text))).toBe(kind);
  });
});

describe("Form 16", () => {
  const head = ["FORM NO. 16", "Financial Year 2024-25"];

  it("adds the salary of a previous employer to the current one's", () => {
    const lines = doc(
      ...head,
      [
        [40, "(e)"],
        [62, "Reported total amount of salary received from other employer(s)"],
        [420, "2,00,000.00"],
      ],
      [
        [40, "3."],
        [62, "Total amount of salary received from current employer [1(d)-2(h)]"],
        [420, "9,50,000.00"],
      ],
    );
    expect(figure(lines, "salary")).toMatchObject({ label: "Salary (before standard deduction)", amount: 1150000 });
    expect(parseTaxDocument(lines)?.yearStart).toBe(2024);
  });

  it.each([
    ["Whether opting out of taxation u/s 115BAC(1A)?", "No", "new"],
    ["Whether opting out of taxation u/s 115BAC(1A)?", "Yes", "old"],
    // Before 2023-24 the form asked the other way round.
    ["Whether opting for taxation u/s 115BAC?", "Yes", "new"],
    ["Whether opting for taxation u/s 115BAC?", "No", "old"],
  ])("%s %s gives the %s regime", (question, answer, regime) => {
    expect(
      parseTaxDocument(
        doc(...head, [
          [40, question],
          [500, answer],
        ]),
      )?.regime,
    ).toBe(regime);
  });

  it("takes Part A's TDS from its total row, else from the quarters, and ignores the challan total", () => {
    const quarters: (string | [number, string][])[] = [
      [
        [40, "Q1"],
        [110, "QWERTYUI"],
        [330, "2,00,000.00"],
        [420, "10,000.00"],
        [510, "10,000.00"],
      ],
      [
        [40, "Q2"],
        [110, "ASDFGHJK"],
        [330, "2,00,000.00"],
        [420, "12,500.00"],
        [510, "12,500.00"],
      ],
    ];
    const challanTotal: [number, string][] = [
      [40, "Total (Rs.)"],
      [220, "22,500.00"],
    ];
    expect(figure(doc(...head, challanTotal, ...quarters), "tds")?.amount).toBe(22500);
    const withTotal = doc(...head, ...quarters, [
      [40, "Total (Rs.)"],
      [330, "4,00,000.00"],
      [420, "22,500.00"],
      [510, "22,500.00"],
    ]);
    expect(figure(withTotal, "tds")?.amount).toBe(22500);
    expect(figure(withTotal, "salary")).toMatchObject({ label: "Salary paid or credited (Part A)", amount: 400000 });
  });

  it("reads a label wrapped over two lines with its amounts on either", () => {
    const onFirst = doc(...head);
    onFirst.push(
      pdfLine(
        1,
        40,
        [40, 12, "(e)"],
        [62, 200, "Deductions in respect of amount paid/deposited to notified pension scheme under"],
        [340, 40, "50,000"],
        [430, 40, "50,000"],
      ),
      pdfLine(1, 49, [62, 200, "section 80CCD (1B)"]),
    );
    expect(figure(onFirst, "80ccd1b")?.amount).toBe(50000);
    const onLast = doc(...head);
    onLast.push(
      pdfLine(1, 40, [40, 12, "(g)"], [62, 200, "Deduction in respect of health insurance premia under section"]),
      pdfLine(1, 49, [62, 30, "80D"], [340, 40, "25,000"], [430, 40, "20,000"]),
    );
    expect(figure(onLast, "80d")?.amount).toBe(20000);
  });
});

describe("computation statement", () => {
  it.each([
    ["Tax Regime - New", "new"],
    ["Tax regime: Old", "old"],
    ["Tax Regime Opted : New", "new"],
    ["Old Tax Regime (u/s 115BAC)", "old"],
  ])("%s gives the %s regime", (line, regime) => {
    const lines = doc("Income Tax Computation Statement", line, [
      [40, "Net Salary"],
      [500, "9,00,000"],
    ]);
    expect(parseTaxDocument(lines)?.regime).toBe(regime);
  });
});

describe("ITR", () => {
  it("combines 80C, 80CCC and 80CCD(1) into one figure placed third", () => {
    const lines = doc(
      "INDIAN INCOME TAX RETURN",
      "Assessment Year 2025-26",
      "PART B GROSS TOTAL INCOME",
      [
        [40, "iii"],
        [70, "Net Salary (i - ii)"],
        [500, "9,00,000"],
      ],
      [
        [40, "B3"],
        [70, "Income from Other Sources"],
        [500, "20,000"],
      ],
      [
        [40, "iva"],
        [70, "Standard deduction u/s 16(ia)"],
        [500, "50,000"],
      ],
      [
        [40, "80C - Life insurance premia, deferred annuity"],
        [420, "1,20,000"],
        [500, "1,20,000"],
      ],
      [
        [40, "80CCC - Contribution to certain pension funds"],
        [420, "0"],
        [500, "0"],
      ],
      [
        [40, "80CCD(1) - Contribution to pension scheme"],
        [420, "30,000"],
        [500, "30,000"],
      ],
    );
    const result = parseTaxDocument(lines)!;
    expect(result.yearStart).toBe(2024);
    expect(result.figures.map((f) => f.id)).toEqual(["salary", "other", "80c", "std"]);
    expect(result.figures[2]).toEqual({
      id: "80c",
      label: "Section 80C (with 80CCC and 80CCD(1))",
      amount: 150000,
      target: { kind: "deduction", section: "80C" },
    });
  });
});

describe("challan", () => {
  const receipt = (minor: string, extra: string[] = []) =>
    doc("Challan Receipt", "Financial Year : 2025-26", `Minor Head : ${minor}`, "Amount (in Rs.) : ₹ 25,000", ...extra);

  it("gives self-assessment tax without a target, with the note", () => {
    expect(parseTaxDocument(receipt("Self Assessment Tax (300)", ["CIN : 0510308150925000123"]))).toEqual({
      kind: "challan",
      kindLabel: "Challan",
      yearStart: 2025,
      figures: [
        {
          id: "paid",
          label: "Self Assessment Tax (300) paid (this challan)",
          amount: 25000,
          note: "Only advance tax counts toward the advance-tax schedule.",
        },
      ],
      challanKey: "0510308150925000123",
    });
  });

  it("gives advance tax as an adding figure, keyed by the CIN or else by bank, number and date", () => {
    const withCin = parseTaxDocument(receipt("Advance Tax (100)", ["CIN : 0510308150925000123"]))!;
    expect(withCin.figures).toEqual([
      {
        id: "advance",
        label: "Advance tax paid (this challan)",
        amount: 25000,
        target: { kind: "year", field: "advancePaid" },
        add: true,
      },
    ]);
    expect(withCin.challanKey).toBe("0510308150925000123");
    const without = parseTaxDocument(
      receipt("Advance Tax (100)", ["Date of Deposit : 15-Sep-2025   BSR code : 0510308", "Challan No : 00123"]),
    )!;
    expect(without.challanKey).toBe("0510308-00123-2025-09-15");
  });

  it("takes the type of payment where no minor head is printed", () => {
    const receipt = doc("Challan Receipt", "Type of Payment : Advance Tax (100)", "Amount (in Rs.) : 8,000");
    expect(parseTaxDocument(receipt)?.figures[0]).toMatchObject({ id: "advance", amount: 8000, add: true });
  });

  it("reads a plainly labelled amount, never the amount in words", () => {
    const plain = doc(
      "Challan Receipt",
      "Minor Head : Advance Tax (100)",
      "Amount (in words) : Rupees Twelve Thousand Only",
      "Amount : Rs. 12,000/-",
    );
    expect(parseTaxDocument(plain)?.figures[0]?.amount).toBe(12000);
  });
});

describe("AIS and TIS", () => {
  it("takes the accepted value of a line, and the derived one where nothing was accepted", () => {
    const lines = [
      ...doc("Taxpayer Information Summary (TIS)", "Financial Year 2025-26"),
      pdfLine(
        1,
        40,
        [40, 20, "Sr."],
        [60, 80, "Information Category"],
        [300, 60, "Processed Value"],
        [390, 60, "Accepted Value"],
        [480, 60, "Derived Value"],
      ),
      pdfLine(
        1,
        54,
        [40, 5, "1"],
        [60, 30, "Salary"],
        [320, 40, "12,00,000"],
        [410, 40, "11,50,000"],
        [500, 40, "11,80,000"],
      ),
      pdfLine(
        1,
        68,
        [40, 5, "2"],
        [60, 90, "Interest from savings bank"],
        [330, 30, "9,000"],
        [440, 5, "-"],
        [510, 30, "8,500"],
      ),
    ];
    const result = parseTaxDocument(lines)!;
    expect(result.figures.map((f) => [f.id, f.amount])).toEqual([
      ["salary", 1150000],
      ["int-sb", 8500],
      ["other", 8500],
    ]);
  });

  it("puts the salary of section 192 deductions first when no salary line is given", () => {
    const lines = [
      ...doc("Annual Information Statement (AIS)", "Financial Year 2025-26"),
      pdfLine(
        1,
        40,
        [60, 80, "Name of Deductor"],
        [200, 50, "TAN"],
        [265, 30, "Section"],
        [330, 80, "Amount paid/credited"],
        [420, 50, "Tax deducted"],
      ),
      pdfLine(
        1,
        54,
        [60, 120, "LOTUS SOFTWARE PVT LTD"],
        [200, 50, "MUMA12345B"],
        [265, 20, "192"],
        [340, 50, "15,00,000.00"],
        [430, 40, "1,20,000.00"],
      ),
      pdfLine(
        1,
        68,
        [60, 120, "STATE BANK OF INDIA (BLRS54321C)"],
        [265, 30, "194A"],
        [350, 40, "40,000.00"],
        [440, 30, "4,000.00"],
      ),
      pdfLine(1, 90, [40, 5, "1"], [60, 60, "Dividend"], [480, 40, "2,000.00"]),
    ];
    const result = parseTaxDocument(lines)!;
    expect(result.figures.map((f) => [f.id, f.label, f.amount])).toEqual([
      ["salary", "Salary (TDS section 192)", 1500000],
      ["dividend", "Dividend", 2000],
      ["other", "Interest and dividend (sum of the rows above)", 2000],
      ["tds", "Tax deducted at source, all deductors", 124000],
    ]);
    expect(result.statement?.deductors).toEqual([
      { name: "LOTUS SOFTWARE PVT LTD", tan: "MUMA12345B", section: "192", paid: 1500000, tax: 120000 },
      { name: "STATE BANK OF INDIA", tan: "BLRS54321C", section: "194A", paid: 40000, tax: 4000 },
    ]);
  });
});

describe("the portal's AIS", () => {
  it("adds up each source's payments from the quarter table under its summary line", () => {
    const heading = (y: number) =>
      pdfLine(
        1,
        y,
        [60, 20, "Sr."],
        [90, 40, "Quarter"],
        [250, 80, "Amount paid/credited"],
        [345, 50, "TDS deducted"],
        [420, 55, "TDS deposited"],
      );
    const lines = [
      ...doc("Annual Information Statement (AIS)", "Financial Year 2025-26"),
      pdfLine(
        1,
        40,
        [40, 5, "1"],
        [70, 40, "TDS-192"],
        [150, 120, "Salary received (Section 192)"],
        [285, 160, "LOTUS SOFTWARE (MUMA12345B)"],
        [495, 5, "2"],
        [515, 40, "9,00,000.00"],
      ),
      heading(54),
      pdfLine(
        1,
        68,
        [60, 5, "1"],
        [90, 50, "Q1(Apr-Jun)"],
        [290, 40, "4,00,000.00"],
        [361, 35, "30,000.00"],
        [439, 35, "30,000.00"],
      ),
      pdfLine(
        1,
        82,
        [60, 5, "2"],
        [90, 50, "Q2(Jul-Sep)"],
        [290, 40, "5,00,000.00"],
        [361, 35, "45,000.00"],
        [439, 35, "45,000.00"],
      ),
      pdfLine(
        1,
        104,
        [40, 5, "2"],
        [70, 40, "TDS-194A"],
        [150, 120, "Interest on deposits (194A)"],
        [285, 160, "STATE BANK (BLRS54321C)"],
        [495, 5, "1"],
        [515, 40, "12,000.00"],
      ),
      heading(118),
      pdfLine(
        1,
        132,
        [60, 5, "1"],
        [90, 50, "Q3(Oct-Dec)"],
        [290, 40, "12,000.00"],
        [361, 35, "1,200.00"],
        [439, 35, "1,200.00"],
      ),
      pdfLine(1, 160, [40, 5, "1"], [60, 90, "Interest from savings bank"], [490, 40, "3,000.00"]),
    ];
    const result = parseTaxDocument(lines)!;
    expect(result.statement?.deductors).toEqual([
      { name: "LOTUS SOFTWARE", tan: "MUMA12345B", section: "192", paid: 900000, tax: 75000 },
      { name: "STATE BANK", tan: "BLRS54321C", section: "194A", paid: 12000, tax: 1200 },
    ]);
    expect(result.figures.map((f) => [f.id, f.amount])).toEqual([
      ["salary", 900000],
      ["int-sb", 3000],
      ["other", 3000],
      ["tds", 76200],
    ]);
  });
});

describe("taxDocFromTemplate", () => {
  const values = (fields: Record<string, string>) => ({
    fields: Object.assign(Object.create(null) as Record<string, string>, fields),
    rows: [],
  });

  it("reads the year from the financial year, else the assessment year, and the figures in order", () => {
    const result = taxDocFromTemplate(
      values({
        ay: "AY 2026-27",
        salary: "₹ 12,00,000",
        ded80c: "1,50,000",
        tds: "0",
        regime: "Old Regime",
        taxPayable: "abc",
      }),
    );
    expect(result).toEqual({
      kind: "itr",
      kindLabel: "Tax document",
      yearStart: 2025,
      regime: "old",
      figures: [
        { id: "salary", label: "Gross salary", amount: 1200000, target: { kind: "year", field: "salary" } },
        { id: "80c", label: "Section 80C", amount: 150000, target: { kind: "deduction", section: "80C" } },
      ],
    });
    expect(taxDocFromTemplate(values({ fy: "2024-25", ay: "2026-27" })).yearStart).toBe(2024);
    expect(taxDocFromTemplate(values({ fy: "2024-26" })).yearStart).toBeUndefined();
  });
});

describe("built-in tax formats", () => {
  beforeEach(() => {
    resetImportRegistry();
    registerStandardTargets();
    installTaxReading();
  });

  it("recognise each kind by its own format and leave other documents alone", async () => {
    const form16 = await recogniseDocument(
      "tax_document",
      pdfDocument(
        ...doc("FORM NO. 16", "Assessment Year 2025-26", [
          [40, "12."],
          [62, "Total taxable income (9-11)"],
          [500, "8,00,000"],
        ]),
      ),
    );
    expect(form16.ok && form16.value.format.id).toBe("builtin:tax-form16");
    const statement = await recogniseDocument(
      "tax_document",
      pdfDocument(
        ...doc("Statement of account", [
          [40, "Closing balance"],
          [400, "1,000.00"],
        ]),
      ),
    );
    expect(statement.ok).toBe(false);
  });
});

describe("portalPasswordCandidates", () => {
  it.each([
    ["abcpe1234f01011990", ["abcpe1234f01011990"]],
    ["ABCPE1234F01011990", ["ABCPE1234F01011990", "abcpe1234f01011990"]],
    ["ABCPE1234F 1/1/1990", ["ABCPE1234F 1/1/1990", "abcpe1234f01011990"]],
    ["abcpe1234f 01-01-1990", ["abcpe1234f 01-01-1990", "abcpe1234f01011990"]],
    ["hunter2", ["hunter2"]],
  ])("%s", (typed, candidates) => {
    expect(portalPasswordCandidates(typed)).toEqual(candidates);
  });
});
