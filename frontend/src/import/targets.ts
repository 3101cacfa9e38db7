// The kinds of document the program reads and the values each wants. The readers that turn a
// taught format's raw texts into each target's result come with that target's parser; until
// one is registered, a taught format of that kind cannot be parsed.
import { type FieldDef, type ImportTarget, type TemplateValues, registerImportTarget } from "./registry";

export type TargetDeclaration = Omit<ImportTarget, "fromTemplate">;

const text = (key: string, label: string, extra: Partial<FieldDef> = {}): FieldDef => ({
  key,
  label,
  kind: "text",
  ...extra,
});
const date = (key: string, label: string, extra: Partial<FieldDef> = {}): FieldDef => ({
  key,
  label,
  kind: "date",
  ...extra,
});
const amount = (key: string, label: string, extra: Partial<FieldDef> = {}): FieldDef => ({
  key,
  label,
  kind: "amount",
  ...extra,
});

const section = (key: string, name: string) => amount(key, `Section ${name} deduction`);

/** In the order of the "Kind of document…" list. */
export const TARGET_DECLARATIONS: readonly TargetDeclaration[] = [
  {
    target: "account_statement",
    label: "Account statement",
    docFields: [
      text("accountDigits", "Account / card number", { help: "The last 4 digits are used to pick the account." }),
      text("bank", "Bank name"),
      date("startDate", "Period start"),
      date("endDate", "Period end / statement date"),
      amount("billingAmount", "Total due (credit card)", { help: "Marks the statement as a credit card statement." }),
      amount("openingBalance", "Opening balance"),
      amount("closingBalance", "Closing balance"),
    ],
    rowFields: [
      date("date", "Date", { required: true }),
      text("description", "Description", { required: true }),
      amount("debit", "Debit / withdrawal"),
      amount("credit", "Credit / deposit"),
      amount("amount", "Amount (one column)", {
        help: "Signed, or with Cr/Dr; a card statement treats plain amounts as spends.",
      }),
      amount("balance", "Balance"),
      text("drcr", "Cr/Dr"),
    ],
  },
  {
    target: "expense",
    label: "Expenses",
    docFields: [],
    rowFields: [
      date("date", "Date", { required: true }),
      text("description", "Paid for (description)", { required: true }),
      amount("amount", "Amount spent", { required: true }),
      amount("income", "Income amount", { help: "Rows with only an income amount are left out." }),
      text("kind", "Income or expense", { help: "Rows saying income, credit or Cr are left out." }),
      text("category", "Category", { help: "Unknown categories become Misc." }),
      text("account", "Account", { help: "Matched by account name or bank." }),
      text("type", "Payment type", { help: "UPI, card, net banking, cheque or cash." }),
      text("group", "Group", { help: "Several separated by ; or |." }),
    ],
  },
  {
    target: "investment",
    label: "Investment statement (mutual funds, stocks)",
    docFields: [date("asOf", "Values as on", { help: "The date current values are given for" })],
    rowFields: [
      text("name", "Scheme / stock name", { required: true }),
      text("reference", "Folio / ISIN / symbol"),
      text("type", "Transaction type", {
        help: "Purchase, SIP, Redemption, Sell… Leave unset for a holdings statement",
      }),
      date("date", "Date"),
      amount("units", "Units / quantity"),
      amount("price", "NAV / price"),
      amount("amount", "Amount / invested value", { required: true }),
      amount("currentValue", "Current value"),
    ],
  },
  {
    target: "fd_advice",
    label: "Fixed deposit advice / receipt",
    docFields: [
      amount("principal", "Principal / deposit amount", { required: true }),
      date("startDate", "Start / deposit date"),
      date("maturityDate", "Maturity date"),
      amount("maturityAmount", "Maturity amount"),
      text("rate", "Interest rate (% a year)"),
      text("bank", "Bank / deposit name"),
    ],
    rowFields: [],
  },
  {
    target: "payslip",
    label: "Payslip",
    docFields: [
      text("employer", "Employer"),
      text("period", "Pay month / period", { help: "e.g. July 2025 or 01/07/2025 - 31/07/2025" }),
      date("payDate", "Pay date"),
      amount("gross", "Gross earnings"),
      amount("totalDeductions", "Total deductions"),
      amount("incomeTax", "Income tax / TDS"),
      amount("net", "Net pay", { required: true }),
      text("bank", "Bank"),
    ],
    rowFields: [
      text("earning", "Earning"),
      amount("earningAmount", "Earning amount"),
      text("deduction", "Deduction"),
      amount("deductionAmount", "Deduction amount"),
    ],
  },
  {
    target: "tax_document",
    label: "Tax document",
    docFields: [
      text("fy", "Financial year (e.g. 2025-26)", { help: "Use this or the assessment year." }),
      text("ay", "Assessment year (e.g. 2026-27)"),
      amount("salary", "Gross salary"),
      amount("otherIncome", "Other income (interest etc.)"),
      amount("tds", "TDS deducted"),
      amount("advanceTax", "Advance / self-assessment tax paid"),
      section("ded80c", "80C"),
      section("ded80d", "80D"),
      section("ded80ccd1b", "80CCD(1B)"),
      section("ded24b", "24(b)"),
      section("ded80tta", "80TTA"),
      section("ded80e", "80E"),
      section("ded80g", "80G"),
      amount("taxableIncome", "Taxable income"),
      amount("taxPayable", "Tax payable / refund"),
      text("regime", "Tax regime (new or old)"),
    ],
    rowFields: [],
  },
];

export type FromTemplate = (values: TemplateValues) => unknown;

/**
 * Registers every target in the fixed order. A target whose reader is not given yet refuses
 * to parse; registering it again later with its reader keeps its place.
 */
export function registerStandardTargets(readers: Readonly<Record<string, FromTemplate>> = {}): void {
  for (const declaration of TARGET_DECLARATIONS) {
    const reader = Object.prototype.hasOwnProperty.call(readers, declaration.target)
      ? readers[declaration.target]
      : undefined;
    registerImportTarget({
      ...declaration,
      fromTemplate:
        reader ??
        (() => {
          throw new Error(`No reader is registered for ${declaration.target} documents.`);
        }),
    });
  }
}

/** Gives one registered target its reader; the target keeps its place in the list. */
export function registerTargetReader(target: string, reader: FromTemplate): void {
  const declaration = TARGET_DECLARATIONS.find((known) => known.target === target);
  if (!declaration) throw new Error(`Unknown import target ${target}.`);
  registerImportTarget({ ...declaration, fromTemplate: reader });
}
