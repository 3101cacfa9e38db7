import { describe, expect, it } from "vitest";
import type { TextLine } from "../../document";
import {
  incomeFigures,
  payMonthIn,
  parsePayslipLines,
  payslipBreakdown,
  payslipFromTemplate,
  NET_MISMATCH_WARNING,
} from ".";

// A line from [x, text] pieces; each character is taken as 5 units wide.
let y = 0;
function line(...pieces: [number, string][]): TextLine {
  y += 14;
  const cells = pieces.map(([x, text]) => ({ x, w: text.length * 5, text }));
  return { page: 1, y, cells, text: cells.map((cell) => cell.text).join("  ") };
}

describe("tables side by side", () => {
  const slip = () => [
    line([40, "Zenvora Systems Pvt Ltd"]),
    line([40, "Payslip for the month of July 2025"]),
    line([40, "Description"], [170, "Amount"], [230, "YTD"], [300, "Description"], [440, "Amount"], [500, "YTD"]),
    line(
      [40, "Basic"],
      [165, "30,000.00"],
      [225, "1,20,000.00"],
      [300, "Provident Fund"],
      [440, "1,800.00"],
      [500, "7,200.00"],
    ),
    line(
      [40, "House Rent Allowance"],
      [165, "12,000.00"],
      [225, "48,000.00"],
      [300, "Income Tax"],
      [440, "4,000.00"],
      [500, "16,000.00"],
    ),
    line(
      [40, "Special Allowance"],
      [165, "8,000.00"],
      [225, "32,000.00"],
      [300, "Professional Tax"],
      [445, "200.00"],
      [505, "800.00"],
    ),
    line(
      [40, "Gross Earnings"],
      [165, "50,000.00"],
      [225, "2,00,000.00"],
      [300, "Total Deductions"],
      [440, "6,000.00"],
      [500, "24,000.00"],
    ),
    line([40, "Net Pay"], [165, "44,000.00"]),
  ];

  it("reads each side against its own columns", () => {
    const parse = parsePayslipLines(slip());
    expect(parse.earnings).toEqual([
      { label: "Basic", amount: 30000, ytd: 120000 },
      { label: "House Rent Allowance", amount: 12000, ytd: 48000 },
      { label: "Special Allowance", amount: 8000, ytd: 32000 },
    ]);
    expect(parse.deductions).toEqual([
      { label: "Provident Fund", amount: 1800, ytd: 7200 },
      { label: "Income Tax", amount: 4000, ytd: 16000 },
      { label: "Professional Tax", amount: 200, ytd: 800 },
    ]);
    expect(parse).toMatchObject({
      gross: 50000,
      totalDeductions: 6000,
      net: 44000,
      incomeTax: 4000,
      ytd: { gross: 200000, deductions: 24000, tax: 16000 },
    });
    expect(parse.warnings).toEqual([]);
    expect(parse).toMatchObject({ month: 7, year: 2025, employer: "Zenvora Systems Pvt Ltd" });
  });

  it("takes apart an earnings figure printed against the next table's label", () => {
    const lines = slip();
    // "8,000.00" ends where "Professional Tax" begins: the PDF reader gives one piece.
    const merged = lines[5]!;
    merged.cells = [
      { x: 40, w: 85, text: "Special Allowance" },
      { x: 165, w: 45, text: "8,000.00" },
      { x: 225, w: 125, text: "32,000.00 Professional Tax" },
      { x: 445, w: 30, text: "200.00" },
      { x: 505, w: 30, text: "800.00" },
    ];
    const parse = parsePayslipLines(lines);
    expect(parse.earnings[2]).toEqual({ label: "Special Allowance", amount: 8000, ytd: 32000 });
    expect(parse.deductions[2]).toEqual({ label: "Professional Tax", amount: 200, ytd: 800 });
  });
});

