// Statements read by a taught format: raw texts through the same finishing step.
import { parseAmount } from "../../amounts";
import { parseDate } from "../../dates";
import type { TemplateValues } from "../../registry";
import { canonicalBankName } from "./banks";
import { finishStatement } from "./finish";
import { datesIn, isSignedAmountText, lastFourDigits, moneyAmountIn, readLeadingDate } from "./text";
import type { RawRow, StatementFacts, StatementParse } from "./types";

function amountOf(text: string | undefined): number | undefined {
  if (text === undefined) return undefined;
  return moneyAmountIn(text) ?? parseAmount(text);
}

function dateOf(text: string | undefined): string | undefined {
  if (text === undefined) return undefined;
  return parseDate(text) ?? datesIn(text)[0];
}

function field(values: Record<string, string>, key: string): string | undefined {
  return key in values ? values[key] : undefined;
}

function rowOf(values: Record<string, string>): RawRow {
  const row: RawRow = { page: 1, lastY: 0, parts: [] };
  const dateText = field(values, "date");
  const date = dateOf(dateText);
  if (date) row.date = date;
  else if (dateText !== undefined) {
    // Card statements often print "12 Mar" and leave the year to the period.
    const leading = readLeadingDate(dateText);
    if (leading && "partial" in leading) row.partial = leading.partial;
  }
  const description = (field(values, "description") ?? "").replace(/\s+/g, " ").trim();
  if (description !== "") row.parts.push(description);
  const debit = amountOf(field(values, "debit"));
  if (debit !== undefined && debit !== 0) row.debit = Math.abs(debit);
  const credit = amountOf(field(values, "credit"));
  if (credit !== undefined && credit !== 0) row.credit = Math.abs(credit);
  const amountText = field(values, "amount");
  const amount = amountOf(amountText);
  if (amount !== undefined) {
    row.amount = amount;
    if (isSignedAmountText(amountText!)) row.amountSigned = true;
  }
  const balance = amountOf(field(values, "balance"));
  if (balance !== undefined) row.balance = balance;
  const drcr = field(values, "drcr")?.trimStart();
  if (drcr && /^d/i.test(drcr)) row.drcr = "dr";
  else if (drcr && /^c/i.test(drcr)) row.drcr = "cr";
  return row;
}

export function statementFromTemplate(values: TemplateValues): StatementParse {
  const fields = values.fields;
  const billing = amountOf(field(fields, "billingAmount"));
  const facts: StatementFacts = { kind: billing === undefined ? "bank" : "credit_card" };
  if (billing !== undefined) facts.billingAmount = Math.abs(billing);
  const bank = canonicalBankName(field(fields, "bank") ?? "");
  if (bank) facts.bank = bank;
  const digits = lastFourDigits(field(fields, "accountDigits") ?? "");
  if (digits) facts.accountDigits = digits;
  const start = dateOf(field(fields, "startDate"));
  const end = dateOf(field(fields, "endDate"));
  if (start) {
    facts.startDate = start;
    if (end) facts.endDate = end;
  } else if (end) facts.statementDate = end;
  const opening = amountOf(field(fields, "openingBalance"));
  if (opening !== undefined) facts.openingBalance = opening;
  const closing = amountOf(field(fields, "closingBalance"));
  if (closing !== undefined) facts.closingBalance = closing;
  return finishStatement(facts, values.rows.map(rowOf));
}
