// The income-tax estimate of a year, the same rules and tables as the core's dashboard uses, so
// the Taxes tab and the dashboard's reminder never disagree on a household's tax.

export type Regime = "new" | "old";

export interface TaxEstimate {
  /** Standard deduction, plus the deductions in the old regime. */
  deductionTotal: number;
  taxable: number;
  /** Whole rupees, surcharge and the 4% cess included. */
  tax: number;
}

interface Slab {
  upTo: number;
  rate: number;
}

const NEW_SLABS: readonly Slab[] = [
  { upTo: 400000, rate: 0 },
  { upTo: 800000, rate: 0.05 },
  { upTo: 1200000, rate: 0.1 },
  { upTo: 1600000, rate: 0.15 },
  { upTo: 2000000, rate: 0.2 },
  { upTo: 2400000, rate: 0.25 },
  { upTo: Infinity, rate: 0.3 },
];
const NEW_SLABS_UNTIL_2024: readonly Slab[] = [
  { upTo: 300000, rate: 0 },
  { upTo: 700000, rate: 0.05 },
  { upTo: 1000000, rate: 0.1 },
  { upTo: 1200000, rate: 0.15 },
  { upTo: 1500000, rate: 0.2 },
  { upTo: Infinity, rate: 0.3 },
];
const OLD_SLABS: readonly Slab[] = [
  { upTo: 250000, rate: 0 },
  { upTo: 500000, rate: 0.05 },
  { upTo: 1000000, rate: 0.2 },
  { upTo: Infinity, rate: 0.3 },
];

const STANDARD_DEDUCTION: Readonly<Record<Regime, number>> = { new: 75000, old: 50000 };

// 10% above 50 lakh, 15% above 1 crore, 25% above 2 crore and, in the old regime only, 37%
// above 5 crore: the new regime stops at 25%.
const SURCHARGE: readonly { above: number; rate: number }[] = [
  { above: 5000000, rate: 0.1 },
  { above: 10000000, rate: 0.15 },
  { above: 20000000, rate: 0.25 },
  { above: 50000000, rate: 0.37 },
];
const NEW_REGIME_SURCHARGE_CAP = 0.25;

function slabTax(taxable: number, slabs: readonly Slab[]): number {
  let tax = 0;
  let lower = 0;
  for (const slab of slabs) {
    if (taxable <= lower) break;
    tax += (Math.min(taxable, slab.upTo) - lower) * slab.rate;
    lower = slab.upTo;
  }
  return tax;
}

function regimeSlabTax(regime: Regime, yearStart: number, taxable: number): number {
  if (regime === "old") return slabTax(taxable, OLD_SLABS);
  return slabTax(taxable, yearStart < 2025 ? NEW_SLABS_UNTIL_2024 : NEW_SLABS);
}

function surchargeStep(regime: Regime, taxable: number): number {
  let at = -1;
  SURCHARGE.every((step, i) => {
    if (taxable <= step.above || (regime === "new" && step.rate > NEW_REGIME_SURCHARGE_CAP)) return false;
    at = i;
    return true;
  });
  return at;
}

// Just above a step, tax and surcharge together may not exceed those at the step itself by more
// than the income above it.
function withSurcharge(regime: Regime, yearStart: number, taxable: number, tax: number): number {
  const at = surchargeStep(regime, taxable);
  if (at < 0) return tax;
  const step = SURCHARGE[at]!;
  const rateAtStep = at > 0 ? SURCHARGE[at - 1]!.rate : 0;
  const atStep = regimeSlabTax(regime, yearStart, step.above) * (1 + rateAtStep);
  return Math.min(tax * (1 + step.rate), atStep + (taxable - step.above));
}

/** The year's tax under one regime; `deductions` (the capped sum of the heads) counts only in the old one. */
export function estimateTax(
  regime: Regime,
  salary: number,
  otherIncome: number,
  deductions: number,
  yearStart: number,
): TaxEstimate {
  const older = yearStart < 2025;
  const rebateLimit = older ? 700000 : 1200000;
  const deductionTotal = Math.min(salary, STANDARD_DEDUCTION[regime]) + (regime === "old" ? deductions : 0);
  const taxable = Math.max(0, salary + otherIncome - deductionTotal);
  let tax = regimeSlabTax(regime, yearStart, taxable);
  if (regime === "new") tax = taxable <= rebateLimit ? 0 : Math.min(tax, taxable - rebateLimit);
  else if (taxable <= 500000) tax = 0;
  tax = withSurcharge(regime, yearStart, taxable, tax);
  return { deductionTotal, taxable, tax: Math.floor(tax * 1.04 + 0.5) };
}
