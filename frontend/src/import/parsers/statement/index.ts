// Bank and card statements: the parser, its built-in formats and the helpers the statement
// dialog uses.
export type {
  ColumnLayout,
  RawRow,
  StatementAccountOption,
  StatementFacts,
  StatementKind,
  StatementParse,
  StatementTxn,
} from "./types";
export { parseStatement, statementSummary, type StatementSummary } from "./parse";
export { finishStatement } from "./finish";
export { statementFromTemplate } from "./template";
export { matchAccount, markDuplicates, statementRowKey, type RowIdentity } from "./match";
export { receiverName } from "./receiver";
export { sheetAsLines } from "./tableLines";
export { datesIn, lastFourDigits, looksLikeMoney, moneyAmountIn } from "./text";
export { STATEMENT_FORMATS, installStatementReading } from "./formats";
