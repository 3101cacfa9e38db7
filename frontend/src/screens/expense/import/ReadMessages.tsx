import { AlertTriangle, Info } from "lucide-react";
import { recordedText, shownProblems } from "./texts";

interface ReadMessagesProps {
  notes: readonly string[];
  problems: readonly string[];
  /** File rows that match a recorded expense. */
  recorded: number;
}

// What the reading left out and why: notes (income rows, sheets without a table), rows that
// could not be read, and rows already recorded.
export function ReadMessages({ notes, problems, recorded }: ReadMessagesProps) {
  const { shown, rest } = shownProblems(problems);
  if (notes.length === 0 && problems.length === 0 && recorded === 0) return null;
  return (
    <div className="exp-imp-messages">
      {notes.map((note, at) => (
        <p key={`note-${at}`} className="exp-imp-note">
          <Info size={15} aria-hidden="true" />
          <span>{note}</span>
        </p>
      ))}
      {recorded > 0 && (
        <p className="exp-imp-note">
          <Info size={15} aria-hidden="true" />
          <span>{recordedText(recorded)}</span>
        </p>
      )}
      {shown.length > 0 && (
        <ul className="exp-imp-problems" aria-label="Problems">
          {shown.map((problem, at) => (
            <li key={`problem-${at}`}>
              <AlertTriangle size={15} aria-hidden="true" />
              <span>{problem}</span>
            </li>
          ))}
          {rest !== "" && <li className="exp-imp-rest">{rest}</li>}
        </ul>
      )}
    </div>
  );
}
