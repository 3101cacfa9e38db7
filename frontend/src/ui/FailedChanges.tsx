// A failed change is told at the frame's level: the screen's container says what did not
// happen, the frame shows it with the core's error text until the person dismisses it.
import { createContext, type ReactNode, useCallback, useContext, useMemo, useRef, useState } from "react";
import { type FailedChange, failureText, withFailure } from "./failedChanges";
import { Notice } from "./Notice";

/**
 * `message` is the screen's sentence ("Could not delete the account."); `err` what the core
 * answered; `lead` the diagnostic console line's start ("Failed to delete account:"), the
 * message itself when absent.
 */
export type ReportFailure = (message: string, err: unknown, lead?: string) => void;

interface FailureFrame {
  report: ReportFailure;
  failures: readonly FailedChange[];
  dismiss: (id: number) => void;
}

// Outside a provider (a widget rendered on its own) failures still reach the console.
const consoleOnly: FailureFrame = {
  report: (message, err, lead) => console.error(lead ?? message, err),
  failures: [],
  dismiss: () => {},
};

const FailureContext = createContext<FailureFrame>(consoleOnly);

export function FailedChangesProvider({ children }: { children: ReactNode }) {
  const [failures, setFailures] = useState<readonly FailedChange[]>([]);
  const nextId = useRef(1);
  const report = useCallback<ReportFailure>((message, err, lead) => {
    console.error(lead ?? message, err);
    const failure = { id: nextId.current++, text: failureText(message, err) };
    setFailures((list) => withFailure(list, failure));
  }, []);
  const dismiss = useCallback((id: number) => setFailures((list) => list.filter((f) => f.id !== id)), []);
  const frame = useMemo(() => ({ report, failures, dismiss }), [report, failures, dismiss]);
  return <FailureContext.Provider value={frame}>{children}</FailureContext.Provider>;
}

/** For container hooks: tells the frame that a change failed. */
export function useReportFailure(): ReportFailure {
  return useContext(FailureContext).report;
}

/** Where the frame shows the failed changes. */
export function FailedChanges() {
  const { failures, dismiss } = useContext(FailureContext);
  return (
    <div className="ui-failures">
      {failures.map((failure) => (
        <Notice key={failure.id} tone="error" onDismiss={() => dismiss(failure.id)}>
          {failure.text}
        </Notice>
      ))}
    </div>
  );
}