describe("columns that are not the month's amount", () => {
  const table = (...rows: TextLine[]) =>
    parsePayslipLines([
      line([40, "Earnings"], [170, "Rate"], [230, "Amount"], [290, "Arrears"], [350, "YTD"]),
      ...rows,
    ]);

  it.each([
    [
      "only an arrears figure, with a year-to-date figure",
      line([40, "Bonus"], [290, "2,000"], [350, "6,000"]),
      [{ label: "Bonus", amount: 0, ytd: 6000 }],
    ],
    ["only an arrears figure", line([40, "Bonus"], [290, "2,000"]), []],
    ["a rate but nothing paid", line([40, "Overtime"], [170, "5,000"]), []],
    [
      "rate, amount and year to date",
      line([40, "Basic"], [170, "30,000"], [230, "29,032"], [350, "1,16,129"]),
      [{ label: "Basic", amount: 29032, ytd: 116129 }],
    ],
  ])("%s", (_, row, earnings) => {
    expect(table(row).earnings).toEqual(earnings);
  });

  it("gives a narrow figure set flush right under a wide heading to that heading", () => {
    // "Current Month Amount" spans 150-250 (centre 200); "YTD" 280-295 (centre 287.5). The "6"
    // under the first ends at 250, nearer by centre to YTD.
    const parse = parsePayslipLines([
      line([40, "Deductions"], [150, "Current Month Amount"], [280, "YTD"]),
      line([40, "LWF"], [245, "6"], [285, "36"]),
    ]);
    expect(parse.deductions).toEqual([{ label: "LWF", amount: 6, ytd: 36 }]);
  });

  it("adds arrears in when the printed gross says they were paid", () => {
    const parse = table(
      line([40, "Basic"], [230, "30,000"], [290, "3,000"], [350, "1,23,000"]),
      line([40, "HRA"], [230, "12,000"], [350, "48,000"]),
      line([40, "Gross Earnings"], [230, "45,000"]),
    );
    expect(parse.earnings.map((pay) => pay.amount)).toEqual([33000, 12000]);
    expect(parse.warnings).toEqual([]);
  });

  it("reads the Total column of a revision-arrears table as what was paid", () => {
    const parse = parsePayslipLines([
      line([40, "Earnings"], [170, "Current"], [230, "Arrears"], [290, "Total"], [350, "YTD"]),
      line([40, "Basic"], [170, "30,000"], [230, "3,000"], [290, "33,000"], [350, "1,23,000"]),
      line([40, "DA Arrears"], [230, "1,500"], [290, "1,500"], [350, "1,500"]),
      line([40, "Total Earnings"], [290, "34,500"]),
      line([40, "Deductions"], [170, "Current"], [230, "Arrears"], [290, "Total"], [350, "YTD"]),
      line([40, "PF"], [170, "3,600"], [230, "360"], [290, "3,960"], [350, "14,760"]),
      line([40, "Net Pay"], [290, "30,540"]),
    ]);
    expect(parse.earnings).toEqual([
      { label: "Basic", amount: 33000, ytd: 123000 },
      { label: "DA Arrears", amount: 1500, ytd: 1500 },
    ]);
    expect(parse).toMatchObject({ gross: 34500, totalDeductions: 3960, net: 30540, warnings: [] });
  });
});

describe("totals", () => {
  it("warns when gross less deductions is not the printed net pay", () => {
    const parse = parsePayslipLines([
      line([40, "Earnings"], [200, "Amount"]),
      line([40, "Basic"], [200, "50,000"]),
      line([40, "Gross Salary"], [200, "50,000"]),
      line([40, "Deductions"], [200, "Amount"]),
      line([40, "PF"], [200, "8,000"]),
      line([40, "Total Deductions"], [200, "8,000"]),
      line([40, "Net Pay"], [200, "41,000"]),
    ]);
    expect(parse).toMatchObject({ gross: 50000, totalDeductions: 8000, net: 41000 });
    expect(parse.warnings).toEqual([NET_MISMATCH_WARNING]);
  });

  it("derives what is not printed and finds totals by label without tables", () => {
    const derived = parsePayslipLines([
      line([40, "Description"], [200, "Amount"]),
      line([40, "Earnings"]),
      line([40, "Basic"], [200, "20,000"]),
      line([40, "Conveyance"], [200, "1,600"]),
      line([40, "Deductions"]),
      line([40, "ESI"], [200, "162"]),
    ]);
    expect(derived).toMatchObject({ gross: 21600, totalDeductions: 162, net: 21438, warnings: [] });

    const labelsOnly = parsePayslipLines([
      line([40, "Salary slip for June 2025"]),
      line([40, "Gross Salary : 64,000.00"]),
      line([40, "Total Deductions : 0.00"]),
      line([40, "Net Pay for June 2025"], [300, "64,000.00"]),
      line([40, "Net Pay in words: Rupees Sixty Four Thousand Only"]),
    ]);
    expect(labelsOnly).toMatchObject({
      earnings: [],
      deductions: [],
      gross: 64000,
      totalDeductions: 0,
      net: 64000,
      month: 6,
      year: 2025,
    });
  });
});

