// The Account tab's container hook: its lists and every call that changes them. The lists are
// loaded once per profile; afterwards each successful call updates the screen's own copy, so
// balances and tables change at once without reading everything back. A change that fails is
// told by the frame, with the core's text.
import { useCallback, useMemo, useRef } from "react";
import * as core from "../../core/methods";
import { pdfPasswordSource } from "../../core/pdfPasswords";
import { useCoreData, useReportFailure } from "../../ui";
import { type AccountRecord } from "./accountForm";
import type { StartingBalance } from "./AccountDialog";
import { startingBalanceTxn } from "./startingBalance";
import {
  type AccountLine,
  type StatementLine,
  type TxnLine,
  bankLine,
  byDateDescending,
  cardLine,
  statementLine,
  txnLine,
} from "./model";
import { type StatementForm, periodLabels, statementRecord } from "./statementForm";
import { type StatementImportPick, fdInvestment, importedTransactions } from "./statementImport";
import { type TxnForm, txnRecord } from "./txnForm";

export interface AccountData {
  accounts: AccountLine[];
  /** Every account's transactions, newest date first. */
  transactions: TxnLine[];
  /** Statements, each account's newest added first. */
  statements: StatementLine[];
}

const EMPTY: AccountData = { accounts: [], transactions: [], statements: [] };

/** Where a new line goes in a newest-first list: before the first line of its date or older. */
function insertByDate(lines: readonly TxnLine[], line: TxnLine): TxnLine[] {
  const at = lines.findIndex((other) => other.date <= line.date);
  const index = at < 0 ? lines.length : at;
  return [...lines.slice(0, index), line, ...lines.slice(index)];
}

export interface StatementSubmission {
  form: StatementForm;
  file: File | null;
  pick: StatementImportPick;
  /** A recorded statement of the same account and period the new one takes the place of. */
  replace?: StatementLine | null;
}

async function fileBytes(file: File): Promise<Uint8Array> {
  return new Uint8Array(await file.arrayBuffer());
}

async function loadAccountData(profile: string): Promise<AccountData> {
  const [banks, cards] = await Promise.all([core.ListBankAccounts(profile), core.ListCreditCards(profile)]);
  const accounts = [...banks.map(bankLine), ...cards.map(cardLine)];
  const perAccount = await Promise.all(
    accounts.map((account) =>
      Promise.all([
        core.ListAccountTransactions(profile, account.name),
        core.ListAccountStatements(profile, account.name),
      ]),
    ),
  );
  return {
    accounts,
    transactions: byDateDescending(perAccount.flatMap(([txns]) => txns.map(txnLine))),
    statements: perAccount.flatMap(([, statements]) => statements.map(statementLine)),
  };
}

