// Which bank a statement comes from: its IFSC code when one is printed, else the bank name it
// mentions most.

const BANK_BY_IFSC: Readonly<Record<string, string>> = {
  SBIN: "State Bank of India",
  HDFC: "HDFC Bank",
  ICIC: "ICICI Bank",
  UTIB: "Axis Bank",
  PUNB: "Punjab National Bank",
  BARB: "Bank of Baroda",
  KKBK: "Kotak Mahindra Bank",
  CNRB: "Canara Bank",
  UBIN: "Union Bank of India",
  IBKL: "IDBI Bank",
  YESB: "Yes Bank",
  INDB: "IndusInd Bank",
  PYTM: "Paytm Payments Bank",
  IDFB: "IDFC First Bank",
  FDRL: "Federal Bank",
  AUBL: "AU Small Finance Bank",
  BKID: "Bank of India",
  MAHB: "Bank of Maharashtra",
  IOBA: "Indian Overseas Bank",
  IDIB: "Indian Bank",
  UCBA: "UCO Bank",
  CBIN: "Central Bank of India",
  PSIB: "Punjab & Sind Bank",
  RATN: "RBL Bank",
};

const BANK_BY_NAME: readonly [string, string][] = [
  [String.raw`\bstate bank of india\b|\bsbi card\b`, "State Bank of India"],
  [String.raw`\bhdfc bank\b`, "HDFC Bank"],
  [String.raw`\bicici bank\b`, "ICICI Bank"],
  [String.raw`\baxis bank\b`, "Axis Bank"],
  [String.raw`\bpunjab national bank\b`, "Punjab National Bank"],
  [String.raw`\bbank of baroda\b`, "Bank of Baroda"],
  [String.raw`\bkotak\b`, "Kotak Mahindra Bank"],
  [String.raw`\bcanara bank\b`, "Canara Bank"],
  [String.raw`\bunion bank of india\b`, "Union Bank of India"],
  [String.raw`\bidbi bank\b`, "IDBI Bank"],
  [String.raw`\byes bank\b`, "Yes Bank"],
  [String.raw`\bindusind\b`, "IndusInd Bank"],
  [String.raw`\bpaytm payments bank\b|\bppbl\b|paytm\.bank`, "Paytm Payments Bank"],
  [String.raw`\bidfc first\b`, "IDFC First Bank"],
  [String.raw`\bfederal bank\b`, "Federal Bank"],
  [String.raw`\bamerican express\b`, "American Express"],
  // The other banks of the IFSC table, for statements (cards above all) that print no IFSC code.
  [String.raw`\brbl bank\b|\bratnakar bank\b`, "RBL Bank"],
  [String.raw`\bau small finance bank\b`, "AU Small Finance Bank"],
  [String.raw`\bcentral bank of india\b`, "Central Bank of India"],
  [String.raw`(?<!(?:state|union|central)\s+)\bbank of india\b`, "Bank of India"],
  [String.raw`\bbank of maharashtra\b`, "Bank of Maharashtra"],
  [String.raw`\bindian overseas bank\b`, "Indian Overseas Bank"],
  [String.raw`\bindian bank\b`, "Indian Bank"],
  [String.raw`\buco bank\b`, "UCO Bank"],
  [String.raw`\bpunjab (?:&|and) sind bank\b`, "Punjab & Sind Bank"],
];

const LABELLED_IFSC = /\bIFS(?:C)?(?:\s*code)?\s*[:.-]?\s*([A-Z]{4})0[A-Z0-9]{6}\b/i;
const BARE_IFSC = /\b([A-Z]{4})0[A-Z0-9]{6}\b/;

/** The bank named in the text, by IFSC prefix first, else by the most frequent bank name. */
export function bankFromText(text: string): string | undefined {
  const ifsc = LABELLED_IFSC.exec(text) ?? BARE_IFSC.exec(text);
  const byCode = ifsc ? BANK_BY_IFSC[ifsc[1]!.toUpperCase()] : undefined;
  if (byCode) return byCode;
  let best: string | undefined;
  let bestCount = 0;
  for (const [pattern, bank] of BANK_BY_NAME) {
    const count = [...text.matchAll(new RegExp(pattern, "gi"))].length;
    if (count > bestCount) {
      best = bank;
      bestCount = count;
    }
  }
  return best;
}

/** The canonical name of the first bank pattern the name matches, else the name as given. */
export function canonicalBankName(name: string): string | undefined {
  const trimmed = name.trim();
  if (trimmed === "") return undefined;
  const known = BANK_BY_NAME.find(([pattern]) => new RegExp(pattern, "i").test(trimmed));
  return known ? known[1] : trimmed;
}

// A letterhead: a text item that is a bank's name and nothing else, "Ltd." and all.
const LETTERHEAD = /^(?:the\s+)?((?:[A-Za-z][A-Za-z.&'-]*\s+){0,6}bank)(?:\s*,?\s*(?:ltd|limited)\.?)?$/i;
const nameKey = (name: string) =>
  name
    .toLowerCase()
    .replace(/[^a-z&]+/g, " ")
    .trim();
const KNOWN_BY_KEY = new Map<string, string>([
  ...Object.values(BANK_BY_IFSC).map((bank): [string, string] => [nameKey(bank), bank]),
  ...BANK_BY_NAME.map(([, bank]): [string, string] => [nameKey(bank), bank]),
  ["kotak bank", "Kotak Mahindra Bank"],
  ["sbi", "State Bank of India"],
  ["paytm bank", "Paytm Payments Bank"],
]);

/** A known bank's name, also after a logo word that repeats part of it ("kotak Kotak Mahindra Bank"). */
function knownByKey(key: string): string | undefined {
  const exact = KNOWN_BY_KEY.get(key);
  if (exact) return exact;
  const words = key.split(" ");
  for (let i = 1; i < words.length; i++) {
    const known = KNOWN_BY_KEY.get(words.slice(i).join(" "));
    if (known && words.slice(0, i).every((word) => words.slice(i).includes(word))) return known;
  }
  return undefined;
}

function titled(name: string): string {
  if (name !== name.toUpperCase()) return name;
  return name
    .toLowerCase()
    .replace(/(^|\s)([a-z])/g, (_all, space: string, letter: string) => `${space}${letter.toUpperCase()}`);
}

/**
 * The bank whose name heads the first page, as printed: it names the statement's bank before any
 * IFSC code does, since co-operative banks carry their sponsor bank's prefix, and many banks are
 * in no table here. Known names come back in their usual form.
 */
export function letterheadBank(page1: readonly { cells: readonly { text: string }[] }[]): string | undefined {
  for (const line of page1.slice(0, 8)) {
    for (const cell of line.cells) {
      const match = LETTERHEAD.exec(cell.text.trim());
      if (!match || match[1]!.length > 60) continue;
      const name = match[1]!.replace(/\s+/g, " ");
      const key = nameKey(name);
      if (key === "bank" || /\b(?:statement|account|branch|your|dear)\b/.test(key)) continue;
      return knownByKey(key) ?? titled(name);
    }
  }
  return undefined;
}
