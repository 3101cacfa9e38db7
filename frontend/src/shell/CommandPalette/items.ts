// What the command palette can offer: the fixed quick actions, a switch to each other profile,
// and one item per search hit from the core. Items are plain data; the palette maps the icon
// key to a picture and the action to a call on the root.
import type { SearchHit } from "../../core/dashboard";
import { formatMoney, longDate } from "../../format";

export const GROUP_ORDER = [
  "Add & import",
  "Profiles",
  "Accounts",
  "Transactions",
  "Expenses",
  "Investments",
  "Income",
  "Documents",
] as const;

export type PaletteGroup = (typeof GROUP_ORDER)[number];

export type PaletteIcon =
  | "expense"
  | "import"
  | "group"
  | "transaction"
  | "statement"
  | "account"
  | "card"
  | "income"
  | "stream"
  | "investment"
  | "rule"
  | "document"
  | "folder"
  | "profile";

export type PaletteAction =
  { kind: "quick"; id: string } | { kind: "profile"; name: string } | { kind: "navigate"; tab: string };

export interface PaletteItem {
  /** Unique among everything the palette shows at once. */
  id: string;
  group: PaletteGroup;
  label: string;
  hint?: string;
  /** An amount, already formatted. */
  meta?: string;
  icon: PaletteIcon;
  keywords?: string;
  action: PaletteAction;
}

// Every quick action answers to the usual verbs, so "new", "create" or "add" lists them all.
const QUICK_VERBS = "new create add ";

const quick = (id: string, label: string, hint: string, icon: PaletteIcon, extra: string): PaletteItem => ({
  id: `quick:${id}`,
  group: "Add & import",
  label,
  hint,
  icon,
  keywords: QUICK_VERBS + extra,
  action: { kind: "quick", id },
});

export const QUICK_ACTIONS: readonly PaletteItem[] = [
  quick("expense:add", "Add expense", "Expense · record a spend", "expense", "spend purchase payment"),
  quick("expense:import", "Import expenses", "Expense · CSV or Excel", "import", "upload csv xlsx expenses"),
  quick("expense:group", "New expense group", "Expense · e.g. a trip or a project", "group", "group"),
  quick(
    "account:transaction",
    "Add transaction",
    "Account · debit or credit",
    "transaction",
    "account bank debit credit",
  ),
  quick(
    "account:import",
    "Import bank statement",
    "Account · PDF, Excel or CSV statement",
    "import",
    "upload pdf csv xlsx bank card statement",
  ),
  quick(
    "account:statement",
    "Add statement",
    "Account · bank or card statement",
    "statement",
    "account bank credit card bill upload",
  ),
  quick("account:add", "Add account", "Account · bank account or credit card", "account", "bank credit card"),
  quick(
    "income:entry",
    "Add income entry",
    "Income · salary, payslip, other income",
    "income",
    "salary payslip earning",
  ),
  quick("income:stream", "Add income stream", "Income · employer or other source", "stream", "salary source employer"),
  quick(
    "investment:import",
    "Import investments",
    "Investment · FD, mutual fund, stock and more",
    "investment",
    "investment invest fd mutual fund stock sip",
  ),
  quick("mapper:rule", "New mapping rule", "Mapper · sort lines into a category", "rule", "rule mapper category tag"),
  quick("vault:add", "Add document to vault", "Vault · ID, policy or certificate", "document", "upload file document"),
  quick("vault:folder", "New vault folder", "Vault", "folder", "folder document"),
  quick("vault:group", "New vault group", "Vault", "group", "group document"),
  quick(
    "taxes:document",
    "Add tax document",
    "Taxes · Form 16, AIS, challan or return",
    "document",
    "tax form16 ais tis challan itr upload",
  ),
];

/** "Switch to …" for every profile but the current one. */
export function profileItems(profileNames: readonly string[], current: string): PaletteItem[] {
  return profileNames
    .filter((name) => name !== current)
    .map((name) => ({
      id: `profile:${name}`,
      group: "Profiles",
      label: `Switch to ${name}`,
      icon: "profile",
      keywords: "profile user",
      action: { kind: "profile", name },
    }));
}

const HIT_GROUPS: Record<string, PaletteGroup> = {
  account: "Accounts",
  credit_card: "Accounts",
  transaction: "Transactions",
  expense: "Expenses",
  investment: "Investments",
  income: "Income",
  vault: "Documents",
};

const HIT_ICONS: Record<string, PaletteIcon> = {
  account: "account",
  credit_card: "card",
  transaction: "transaction",
  expense: "expense",
  investment: "investment",
  income: "stream",
  vault: "document",
};

const SEPARATOR = " · ";

/**
 * A hit's second line. A dated hit shows its date: for a document that is when it expires; for
 * the rest it goes right after the first part of the subtitle (an expense's category), where
 * the eye looks for it.
 */
export function hitHint(hit: Pick<SearchHit, "kind" | "subtitle" | "date">): string {
  if (hit.date === "") return hit.subtitle;
  const date = longDate(hit.date);
  if (hit.kind === "vault") return hit.subtitle === "" ? `Expires ${date}` : `${hit.subtitle} · expires ${date}`;
  const parts = hit.subtitle === "" ? [] : hit.subtitle.split(SEPARATOR);
  parts.splice(Math.min(1, parts.length), 0, date);
  return parts.join(SEPARATOR);
}

export function hitItems(hits: readonly SearchHit[], currency: string): PaletteItem[] {
  return hits.map((hit) => {
    const item: PaletteItem = {
      id: `hit:${hit.kind}:${hit.id}`,
      group: HIT_GROUPS[hit.kind] ?? "Documents",
      label: hit.title,
      icon: HIT_ICONS[hit.kind] ?? "document",
      action: { kind: "navigate", tab: hit.tab },
    };
    const hint = hitHint(hit);
    if (hint !== "") item.hint = hint;
    if (hit.amount !== undefined) item.meta = formatMoney(hit.amount, currency);
    return item;
  });
}
