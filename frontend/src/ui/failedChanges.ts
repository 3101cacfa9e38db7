// The frame's list of changes that failed, kept pure so its rules are tested without a page:
// the newest first, the same failure twice shows once, and a few at most stay on screen.
import { errorText } from "../format/errors";

export interface FailedChange {
  id: number;
  /** What did not happen and why: "Could not delete the account. profile not found" */
  text: string;
}

export const MAX_FAILURES = 3;

/** What the person reads: the screen's sentence, then the core's own text. */
export function failureText(message: string, err: unknown): string {
  const reason = errorText(err).trim();
  return reason === "" ? message : `${message} ${reason}`;
}

export function withFailure(list: readonly FailedChange[], failure: FailedChange): FailedChange[] {
  const rest = list.filter((held) => held.text !== failure.text);
  return [failure, ...rest].slice(0, MAX_FAILURES);
}
