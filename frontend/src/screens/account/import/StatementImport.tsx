// The statement dialog's reader: it reads the chosen file, fills the form from it, and lets the
// user pick which of its rows to import. Loaded only when the statement dialog first opens.
import { FileCheck2, FileWarning, LoaderCircle } from "lucide-react";
import { lazy, Suspense, useEffect, useMemo, useRef, useState } from "react";
import { UnlockPanel } from "../../../designer/UnlockPanel";
import { savedPasswordName } from "../../../designer/unlockMessages";
import type { DocumentInput } from "../../../import/document";
import { markDuplicates } from "../../../import/parsers/statement";
import { forgetSavedFormats } from "../../../import/registry";
import { longDate, moneyWithPaise } from "../../../format";
import { Button } from "../../../ui";
import { startingBalanceRow } from "../startingBalance";
import { NOTHING_PICKED, type StatementImportProps } from "../statementImport";
import { coverageNotes } from "./coverage";
import { statusLine } from "./fill";
import { type ReviewPicks, initialPicks, pickedRows } from "./review";
import { ReviewTable } from "./ReviewTable";
import { useStatementReading } from "./useStatementReading";
import "./import.css";

const FormatDesigner = lazy(() => import("../../../designer/FormatDesigner"));

const SCANNED_TEXT =
  "This PDF holds no readable text: it looks like a scanned image. Fill in the details by hand; the file is still saved.";
const UNLOCK_HINT = "The statement is still saved if you skip this; it just won't fill the form.";

interface Review {
  /** The duplicate marks the picks were made against; new marks start the picks afresh. */
  basis: readonly boolean[];
  picks: ReviewPicks;
}

export default function StatementImport({
  file,
  passwords,
  accounts,
  account,
  recorded,
  earlier,
  currency,
  onFill,
  onPick,
}: StatementImportProps) {
  const { state, unlock, cancel, recogniseAgain } = useStatementReading(file, passwords, accounts, onFill);
  const [teaching, setTeaching] = useState<DocumentInput | null>(null);
  const [notice, setNotice] = useState("");
  const [review, setReview] = useState<Review | null>(null);

  const parse = state.step === "done" ? state.parse : null;
  const duplicates = useMemo(() => (parse ? markDuplicates(parse.transactions, recorded) : []), [parse, recorded]);
  const coverage = useMemo(
    () => (parse ? coverageNotes(parse, earlier ?? [], currency) : []),
    [parse, earlier, currency],
  );
  // A new statement, or another account chosen in the form, marks the rows afresh.
  if (parse && review?.basis !== duplicates) setReview({ basis: duplicates, picks: initialPicks(duplicates) });
  const picks = parse && review && review.basis === duplicates ? review.picks : null;

  // An account with nothing before this statement starts from the statement's opening balance.
  const starting = useMemo(
    () => (parse && account ? startingBalanceRow(account.kind, parse, recorded) : null),
    [parse, account, recorded],
  );

  const reportPick = useRef(onPick);
  reportPick.current = onPick;
  useEffect(() => {
    if (!parse || !picks) return reportPick.current(NOTHING_PICKED);
    const picked = pickedRows(parse.transactions, picks);
    reportPick.current({ ...picked, starting });
  }, [parse, picks, starting]);

  useEffect(() => {
    setNotice("");
    setTeaching(null);
  }, [file]);

  const teachButton = (label: string, input: DocumentInput) => (
    <Button kind="link" className="acim-teach" onClick={() => setTeaching(input)}>
      {label}
    </Button>
  );

  let body = null;
  switch (state.step) {
    case "reading":
      body = (
        <div className="acim-reading">
          <p role="status" className="acim-status">
            <LoaderCircle size={16} className="acim-spinner" aria-hidden="true" /> Reading the statement…
            {state.total > 1 ? ` page ${state.done} of ${state.total}` : ""}
          </p>
          {state.total > 1 && (
            <progress className="acim-progress" max={state.total} value={state.done} aria-label="Pages read" />
          )}
          <Button onClick={cancel}>Cancel</Button>
        </div>
      );
      break;
    case "locked":
      body = (
        <UnlockPanel
          passwords={passwords}
          defaultName={savedPasswordName(file?.name ?? "", account?.institution ?? "")}
          hint={UNLOCK_HINT}
          onUnlock={unlock}
          onLateMessage={setNotice}
        />
      );
      break;
    case "failed":
      body = (
        <p role="status" className="acim-status acim-status-warn">
          <FileWarning size={16} aria-hidden="true" /> Couldn't read this file. Fill in the details by hand; the file is
          still saved.
        </p>
      );
      break;
    case "scanned":
      body = (
        <p role="status" className="acim-status acim-status-warn">
          <FileWarning size={16} aria-hidden="true" /> {SCANNED_TEXT}
        </p>
      );
      break;
    case "unknown":
      body = (
        <p role="status" className="acim-status acim-status-warn">
          <FileWarning size={16} aria-hidden="true" /> No known statement layout matched. Fill in the details by hand,
          or {teachButton("Teach this format", state.input)}
        </p>
      );
      break;
    case "done":
      body = (
        <>
          <p role="status" className="acim-status">
            <FileCheck2 size={16} className="acim-good" aria-hidden="true" /> {statusLine(state)}{" "}
            {teachButton("Misread? Teach this format", state.input)}
          </p>
          {starting && (
            <p className="acim-status" role="note">
              {`Adds a Starting balance of ${moneyWithPaise(parse?.openingBalance ?? 0, currency)} on ${longDate(starting.date)}: the statement's opening balance, since the account has no earlier transaction.`}
            </p>
          )}
          {picks && state.parse.transactions.length > 0 && (
            <ReviewTable
              parse={state.parse}
              duplicates={duplicates}
              picks={picks}
              currency={currency}
              notes={coverage}
              onPicks={(next) => setReview({ basis: duplicates, picks: next })}
            />
          )}
        </>
      );
      break;
  }

  if (!body && !notice && !teaching) return null;
  return (
    <div className="acim">
      {body}
      {notice && <p className="acim-status acim-status-warn">{notice}</p>}
      {teaching && file && (
        <Suspense fallback={null}>
          <FormatDesigner
            target="account_statement"
            input={teaching}
            fileName={file.name}
            onClose={() => setTeaching(null)}
            onSaved={() => {
              setTeaching(null);
              // The new format must be among those tried when the document is recognised again.
              forgetSavedFormats();
              recogniseAgain(teaching);
            }}
          />
        </Suspense>
      )}
    </div>
  );
}
