// What a payslip turns into.

export interface PayLine {
  label: string;
  /** This month's figure; 0 when the line shows only a year-to-date figure. */
  amount: number;
  ytd?: number;
}

export interface PayslipTotals {
  gross?: number;
  deductions?: number;
  tax?: number;
}

export interface PayslipParse {
  earnings: PayLine[];
  deductions: PayLine[];
  /** Year-to-date totals. */
  ytd: PayslipTotals;
  warnings: string[];
  gross?: number;
  totalDeductions?: number;
  net?: number;
  /** Income tax deducted this month. */
  incomeTax?: number;
  /** 1-12. */
  month?: number;
  year?: number;
  employer?: string;
  bank?: string;
  /** YYYY-MM-DD. */
  payDate?: string;
}

export const NET_MISMATCH_WARNING = "gross minus deductions does not equal net pay";
