// The unlock panel's texts that depend on what happened.

export const WRONG_TYPED_PASSWORD = "That password is not right for this PDF.";
export const WRONG_SAVED_PASSWORD = "That saved password does not open this PDF.";

export const notSavedMessage = (reason: string) => `Unlocked, but not saved: ${reason}`;

export interface UnlockChoice {
  /** "" for a typed password, else the saved password's id. */
  savedId: string;
  typed: string;
  remember: boolean;
  name: string;
  busy: boolean;
}

/** Whether "Unlock" may be pressed. */
export function canUnlock({ savedId, typed, remember, name, busy }: UnlockChoice): boolean {
  if (busy) return false;
  if (savedId !== "") return true;
  return typed !== "" && (!remember || name.trim() !== "");
}
