import { describe, expect, it } from "vitest";
import type { IncomeStream } from "../../core/income";
import type { PayslipParse } from "../../import/parsers/payslip";
import { newEntryValues } from "./form";
import { fillFromPayslip, fillMessage, readBreakdown, streamForEmployer } from "./payslipFill";

const stream = (id: string, name: string, fields: Partial<IncomeStream> = {}): IncomeStream => ({
  id,
  profileId: "Asha",
  name,
  sourceType: "cash",
  taxStatus: "non_taxed",
  bankAccount: "",
  lastUpdated: "",
  ...fields,
});
const YEARS = [2025, 2024, 2023, 2022, 2021, 2020, 2019];
const today = new Date(2025, 7, 10);
const slip = (fields: Partial<PayslipParse>): PayslipParse => ({
  earnings: [],
  deductions: [],
  ytd: {},
  warnings: [],
  ...fields,
});

describe("the stream for an employer", () => {
  it.each<[string, string[], string | undefined]>([
    ["Zenvora Systems Pvt Ltd", ["Zenvora Systems", "Rent"], "Zenvora Systems"],
    ["ZENVORA SYSTEMS PRIVATE LIMITED", ["zenvora-systems salary"], "zenvora-systems salary"],
    ["Orvane Labs LLP", ["Orvane", "Rent"], "Orvane"],
    ["Quillmark India Ltd", ["Quillmark", "Quillmark Bonus"], undefined],
    ["AB Ltd", ["AB"], undefined],
    [undefined as unknown as string, ["Salary"], undefined],
  ])("%s among %j gives %s", (employer, names, chosen) => {
    const streams = names.map((name, i) => stream(`s${i}`, name));
    expect(streamForEmployer(employer, streams)?.name).toBe(chosen);
  });
});

describe("filling the entry", () => {
  const salary = stream("s1", "Zenvora Systems", {
    sourceType: "account",
    taxStatus: "taxed",
    bankAccount: "ICICI Bank",
  });

  it("fills in order and says what it filled", () => {
    const parse = slip({
      employer: "Zenvora Systems Pvt Ltd",
      month: 7,
      year: 2025,
      payDate: "2025-07-31",
      net: 42000,
      totalDeductions: 8000,
      incomeTax: 5000,
      bank: "HDFC BANK LTD",
      earnings: [{ label: "Basic", amount: 50000 }],
    });
    const { values, filled } = fillFromPayslip(parse, newEntryValues(today, undefined), [salary], YEARS);
    expect(filled).toEqual([
      "stream (Zenvora Systems)",
      "pay month",
      "day",
      "received (net pay)",
      "deductions",
      "tax",
      "bank",
      "earnings & deductions breakdown",
    ]);
    expect(values).toMatchObject({
      streamId: "s1",
      month: "7",
      year: "2025",
      day: "31",
      received: "42000",
      deductions: "3000",
      tax: "taxed",
      taxAmount: "5000",
      source: "account",
      bank: "HDFC Bank",
    });
    expect(JSON.parse(values.breakdown)).toMatchObject({ v: 1, earnings: [{ label: "Basic", amount: 50000 }] });
    expect(fillMessage(filled.slice(0, 2), "Payslip (generic labels)", "Payslips")).toBe(
      "Filled from payslip: stream (Zenvora Systems), pay month. Read as: Payslip (generic labels). Check them before saving. Unlocked with saved password 'Payslips'.",
    );
  });

  it.each<[string, Partial<PayslipParse>, string[], Record<string, string>]>([
    [
      "a year outside the dialog's years, and no day",
      { month: 3, year: 2017, payDate: "2017-03-31" },
      [],
      { month: "8", year: "2025", day: "" },
    ],
    [
      "a pay date in the next month",
      { month: 7, year: 2025, payDate: "2025-08-01" },
      ["pay month"],
      { month: "7", day: "" },
    ],
    [
      "no deductions at all",
      { net: 30000, totalDeductions: 0 },
      ["received (net pay)", "deductions"],
      { deductions: "" },
    ],
    ["no income tax", { net: 30000, incomeTax: 0 }, ["received (net pay)"], { taxAmount: "" }],
    ["an unknown bank", { bank: "Cosmos Co-operative" }, [], { bank: "None" }],
  ])("%s", (_, fields, filled, values) => {
    const fill = fillFromPayslip(slip(fields), newEntryValues(today, undefined), [salary], YEARS);
    expect(fill.filled).toEqual(filled);
    expect(fill.values).toMatchObject(values);
    if (filled.length === 0)
      expect(fillMessage(fill.filled, "x", undefined)).toBe(
        "Couldn't read this payslip - fill the fields in manually.",
      );
  });
});

describe("a stored breakdown", () => {
  it.each([
    ["", null],
    ["not json", null],
    ['{"v":1,"earnings":[],"deductions":[]}', null],
    [
      '{"v":1,"earnings":[{"label":"Basic","amount":100,"ytd":400},{"label":5}],"deductions":[],"gross":100,"ytd":{"gross":400}}',
      { earnings: [{ label: "Basic", amount: 100, ytd: 400 }], deductions: [], gross: 100, ytd: { gross: 400 } },
    ],
  ])("%s reads as %j", (text, breakdown) => {
    expect(readBreakdown(text)).toEqual(breakdown);
  });
});
