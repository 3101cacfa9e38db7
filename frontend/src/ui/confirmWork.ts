// What a confirmed choice leads to: work that returns nothing lets the dialog close at once;
// work that returns a promise keeps it open (busy) until it settles, then it closes, or stays
// with the failure's text.
import { errorText } from "../format/errors";

export type ConfirmOutcome = { close: true } | { close: false; error: string };

export async function runConfirmed(work: () => unknown, onBusy: () => void): Promise<ConfirmOutcome> {
  let result: unknown;
  try {
    result = work();
  } catch (err) {
    return { close: false, error: errorText(err) };
  }
  if (!(result instanceof Promise)) return { close: true };
  onBusy();
  try {
    await result;
    return { close: true };
  } catch (err) {
    return { close: false, error: errorText(err) };
  }
}
