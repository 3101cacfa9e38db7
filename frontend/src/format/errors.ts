// The one way to turn a failure into the text a person reads. The core's errors arrive as
// Error objects carrying its message; the desktop shell may reject with a bare string.
export function errorText(err: unknown): string {
  if (err instanceof Error) return err.message;
  if (typeof err === "string") return err;
  if (err !== null && typeof err === "object" && "message" in err) return String((err as { message: unknown }).message);
  return String(err);
}
