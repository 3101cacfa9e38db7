// Fund, broker and deposit documents: the readers, the import plan and their formats.
export type {
  DepositAdvice,
  ImportPlan,
  ImportPlanRow,
  InvestmentKind,
  InvestmentParse,
  InvestmentRow,
  InvestmentSource,
  PlanAction,
  PlanOptions,
  RecordedInvestment,
  TotalCheck,
} from "./types";
export { readInvestmentSheets, sheetKind } from "./read";
export { investmentFromTemplate } from "./template";
export { depositAdviceFromTemplate, readDepositAdvice } from "./advice";
export { duplicateKeys, nameKey, planInvestmentImport } from "./plan";
export { DEPOSIT_ADVICE_FORMAT, INVESTMENT_FORMATS, installInvestmentReading } from "./formats";
