// Amounts as statements print them: Indian or western digit grouping, a rupee marker, and the
// direction as a sign, parentheses or a trailing Cr/Dr.

const CURRENCY = String.raw`(?:₹|rs\.?|inr)`;
const AMOUNT_TEXT = new RegExp(String.raw`^\(?[+-]?\s*${CURRENCY}?\s*\d[\d,]*(?:\.\d{1,2})?\)?\s*(?:cr|dr)?\.?$`, "i");
const AMOUNT_TOKEN = new RegExp(
  String.raw`\(?[+-]?\s*${CURRENCY}?\s*\d[\d,]*(?:\.\d{1,2})?\)?(?:\s*\b(?:cr|dr)\b)?`,
  "i",
);
const CURRENCY_MARKERS = new RegExp(CURRENCY, "gi");
const TRAILING_DIRECTION = /(?:cr|dr)\.?$/i;

/** True when the whole text is one amount. */
export function isAmountText(text: string): boolean {
  return AMOUNT_TEXT.test(text.trim());
}

/** The signed value of an amount text (or a finite number), else undefined. */
export function parseAmount(value: string | number | null | undefined): number | undefined {
  if (typeof value === "number") return Number.isFinite(value) ? value : undefined;
  if (typeof value !== "string") return undefined;
  const text = value.trim();
  if (text === "" || !isAmountText(text)) return undefined;

  const negative = (text.startsWith("(") && text.endsWith(")")) || /dr\.?$/i.test(text) || /^\(?-/.test(text);
  const digits = text
    .replace(CURRENCY_MARKERS, "")
    .replace(TRAILING_DIRECTION, "")
    .replace(/[^\d.]/g, "");
  if (digits === "" || digits === ".") return undefined;
  const amount = Number.parseFloat(digits);
  if (!Number.isFinite(amount)) return undefined;
  return negative ? -amount : amount;
}

function withoutGlobal(pattern: RegExp): RegExp {
  return new RegExp(pattern.source, pattern.flags.replace(/[gy]/g, ""));
}

/** The first amount printed after the label, e.g. amountAfterLabel(text, /closing balance/i). */
export function amountAfterLabel(text: string, label: RegExp): number | undefined {
  const found = withoutGlobal(label).exec(text);
  if (!found) return undefined;
  const rest = text.slice(found.index + found[0].length);
  const token = AMOUNT_TOKEN.exec(rest);
  return token ? parseAmount(token[0]) : undefined;
}
