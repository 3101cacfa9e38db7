// Layouts employers really print that a plain reading gets wrong, one small slip each.
import { describe, expect, it } from "vitest";
import type { TextLine } from "../../document";
import { parsePayslipLines } from ".";

function slip(...rows: [number, string][][]): TextLine[] {
  return rows.map((pieces, i) => {
    const cells = pieces.map(([x, text]) => ({ x, w: text.length * 5, text }));
    return { page: 1, y: 14 * (i + 1), cells, text: cells.map((cell) => cell.text).join("  ") };
  });
}

const TABLE: [number, string][][] = [
  [
    [40, "Earnings"],
    [300, "Amount"],
    [40 + 320, "Deductions"],
    [520, "Amount"],
  ],
  [
    [40, "Basic"],
    [295, "40000"],
    [360, "PF"],
    [520, "1800"],
  ],
  [
    [40, "HRA"],
    [295, "16000"],
    [360, "Income Tax"],
    [520, "3200"],
  ],
];

describe("payslips as employers print them", () => {
  it.each<[string, [number, string][][], Record<string, unknown>]>([
    [
      "the company's name on the title's line",
      [
        [
          [40, "Nimbrix Analytics Pvt Ltd"],
          [400, "PAYSLIP FOR JULY 2025"],
        ],
      ],
      { employer: "Nimbrix Analytics Pvt Ltd", month: 7, year: 2025 },
    ],
    [
      "the name and the title in one piece",
      [[[40, "Nimbrix Analytics Pvt Ltd - Salary for 07/2025"]]],
      { employer: "Nimbrix Analytics Pvt Ltd", month: 7, year: 2025 },
    ],
    [
      "a name with no company word over the title",
      [[[40, "Nimbrix Analytics"]], [[40, "Plot 7, Sector 3, Noida"]], [[40, "Payslip for July 2025"]]],
      { employer: "Nimbrix Analytics" },
    ],
    [
      "the company labelled, no colon",
      [
        [[40, "PAYSLIP"]],
        [
          [40, "Company Name"],
          [140, "Orvane Labs"],
        ],
      ],
      { employer: "Orvane Labs" },
    ],
    [
      "the bank's colon printed as its own piece",
      [
        [
          [40, "Bank Name"],
          [120, ": Canara Bank"],
          [300, "A/c No"],
          [380, ": XXXX4821"],
        ],
      ],
      { bank: "Canara Bank" },
    ],
    [
      "the bank with its account number",
      [[[40, "Bank Name: State Bank of India - 30214587961"]]],
      { bank: "State Bank of India" },
    ],
    [
      "the month only as a pay period under a bare title",
      [[[250, "SALARY SLIP"]], [[220, "01-Jul-2025 to 31-Jul-2025"]]],
      { month: 7, year: 2025 },
    ],
    [
      "a pay period running into the next month",
      [[[40, "Pay Period: 26/06/2025 - 25/07/2025"]]],
      { month: 7, year: 2025 },
    ],
    [
      "the pay date after another date",
      [
        [
          [40, "Date of Joining: 01/04/2019"],
          [300, "Pay Date: 31/07/2025"],
        ],
      ],
      { payDate: "2025-07-31" },
    ],
    [
      "a designation with a company word above the employer's label",
      [
        [
          [40, "Designation"],
          [140, "Senior Systems Engineer"],
        ],
        [[40, "Employer : Quillmark Foods LLP"]],
      ],
      { employer: "Quillmark Foods LLP" },
    ],
  ])("%s", (_, header, expected) => {
    expect(parsePayslipLines(slip(...header, ...TABLE))).toMatchObject(expected);
  });

  it("reads the net pay in figures past the amount in words", () => {
    const parse = parsePayslipLines(
      slip(
        ...TABLE,
        [[40, "Net Pay (in words): Rupees Fifty One Thousand Only"]],
        [
          [40, "Net Pay for July 2025"],
          [295, "51000"],
        ],
      ),
    );
    expect(parse).toMatchObject({ gross: 56000, totalDeductions: 5000, net: 51000, incomeTax: 3200, warnings: [] });
  });

  it("prefers the net pay that gross less deductions gives", () => {
    // A rounded figure in a summary box above the exact one.
    const parse = parsePayslipLines(
      slip(
        ...TABLE,
        [
          [40, "Net Salary"],
          [295, "51,200"],
        ],
        [
          [40, "Net Pay"],
          [295, "51,000"],
        ],
      ),
    );
    expect(parse.net).toBe(51000);
  });

  it("skips the header a second page prints again", () => {
    const header: [number, string][][] = [
      [[40, "Zenvora Systems Pvt Ltd"]],
      [
        [40, "Employee Code"],
        [140, "40213"],
        [300, "Paid Days"],
        [400, "31"],
      ],
    ];
    const first = slip(...header, ...TABLE);
    const second = slip(
      ...header,
      [
        [40, "Deductions"],
        [300, "Amount"],
      ],
      [
        [40, "Professional Tax"],
        [295, "200"],
      ],
    ).map((line) => ({ ...line, page: 2 }));
    const parse = parsePayslipLines([...first, ...second]);
    expect(parse.earnings.map((line) => line.label)).toEqual(["Basic", "HRA"]);
    expect(parse.deductions.map((line) => line.label)).toEqual(["PF", "Income Tax", "Professional Tax"]);
    expect(parse).toMatchObject({ gross: 56000, totalDeductions: 5200, net: 50800 });
  });

  it("reads a table whose Earnings and Deductions are columns", () => {
    const parse = parsePayslipLines(
      slip(
        [
          [40, "Particulars"],
          [330, "Earnings"],
          [470, "Deductions"],
        ],
        [
          [40, "Basic"],
          [335, "25,000"],
        ],
        [
          [40, "Conveyance"],
          [340, "1,600"],
        ],
        [
          [40, "Provident Fund"],
          [480, "1,800"],
        ],
        [
          [40, "TDS"],
          [480, "1,250"],
        ],
        [
          [40, "Total"],
          [335, "26,600"],
          [480, "3,050"],
        ],
      ),
    );
    expect(parse.earnings).toEqual([
      { label: "Basic", amount: 25000 },
      { label: "Conveyance", amount: 1600 },
    ]);
    expect(parse.deductions).toEqual([
      { label: "Provident Fund", amount: 1800 },
      { label: "TDS", amount: 1250 },
    ]);
    expect(parse).toMatchObject({ gross: 26600, totalDeductions: 3050, net: 23550, incomeTax: 1250 });
  });

  it("stops at a leave table printed after the pay", () => {
    const parse = parsePayslipLines(
      slip(
        ...TABLE,
        [[40, "Net Pay : 51,000"]],
        [
          [40, "Leave"],
          [200, "Opening"],
          [280, "Availed"],
          [360, "Closing"],
        ],
        [
          [40, "Casual Leave"],
          [210, "8"],
          [290, "1"],
          [370, "7"],
        ],
      ),
    );
    expect(parse.earnings.map((line) => line.label)).toEqual(["Basic", "HRA"]);
    expect(parse.net).toBe(51000);
  });

  it("joins a label run on to a line of its own to the row it sits close to", () => {
    const at = (y: number, ...pieces: [number, string][]): TextLine => {
      const cells = pieces.map(([x, text]) => ({ x, w: text.length * 5, text }));
      return { page: 1, y, cells, text: cells.map((cell) => cell.text).join("  ") };
    };
    const parse = parsePayslipLines([
      at(10, [40, "Earnings"], [300, "Amount"]),
      at(28, [40, "Leave Travel"], [295, "3,000"]),
      at(39, [40, "Allowance"]),
      at(57, [40, "Basic"], [295, "40,000"]),
      // A row that printed no figure stays out, a full row away from both neighbours.
      at(75, [40, "Overtime"]),
      at(93, [40, "Tax Deducted"]),
      at(104, [40, "at Source"], [295, "1,000"]),
    ]);
    expect(parse.earnings.map((line) => line.label)).toEqual([
      "Leave Travel Allowance",
      "Basic",
      "Tax Deducted at Source",
    ]);
  });
});
