// What a line's label says it is: a total, the net pay, income tax.

// "Total Earnings (A)", "Gross Salary (Rs.)", "Total Deductions:" read as their words.
export function plainLabel(label: string): string {
  return label
    .replace(/\(\s*(?:₹|rs\.?|inr)\s*\)/gi, " ")
    .replace(/\(\s*[a-e](?:\s*[-+]\s*[a-e])*\s*\)/gi, " ")
    .replace(/[:\s]+$/, "")
    .replace(/\s+/g, " ")
    .trim();
}

const GROSS_LINE = /^(total\s*(pay|earnings?|gross)?|gross\s*(pay|earnings?|salary|total)|total\s*income)$/i;
// "Gross", "Gross Amount", "Earnings Total" say the same.
const GROSS_LINE_MORE =
  /^(?:gross(?:\s*(?:amount|wages|income))?|earnings?\s*total|total\s*(?:gross\s*)?(?:earnings?|salary)\s*(?:amount)?)$/i;
const TOTAL_DEDUCTIONS_LINE = /^total\s*deductions?$/i;
const TOTAL_DEDUCTIONS_MORE =
  /^(?:deductions?\s*total|total\s*(?:deductions?\s*)?(?:&|and)?\s*recover(?:y|ies)|total\s*deductions?\s*amount|gross\s*deductions?)$/i;

export function isGrossLabel(label: string): boolean {
  const plain = plainLabel(label);
  return GROSS_LINE.test(plain) || GROSS_LINE_MORE.test(plain);
}

export function isTotalDeductionsLabel(label: string): boolean {
  const plain = plainLabel(label);
  return TOTAL_DEDUCTIONS_LINE.test(plain) || TOTAL_DEDUCTIONS_MORE.test(plain);
}

/** A bare "Total" at the foot of the deductions table is the deductions' total. */
export function isBareTotal(label: string): boolean {
  return /^total$/i.test(plainLabel(label));
}

export function isSummaryLabel(label: string): boolean {
  return /^(?:net|take|total)/i.test(plainLabel(label));
}

export const NET_LABEL = /\bnet\s*(?:pay(?:able)?|salary|amount|take[\s-]*home)\b|\btake[\s-]*home(?:\s*pay)?\b/i;
export const GROSS_LABEL = /\b(?:total\s*earnings?|gross\s*(?:earnings?|salary|pay)|total\s*pay)\b/i;
export const TOTAL_DEDUCTIONS_LABEL = /\btotal\s*deductions?\b/i;

const INCOME_TAX = /income\s*-?\s*tax|\btds\b|tax deducted|\bit\b\s*(?:deduct|tds)?$/i;
const NOT_INCOME_TAX = /professional|\bptax\b|\bpt\b|sales|cess only/i;

export function isIncomeTaxLabel(label: string): boolean {
  return INCOME_TAX.test(label) && !NOT_INCOME_TAX.test(label);
}
