// Every amount on screen passes through here so that rounding, grouping and the minus sign
// look the same on every screen.

const SYMBOLS: Record<string, string> = { INR: "₹", EUR: "€", USD: "$" };

// A true minus sign, not a hyphen: it lines up with the digits and reads as one to a screen reader.
const MINUS = "\u2212";

export function currencySymbol(currency: string): string {
  return SYMBOLS[currency] ?? "₹";
}

// Whole units, halves away from zero (Math.round alone sends −2.5 to −2).
function roundAwayFromZero(value: number): number {
  return Math.sign(value) * Math.round(Math.abs(value));
}

// Rupees group as 1,23,45,678 (thousands, then pairs); other currencies in threes. An unknown
// currency is shown as rupees, so it is grouped like them too.
function groupDigits(digits: string, currency: string): string {
  if (digits.length <= 3) return digits;
  const last3 = digits.slice(-3);
  const rest = digits.slice(0, -3);
  const size = currencySymbol(currency) === "₹" ? 2 : 3;
  const groups: string[] = [];
  for (let end = rest.length; end > 0; end -= size) groups.unshift(rest.slice(Math.max(0, end - size), end));
  return `${groups.join(",")},${last3}`;
}

// BigInt keeps huge amounts out of exponent notation ("1e+21").
function wholeDigits(value: number): string {
  return BigInt(Math.abs(value)).toString();
}

function signed(negative: boolean, text: string): string {
  return negative ? MINUS + text : text;
}

export function formatMoney(amount: number, currency: string): string {
  const symbol = currencySymbol(currency);
  if (!Number.isFinite(amount)) return `${symbol}0`;
  const rounded = roundAwayFromZero(amount);
  // −0.4 rounds to −0: the sign goes with it, never "−₹0".
  if (rounded === 0) return `${symbol}0`;
  return signed(rounded < 0, symbol + groupDigits(wholeDigits(rounded), currency));
}

// Chart axes: thousands with one decimal at most, so ticks stay short ("₹12k", "₹1.5k").
export function formatThousands(amount: number, currency: string): string {
  const symbol = currencySymbol(currency);
  if (!Number.isFinite(amount)) return `${symbol}0`;
  const tenths = roundAwayFromZero(amount / 100);
  if (tenths === 0) return `${symbol}0`;
  const abs = Math.abs(tenths);
  const whole = groupDigits(wholeDigits(Math.trunc(abs / 10)), currency);
  const fraction = abs % 10;
  return signed(tenths < 0, `${symbol}${whole}${fraction ? `.${fraction}` : ""}k`);
}

/** Amounts with their paise ("₹1,234.50"), for tables of single records; totals stay whole. */
export function moneyWithPaise(amount: number, currency: string): string {
  if (!Number.isFinite(amount)) return `${formatMoney(0, currency)}.00`;
  const paise = Math.round(Math.abs(amount) * 100);
  if (paise === 0) return `${formatMoney(0, currency)}.00`;
  const whole = formatMoney(Math.floor(paise / 100), currency);
  return signed(amount < 0, `${whole}.${String(paise % 100).padStart(2, "0")}`);
}