export function useAccountData(profile: string) {
  const lists = useCoreData(profile || null, () => loadAccountData(profile), {
    failureLead: "Failed to load accounts:",
  });
  const reportFailure = useReportFailure();
  const data = lists.data ?? EMPTY;
  // Nothing to load without a profile, and a failed load shows empty lists: the screen must
  // not wait for either forever.
  const loaded = !lists.loading;
  const { update } = lists;
  const setData = useCallback((change: (prev: AccountData) => AccountData) => update(change, EMPTY), [update]);
  // Calls read the latest lists through this, since they finish after later renders.
  const latest = useRef(data);
  latest.current = data;

  const nameOf = useCallback(
    (accountId: string) => latest.current.accounts.find((a) => a.id === accountId)?.name ?? "",
    [],
  );

  /** Throws the core's error, which the account dialog shows. */
  const saveAccount = useCallback(
    async (draft: AccountRecord, starting: StartingBalance | null = null) => {
      const editing = draft.record.id !== "";
      const line =
        draft.kind === "bank"
          ? bankLine(await (editing ? core.UpdateBankAccount : core.CreateBankAccount)(profile, draft.record))
          : cardLine(await (editing ? core.UpdateCreditCard : core.CreateCreditCard)(profile, draft.record));
      setData((prev) => {
        const at = prev.accounts.findIndex((a) => a.id === line.id);
        if (at < 0) {
          // Bank accounts come before cards, as the core lists them.
          const cardsFrom = prev.accounts.findIndex((a) => a.kind === "credit_card");
          const index = line.kind === "bank" && cardsFrom >= 0 ? cardsFrom : prev.accounts.length;
          return { ...prev, accounts: [...prev.accounts.slice(0, index), line, ...prev.accounts.slice(index)] };
        }
        return { ...prev, accounts: prev.accounts.map((a) => (a.id === line.id ? line : a)) };
      });
      if (starting) {
        try {
          const row = startingBalanceTxn(line.kind, starting.amount, starting.date);
          const created = await core.CreateAccountTransaction(
            profile,
            line.name,
            importedTransactions([row], line.id)[0]!,
          );
          setData((prev) => ({ ...prev, transactions: byDateDescending([txnLine(created), ...prev.transactions]) }));
        } catch (err) {
          reportFailure("The account was added, but not its starting balance.", err, "Failed to add starting balance:");
        }
      }
      return line;
    },
    [profile, setData, reportFailure],
  );

  const deleteAccount = useCallback(
    async (account: AccountLine) => {
      try {
        await (account.kind === "bank" ? core.DeleteBankAccount : core.DeleteCreditCard)(profile, account.id);
        setData((prev) => ({
          accounts: prev.accounts.filter((a) => a.id !== account.id),
          transactions: prev.transactions.filter((t) => t.accountId !== account.id),
          statements: prev.statements.filter((s) => s.accountId !== account.id),
        }));
      } catch (err) {
        reportFailure("Could not delete the account.", err, "Failed to delete account:");
      }
    },
    [profile, setData, reportFailure],
  );

  const rememberCategory = useCallback(
    async (line: TxnLine) => {
      if (line.type === "debit" && line.category)
        await core.SetHandCategory(profile, "transaction", line.id, line.category);
    },
    [profile, setData, reportFailure],
  );

  /** Runs after the dialog has closed; a failure is told by the frame. */
  const saveTransaction = useCallback(
    async (form: TxnForm, editing: TxnLine | null) => {
      const record = txnRecord(form, editing?.id ?? "");
      const replace = (remove: string | null, add: TxnLine) =>
        setData((prev) => {
          const kept = remove === null ? prev.transactions : prev.transactions.filter((t) => t.id !== remove);
          return { ...prev, transactions: insertByDate(kept, add) };
        });
      if (editing === null) {
        try {
          const line = txnLine(await core.CreateAccountTransaction(profile, nameOf(form.accountId), record));
          replace(null, line);
          await rememberCategory(line);
        } catch (err) {
          reportFailure("Could not add the transaction.", err, "Failed to create transaction:");
        }
        return;
      }
      try {
        let line: TxnLine;
        if (editing.accountId === form.accountId) {
          line = txnLine(await core.UpdateAccountTransaction(profile, nameOf(form.accountId), record));
        } else {
          // Another account keeps its rows in another file: the row moves and gets a new id.
          await core.DeleteAccountTransaction(profile, nameOf(editing.accountId), editing.id);
          setData((prev) => ({ ...prev, transactions: prev.transactions.filter((t) => t.id !== editing.id) }));
          line = txnLine(await core.CreateAccountTransaction(profile, nameOf(form.accountId), { ...record, id: "" }));
        }
        replace(editing.id, line);
        await rememberCategory(line);
      } catch (err) {
        reportFailure("Could not save the transaction.", err, "Failed to update transaction:");
      }
    },
    [profile, nameOf, rememberCategory, setData, reportFailure],
  );

  const deleteTransaction = useCallback(
    async (line: TxnLine) => {
      try {
        await core.DeleteAccountTransaction(profile, nameOf(line.accountId), line.id);
        setData((prev) => ({ ...prev, transactions: prev.transactions.filter((t) => t.id !== line.id) }));
      } catch (err) {
        reportFailure("Could not delete the transaction.", err, "Failed to delete transaction:");
      }
    },
    [profile, nameOf, setData, reportFailure],
  );

  const importPicked = useCallback(
    async (accountId: string, pick: StatementImportPick) => {
      const account = latest.current.accounts.find((a) => a.id === accountId);
      if (!account) return;
      const rows = pick.starting ? [pick.starting, ...pick.transactions] : pick.transactions;
      if (rows.length > 0) {
        try {
          const result = await core.BulkCreateAccountTransactions(
            profile,
            account.name,
            importedTransactions(rows, accountId),
          );
          const created = result.created.map(txnLine);
          setData((prev) => ({
            ...prev,
            transactions: byDateDescending([...created.reverse(), ...prev.transactions]),
          }));
        } catch (err) {
          reportFailure(
            "Could not import the statement's transactions.",
            err,
            "Failed to import statement transactions:",
          );
        }
      }
      if (account.kind !== "bank") return;
      for (const row of pick.fds) {
        try {
          await core.CreateInvestment(profile, fdInvestment(row, accountId));
        } catch (err) {
          reportFailure("Could not record the fixed deposit as an investment.", err, "Failed to record FD investment:");
        }
      }
    },
    [profile, setData, reportFailure],
  );

  const putStatement = useCallback(
    (line: StatementLine) => {
      setData((prev) =>
        prev.statements.some((s) => s.id === line.id)
          ? { ...prev, statements: prev.statements.map((s) => (s.id === line.id ? line : s)) }
          : { ...prev, statements: [line, ...prev.statements] },
      );
    },
    [setData],
  );

  /** Stores the file (when one was chosen), then the statement; then imports the picked rows. */
  const saveStatement = useCallback(
    async ({ form, file, pick, replace }: StatementSubmission, editing: StatementLine | null) => {
      const entity = nameOf(form.accountId);
      try {
        if (replace) {
          await core.DeleteAccountStatement(profile, nameOf(replace.accountId), replace.id);
          setData((prev) => ({ ...prev, statements: prev.statements.filter((s) => s.id !== replace.id) }));
        }
        let filePath = editing?.filePath ?? "";
        if (file) {
          const { start, end } = periodLabels(form);
          filePath = await core.SaveAccountStatementAttachment(
            profile,
            entity,
            start,
            end,
            file.name,
            await fileBytes(file),
          );
        }
        const record = statementRecord(form, editing?.id ?? "", filePath);
        const saved = editing
          ? await core.UpdateAccountStatement(profile, entity, record)
          : await core.CreateAccountStatement(profile, entity, record);
        putStatement(statementLine(saved));
      } catch (err) {
        reportFailure(
          editing ? "Could not save the statement." : "Could not add the statement.",
          err,
          editing ? "Failed to update statement:" : "Failed to add statement:",
        );
      }
      await importPicked(form.accountId, pick);
    },
    [profile, nameOf, putStatement, importPicked, setData, reportFailure],
  );

  const removeAttachment = useCallback(
    async (line: StatementLine) => {
      try {
        putStatement(
          statementLine(await core.DeleteAccountStatementAttachment(profile, nameOf(line.accountId), line.id)),
        );
      } catch (err) {
        reportFailure("Could not remove the statement's file.", err, "Failed to remove statement attachment:");
      }
    },
    [profile, nameOf, putStatement, setData, reportFailure],
  );

  const deleteStatement = useCallback(
    async (line: StatementLine) => {
      try {
        await core.DeleteAccountStatement(profile, nameOf(line.accountId), line.id);
        setData((prev) => ({ ...prev, statements: prev.statements.filter((s) => s.id !== line.id) }));
      } catch (err) {
        reportFailure("Could not delete the statement.", err, "Failed to remove statement:");
      }
    },
    [profile, nameOf, setData, reportFailure],
  );

  // A locked statement PDF is tried with the profile's saved passwords.
  const passwords = useMemo(() => pdfPasswordSource(profile), [profile]);

  return {
    data,
    loaded,
    passwords,
    actions: {
      saveAccount,
      deleteAccount,
      saveTransaction,
      deleteTransaction,
      saveStatement,
      removeAttachment,
      deleteStatement,
    },
  };
}

export type AccountActions = ReturnType<typeof useAccountData>["actions"];
