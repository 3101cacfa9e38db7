// The statement dialog's period fields, their order check, and the record they become.
import type { Statement } from "../../core/types";
import { type StatementLine, statementLine } from "./model";

export interface StatementForm {
  accountId: string;
  startDay: string;
  startMonth: string;
  startYear: string;
  endDay: string;
  endMonth: string;
  endYear: string;
  billingAmount: string;
}

/** A new statement: the chosen account, and last month as its start. */
export function emptyStatementForm(accountId: string, today: Date): StatementForm {
  const lastMonth = new Date(today.getFullYear(), today.getMonth() - 1, 1);
  return {
    accountId,
    startDay: "",
    startMonth: String(lastMonth.getMonth() + 1).padStart(2, "0"),
    startYear: String(lastMonth.getFullYear()),
    endDay: "",
    endMonth: "",
    endYear: "",
    billingAmount: "",
  };
}

function splitDate(date: string): { day: string; month: string; year: string } {
  const [year = "", month = "", day = ""] = date.split("-");
  return { day, month, year };
}

export function statementFormFrom(line: StatementLine): StatementForm {
  const start = splitDate(line.startDate);
  const end = splitDate(line.endDate);
  return {
    accountId: line.accountId,
    startDay: start.day,
    startMonth: start.month,
    startYear: start.year,
    endDay: end.day,
    endMonth: end.month,
    endYear: end.year,
    billingAmount: line.billingAmount > 0 ? String(line.billingAmount) : "",
  };
}

function shiftMonth(month: string, year: string, by: number): { month: string; year: string } {
  const at = new Date(Number(year), Number(month) - 1 + by, 1);
  return { month: String(at.getMonth() + 1).padStart(2, "0"), year: String(at.getFullYear()) };
}

/**
 * Applies one changed field. A start month and year chosen while the end has neither proposes
 * the following month as the end; an end chosen while the start has neither proposes the
 * month before as the start.
 */
export function withField(form: StatementForm, field: keyof StatementForm, value: string): StatementForm {
  const next = { ...form, [field]: value };
  const startField = field === "startMonth" || field === "startYear";
  const endField = field === "endMonth" || field === "endYear";
  if (startField && next.startMonth && next.startYear && !next.endMonth && !next.endYear) {
    const end = shiftMonth(next.startMonth, next.startYear, 1);
    return { ...next, endMonth: end.month, endYear: end.year };
  }
  if (endField && next.endMonth && next.endYear && !next.startMonth && !next.startYear) {
    const start = shiftMonth(next.endMonth, next.endYear, -1);
    return { ...next, startMonth: start.month, startYear: start.year };
  }
  return next;
}

function sortable(day: string, month: string, year: string): string {
  return `${year.padStart(4, "0")}-${month}-${day || "01"}`;
}

/** "End date must be after the start date." when both ends are set and the end is not later. */
export function endError(form: StatementForm): string {
  if (!form.startMonth || !form.startYear || !form.endMonth || !form.endYear) return "";
  const start = sortable(form.startDay, form.startMonth, form.startYear);
  const end = sortable(form.endDay, form.endMonth, form.endYear);
  return end > start ? "" : "End date must be after the start date.";
}

export function canSubmitStatement(form: StatementForm, needsFile: boolean, hasFile: boolean): boolean {
  if (!form.accountId || !form.startMonth || !form.startYear) return false;
  // Half an end (a month without a year) says nothing usable; it must be completed or cleared.
  if (Boolean(form.endMonth) !== Boolean(form.endYear)) return false;
  if (endError(form) !== "") return false;
  return !needsFile || hasFile;
}

function dateLabel(day: string, month: string, year: string): string {
  if (!month || !year) return "";
  return day ? `${year}-${month}-${day}` : `${year}-${month}`;
}

/** The period as the file store names it: YYYY-MM-DD, or YYYY-MM without a day. */
export function periodLabels(form: StatementForm): { start: string; end: string } {
  return {
    start: dateLabel(form.startDay, form.startMonth, form.startYear),
    end: dateLabel(form.endDay, form.endMonth, form.endYear),
  };
}

function monthYear(month: string, year: string): string {
  return month && year ? `${month}/${year.slice(-2)}` : "";
}

/** The record to send: days as "DD" (empty when none), months as "MM/YY". */
export function statementRecord(form: StatementForm, id: string, filePath: string): Statement {
  const billing = Number(form.billingAmount.trim());
  const hasEnd = Boolean(form.endMonth && form.endYear);
  return {
    id,
    entityId: form.accountId,
    startDay: form.startDay,
    startMonthYear: monthYear(form.startMonth, form.startYear),
    endDay: hasEnd ? form.endDay : "",
    endMonthYear: monthYear(form.endMonth, form.endYear),
    filePath,
    billingAmount: form.billingAmount.trim() !== "" && Number.isFinite(billing) ? billing : 0,
  };
}

/**
 * A recorded statement of the same account and the same period as the form's (other than the
 * one being edited); null when there is none.
 */
export function samePeriodStatement(
  form: StatementForm,
  statements: readonly StatementLine[],
  editingId: string | null,
): StatementLine | null {
  const draft = statementLine(statementRecord(form, "", ""));
  if (draft.startDate === "") return null;
  return (
    statements.find(
      (s) =>
        s.id !== editingId &&
        s.accountId === form.accountId &&
        s.startDate === draft.startDate &&
        s.endDate === draft.endDate,
    ) ?? null
  );
}
