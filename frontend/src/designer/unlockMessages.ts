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

/**
 * What a remembered password is called unless the user names it: the bank's name when it is
 * known, else the file's name without its extension (underscores read as spaces).
 */
export function savedPasswordName(fileName: string, bank: string): string {
  if (bank.trim() !== "") return `${bank.trim()} statement`;
  const stem = fileName
    .trim()
    .replace(/\.[^.]*$/, "")
    .replace(/_+/g, " ")
    .trim();
  return stem === "" ? "Statement password" : stem;
}
