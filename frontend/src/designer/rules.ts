// The small judgements the format designer makes about a sample's texts: what part of a cell is
// a label, what looks like someone's own data, which headings are worth suggesting, which
// column a header names, and whether a found value reads as its field's kind.
import { parseAmount, isAmountText } from "../import/amounts";
import { findDateIn, parseDate } from "../import/dates";
import type { DocumentInput } from "../import/document";
import { formatLines, squash, wordForm } from "../import/formats/formatLines";
import type { FieldDef } from "../import/registry";

/** The only words a suggested phrase may contain. */
export const PHRASE_VOCABULARY: ReadonlySet<string> = new Set(
  (
    "statement account accounts summary period date dates balance opening closing transaction transactions " +
    "details narration particulars description debit debits credit credits withdrawal withdrawals deposit " +
    "deposits amount amounts total value cheque chq ref reference branch customer savings current bank banking " +
    "card cards payment payments due minimum limit available reward points billing bill salary payslip pay slip " +
    "earnings earning deductions deduction net gross basic allowance employee employer month year days paid " +
    "portfolio holding holdings folio scheme units nav fund funds mutual investment investments valuation market " +
    "cost gain gains tax taxes form assessment income tds deducted certificate annual information interest fixed " +
    "maturity principal rate tenure invoice receipt expense expenses category mode type report from to of for " +
    "and the no number"
  ).split(" "),
);

// A label made only of these says nothing about the layout.
const FILLER_WORDS: ReadonlySet<string> = new Set(["of", "for", "and", "the", "to", "from", "no", "number", "date"]);

/** Header texts that name a row field, besides the field's own key and label. */
export const HEADER_SYNONYMS: Readonly<Record<string, readonly string[]>> = {
  date: ["date", "txn date", "tran date", "transaction date", "value date", "posting date"],
  description: [
    "description",
    "narration",
    "particulars",
    "details",
    "remarks",
    "transaction details",
    "paid for",
    "detail",
  ],
  debit: ["debit", "withdrawal", "withdrawals", "dr", "withdrawal amt", "debit amount"],
  credit: ["credit", "deposit", "deposits", "cr", "deposit amt", "credit amount"],
  balance: ["balance", "closing balance", "running balance"],
  amount: ["amount", "amt", "transaction amount"],
};

const collapse = (text: string) => text.replace(/\s+/g, " ").trim();

/** The label part of a cell: before its colon, or without the trailing numbers and amounts. */
export function labelFromCell(text: string): string {
  const clean = collapse(text);
  const colon = clean.search(/[:：]/);
  if (colon > 0) return clean.slice(0, colon).trim();
  const words = clean.split(" ");
  while (words.length > 1) {
    const last = words[words.length - 1]!;
    if (!/\d/.test(last) && !isAmountText(last)) break;
    words.pop();
  }
  return words.join(" ");
}

/** True for texts that look like one person's data: numbers, e-mails, PAN or IFSC codes, masked numbers. */
export function looksPersonal(text: string): boolean {
  const trimmed = text.trim();
  if (/\d{4,}/.test(trimmed.replace(/[\s,-]/g, ""))) return true;
  if (trimmed.includes("@")) return true;
  if (/(?:^|[^a-z0-9])[a-z]{5}\d{4}[a-z](?![a-z0-9])/i.test(trimmed)) return true;
  if (/(?:^|[^a-z0-9])[a-z]{4}0[a-z0-9]{6}(?![a-z0-9])/i.test(trimmed)) return true;
  return /[x*]{3,}\d/i.test(trimmed);
}

function phraseWords(label: string): string[] {
  return label
    .toLowerCase()
    .split(/[^\p{L}]+/u)
    .filter((word) => word !== "");
}

function isSuggestible(label: string): boolean {
  if (label.length < 4 || label.length > 40) return false;
  const words = phraseWords(label);
  if (words.length === 0 || words.length > 5) return false;
  if (/\d/.test(label) || looksPersonal(label) || parseDate(label) !== undefined) return false;
  if (words.some((word) => !PHRASE_VOCABULARY.has(word))) return false;
  return !words.every((word) => FILLER_WORDS.has(word));
}

/**
 * Headings and labels near the top of the sample that could identify its layout, longest
 * first. `before` is a line position in the sample's lines (of `sheetName` when given).
 */
export function suggestPhrases(
  input: DocumentInput,
  before: number | undefined,
  sheetName: string | undefined,
  atMost: number,
): string[] {
  const lines = formatLines(input, sheetName);
  let candidates = lines.slice(0, before ?? (input.type === "pdf" ? 25 : 15));
  if (input.type === "pdf" && candidates.length > 0) {
    const firstPage = candidates[0]!.page;
    candidates = candidates.filter((line) => line.page === firstPage);
  }
  const seen = new Set<string>();
  const labels: { label: string; words: number }[] = [];
  for (const line of candidates) {
    for (const cell of line.cells) {
      const label = labelFromCell(cell.text);
      if (!isSuggestible(label)) continue;
      const key = squash(label);
      if (seen.has(key)) continue;
      seen.add(key);
      labels.push({ label, words: phraseWords(label).length });
    }
  }
  // Array sort is stable: equal word counts keep document order.
  return labels
    .sort((a, b) => b.words - a.words)
    .slice(0, atMost)
    .map((entry) => entry.label);
}

function aliasesOf(field: FieldDef): string[] {
  const synonyms = Object.prototype.hasOwnProperty.call(HEADER_SYNONYMS, field.key) ? HEADER_SYNONYMS[field.key]! : [];
  return [wordForm(field.key), wordForm(field.label), ...synonyms].filter((alias) => alias !== "");
}

/** The row field a header cell most likely names, among those not used yet; "" when none. */
export function guessRowField(headerText: string, rowFields: readonly FieldDef[], used: ReadonlySet<string>): string {
  const text = wordForm(headerText);
  if (text === "") return "";
  const free = rowFields.filter((field) => !used.has(field.key));
  const exact = free.find((field) => aliasesOf(field).includes(text));
  if (exact) return exact.key;
  const textWords = new Set(text.split(" "));
  const partial = free.find((field) =>
    aliasesOf(field).some((alias) => alias.length > 2 && alias.split(" ").every((word) => textWords.has(word))),
  );
  return partial?.key ?? "";
}

/** What is wrong with a field's found value ("" when nothing is). */
export function checkFieldValue(field: Pick<FieldDef, "kind" | "required">, value: string | undefined): string {
  if (value === undefined || value === "") return field.required ? "Required: not found" : "";
  if (field.kind === "date" && parseDate(value) === undefined && findDateIn(value) === undefined) return "Not a date";
  if (field.kind === "amount" && parseAmount(value) === undefined) return "Not an amount";
  return "";
}

/** The file name's words without numbers, or "{kind} format" when too little is left. */
export function defaultFormatName(fileName: string, targetLabel: string | undefined): string {
  const dot = fileName.lastIndexOf(".");
  const stem = dot > 0 ? fileName.slice(0, dot) : fileName;
  const name = stem
    .split(/[\s_\-.()[\]]+/)
    .filter((part) => part !== "" && !/\d/.test(part))
    .join(" ");
  if (name.length >= 3) return name;
  return targetLabel ? `${targetLabel} format` : "Document format";
}
