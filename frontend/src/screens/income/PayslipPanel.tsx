// What reading the chosen payslip says: its progress, the unlock panel for a locked PDF, what
// was filled, and "Teach this format" for a layout the program does not know.
import { LoaderCircle } from "lucide-react";
import { UnlockPanel } from "../../designer/UnlockPanel";
import type { DocumentInput } from "../../import/document";
import { Button, Notice } from "../../ui";
import {
  LOCKED_PAYSLIP_HINT,
  LOCKED_PAYSLIP_NAME,
  READING_PAYSLIP,
  UNKNOWN_PAYSLIP,
  UNREADABLE_PAYSLIP,
} from "./payslipFill";
import type { PdfPasswordSource } from "../../import/passwords";
import type { SlipReading } from "./usePayslipReading";

export interface PayslipPanelProps {
  passwords: PdfPasswordSource;
  state: SlipReading;
  /** What the fill said, once the reading is done. */
  message: string;
  lateMessage: string;
  onUnlock: (password: string) => Promise<boolean>;
  onLateMessage: (message: string) => void;
  onTeach: (input: DocumentInput) => void;
}

export function PayslipPanel({
  passwords,
  state,
  message,
  lateMessage,
  onUnlock,
  onLateMessage,
  onTeach,
}: PayslipPanelProps) {
  const teach = (input: DocumentInput) => (
    <Button kind="link" onClick={() => onTeach(input)}>
      Teach this format
    </Button>
  );
  return (
    <div className="inc-slip">
      {state.step === "reading" && (
        <p role="status" className="inc-slip-status">
          <LoaderCircle size={15} className="inc-spinner" aria-hidden="true" /> {READING_PAYSLIP}
        </p>
      )}
      {state.step === "locked" && (
        <UnlockPanel
          passwords={passwords}
          defaultName={LOCKED_PAYSLIP_NAME}
          hint={LOCKED_PAYSLIP_HINT}
          onUnlock={onUnlock}
          onLateMessage={onLateMessage}
        />
      )}
      {state.step === "failed" && <Notice quiet>{UNREADABLE_PAYSLIP}</Notice>}
      {state.step === "unknown" && (
        <Notice quiet>
          {UNKNOWN_PAYSLIP} {teach(state.input)}
        </Notice>
      )}
      {state.step === "done" && (
        <Notice quiet tone="info">
          {message} {teach(state.input)}
        </Notice>
      )}
      {lateMessage && <Notice quiet>{lateMessage}</Notice>}
    </div>
  );
}
