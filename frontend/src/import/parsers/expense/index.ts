// Reading expense exports: spreadsheets by their column names, JSON and XML record by record.
export { COLUMN_SYNONYMS, normaliseColumnName } from "./columns";
export { EXPENSE_FORMATS, expenseFromTemplate, installExpenseReading } from "./formats";
export { readExpenseRecords } from "./records";
export { expenseRows, matchAccount, paymentTypeIn } from "./conversion";
export { expenseHeader, readExpenseSheets } from "./sheets";
export {
  CASH_ACCOUNT,
  defaultPaymentType,
  paymentTypesFor,
  type AccountOption,
  type ExpenseConversion,
  type ExpenseEntry,
  type ExpenseRead,
  type ExpenseRow,
} from "./types";
