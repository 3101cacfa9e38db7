// A short payee name from a bank's description of a transaction.

const ATM = /^atm\s*(wdl|cash|withdrawal)/i;
const TRANSFER_LEAD = /^(?:to|by)\s+transfer-?\s*(?:inb\s*)?/i;
const UPI = /^UPI[-/]([^-/@]{2,40}?)[-/]/i;
// "UPI/DR/<reference>/<name>/…": the direction and the reference come before the name, which
// would otherwise make every such payee "DR".
const MARKED_UPI = /^UPI[-/](?:DR|CR)[-/]\d+[-/]([^-/@]{2,40}?)[-/]/i;
const BANK_TRANSFER = /^(?:IMPS|NEFT|RTGS)[-/][^-/]*[-/]([A-Za-z][^-/]{1,40}?)[-/]/i;
const NAMED =
  /\b(?:sent to|paid to|received from|transfer(?:red)? to|from)\s*:?\s*([A-Za-z][A-Za-z .&'-]{1,40}?)(?=\s+(?:vpa|upi|a\/c|on|via|ref|transaction)\b|$|[,;|])/i;
const NAME_END = /\s{2,}| - |\(Ref/i;

const tidy = (text: string) => text.replace(/\s+/g, " ").trim();

export function receiverName(description: string): string {
  if (ATM.test(description)) return "ATM withdrawal";
  const e = description.replace(TRANSFER_LEAD, "").trim() || description;
  const upi = MARKED_UPI.exec(e) ?? UPI.exec(e);
  if (upi && !/^\d+$/.test(upi[1]!)) return tidy(upi[1]!);
  const transfer = BANK_TRANSFER.exec(e);
  if (transfer) return tidy(transfer[1]!);
  const named = NAMED.exec(e);
  if (named) return tidy(named[1]!);
  const end = NAME_END.exec(e);
  const head = tidy(end ? e.slice(0, end.index) : e)
    .slice(0, 40)
    .trim();
  return head === "" ? "Unknown" : head;
}
