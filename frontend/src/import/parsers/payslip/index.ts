// Payslips: the parser, its built-in formats and what an income entry takes from a reading.
export type { PayLine, PayslipParse, PayslipTotals } from "./types";
export { NET_MISMATCH_WARNING } from "./types";
export { parsePayslip, parsePayslipLines } from "./parse";
export { payMonthIn, type PayMonth } from "./month";
export { payslipFromTemplate } from "./template";
export { incomeFigures, payslipBreakdown, type IncomeFigures } from "./figures";
export { PAYSLIP_FORMATS, installPayslipReading, payslipScore } from "./formats";