describe("income tax lines", () => {
  it.each([
    ["Income Tax", true],
    ["Income-Tax", true],
    ["TDS", true],
    ["Tax Deducted at Source", true],
    ["IT", true],
    ["Professional Tax", false],
    ["P.Tax", false],
    ["PT", false],
  ])("%s counts as income tax: %s", (label, counted) => {
    const parse = parsePayslipLines([
      line([40, "Deductions"], [200, "Amount"]),
      line([40, label], [200, "2,500"]),
      line([40, "PF"], [200, "1,000"]),
    ]);
    expect(parse.incomeTax).toBe(counted ? 2500 : undefined);
    expect(parse.totalDeductions).toBe(3500);
  });
});

describe("payMonthIn", () => {
  it.each([
    ["Pay slip for the month of July 2025", { month: 7, year: 2025 }],
    ["Salary for 07/2025", { month: 7, year: 2025 }],
    ["Pay period 01/07/2025 - 31/07/2025", { month: 7, year: 2025 }],
    ["Pay period: 26-Jun-2025 to 25-Jul-2025", { month: 7, year: 2025 }],
    ["Payslip for Sept, 2024", { month: 9, year: 2024 }],
    ["Month: Jan'26", { month: 1, year: 2026 }],
    ["Pay Month 2025-11", { month: 11, year: 2025 }],
    ["Pay date: Jul 31, 2025", { month: 7, year: 2025 }],
    ["Salary slip", undefined],
  ])("%s", (text, month) => {
    expect(payMonthIn(text)).toEqual(month);
  });
});

describe("income entry figures", () => {
  it.each([
    [
      { net: 42000, totalDeductions: 8000, incomeTax: 5000 },
      { amount: 42000, taxAmount: 5000, deductions: 3000 },
    ],
    [
      { net: 42000, totalDeductions: 8000 },
      { amount: 42000, deductions: 8000 },
    ],
    [
      { net: 30000, totalDeductions: 1000, incomeTax: 1500 },
      { amount: 30000, taxAmount: 1500, deductions: 0 },
    ],
    [{ net: 30000 }, { amount: 30000 }],
  ])("%j gives %j", (figures, entry) => {
    expect(incomeFigures({ earnings: [], deductions: [], ytd: {}, warnings: [], ...figures })).toEqual(entry);
  });

  it("writes the breakdown with its keys in order and leaves out what is missing", () => {
    const text = payslipBreakdown({
      earnings: [{ label: "Basic", amount: 100, ytd: 400 }],
      deductions: [],
      ytd: { gross: 400 },
      warnings: ["x"],
      net: 100,
      gross: 100,
      employer: "Acme Ltd",
    });
    expect(text).toBe(
      '{"v":1,"earnings":[{"label":"Basic","amount":100,"ytd":400}],"deductions":[],"gross":100,"net":100,"ytd":{"gross":400}}',
    );
  });
});

describe("payslipFromTemplate", () => {
  it("reads the taught texts and derives the net pay", () => {
    const fields = Object.assign(Object.create(null) as Record<string, string>, {
      employer: "  Orvane Labs LLP ",
      period: "01/07/2025 - 31/07/2025",
      payDate: "Paid on 31 Jul 2025",
      gross: "55,000.00",
      totalDeductions: " 5,000 ",
      incomeTax: "3,000",
      bank: "",
    });
    const parse = payslipFromTemplate({
      fields,
      rows: [
        { earning: "Basic", earningAmount: "55,000.00", deduction: "TDS", deductionAmount: "3,000" },
        { earning: "Bonus", earningAmount: "0", deduction: "PF", deductionAmount: "2,000" },
      ],
    });
    expect(parse).toEqual({
      earnings: [{ label: "Basic", amount: 55000 }],
      deductions: [
        { label: "TDS", amount: 3000 },
        { label: "PF", amount: 2000 },
      ],
      ytd: {},
      warnings: [],
      employer: "Orvane Labs LLP",
      month: 7,
      year: 2025,
      payDate: "2025-07-31",
      gross: 55000,
      totalDeductions: 5000,
      incomeTax: 3000,
      net: 50000,
    });
  });
});
