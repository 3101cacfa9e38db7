// The vault's rows and what the screen decides about them: masked numbers, renewals, filters,
// search and order. Pure, so the rules are tested without a page.
import type { Doc, Shelf } from "../../core/vault";
import { dayDistance, fileNameOf } from "../../format";

export const RENEWAL_DAYS = 60;

export interface DocRow {
  id: string;
  folderId: string;
  folder: string;
  groupIds: string[];
  groups: string[];
  title: string;
  reference: string;
  added: string;
  created: string;
  expires: string;
  filePath: string;
  fileName: string;
}

export interface ShelfRow {
  id: string;
  name: string;
  since: string;
}

const day = (text: string) => text.slice(0, 10);

export function docRow(doc: Doc): DocRow {
  return {
    id: doc.id,
    folderId: doc.folderId,
    folder: doc.folder,
    groupIds: doc.groupIds ?? [],
    groups: doc.groups ?? [],
    title: doc.title,
    reference: doc.reference,
    added: day(doc.added ?? ""),
    created: day(doc.created ?? ""),
    expires: day(doc.expires ?? ""),
    filePath: doc.filePath ?? "",
    fileName: fileNameOf(doc.filePath ?? ""),
  };
}

export function shelfRow(shelf: Shelf): ShelfRow {
  return { id: shelf.id, name: shelf.name, since: day(shelf.lastUpdated || shelf.createdAt) };
}

/** "•••• " and the last four letters or digits; "—" for no number. */
export function maskedNumber(reference: string): string {
  const plain = reference.replace(/[^\p{L}\p{N}]/gu, "");
  if (plain === "") return "—";
  return `•••• ${Array.from(plain).slice(-4).join("")}`;
}

/** Whole days from today to the expiry; NaN without one. */
export function daysToExpiry(row: Pick<DocRow, "expires">, today: Date): number {
  return row.expires === "" ? Number.NaN : dayDistance(row.expires, today);
}

export function needsRenewal(row: Pick<DocRow, "expires">, today: Date): boolean {
  return daysToExpiry(row, today) <= RENEWAL_DAYS;
}

export interface VaultFilters {
  renewal: boolean;
  folder: string;
  group: string;
}

export const NO_FILTERS: VaultFilters = { renewal: false, folder: "", group: "" };

export function filtered(filters: VaultFilters): boolean {
  return filters.renewal || filters.folder !== "" || filters.group !== "";
}

function searchText(row: DocRow): string {
  return [row.title, row.folder, row.groups.join(" "), row.fileName].join(" ").toLowerCase();
}

// Newest creation date first, undated last; then the soonest expiry, undated last.
function byCreatedThenExpiry(a: DocRow, b: DocRow): number {
  if (a.created !== b.created) {
    if (a.created === "") return 1;
    if (b.created === "") return -1;
    return a.created < b.created ? 1 : -1;
  }
  if (a.expires !== b.expires) {
    if (a.expires === "") return 1;
    if (b.expires === "") return -1;
    return a.expires < b.expires ? -1 : 1;
  }
  return 0;
}

export function visibleDocs(rows: readonly DocRow[], filters: VaultFilters, search: string, today: Date): DocRow[] {
  const needle = search.trim().toLowerCase();
  return rows
    .filter(
      (row) =>
        (!filters.renewal || needsRenewal(row, today)) &&
        (filters.folder === "" || row.folder === filters.folder) &&
        (filters.group === "" || row.groups.includes(filters.group)) &&
        (needle === "" || searchText(row).includes(needle)),
    )
    .sort(byCreatedThenExpiry);
}

/** The list panel's title: the active filters, or "All documents". */
export function listTitle(filters: VaultFilters): string {
  const parts: string[] = [];
  if (filters.renewal) parts.push("Needs renewal");
  if (filters.folder) parts.push(`Folder: ${filters.folder}`);
  if (filters.group) parts.push(`Group: ${filters.group}`);
  return parts.length ? parts.join(" · ") : "All documents";
}

export function emptyText(filters: VaultFilters, search: string): string {
  if (search.trim() !== "") return "No documents match your search.";
  if (filtered(filters)) return "No documents match these filters.";
  return "No documents here yet.";
}

/** A new shelf name: not blank and not one already used, whatever its letter case. */
export function shelfNameProblem(name: string, existing: readonly ShelfRow[]): string {
  const trimmed = name.trim();
  if (trimmed === "") return "";
  const lower = trimmed.toLowerCase();
  return existing.some((shelf) => shelf.name.toLowerCase() === lower) ? "That name is already used." : "";
}

export function canCreateShelf(name: string, existing: readonly ShelfRow[]): boolean {
  return name.trim() !== "" && shelfNameProblem(name, existing) === "";
}

/** The groups "Remove from group" offers: the group filter, else every group of the chosen documents. */
export function removalGroups(selected: readonly DocRow[], groupFilter: string): string[] {
  if (groupFilter) return [groupFilter];
  const names: string[] = [];
  for (const row of selected) for (const name of row.groups) if (!names.includes(name)) names.push(name);
  return names;
}

export interface DocDraft {
  title: string;
  folder: string;
  reference: string;
  created: string;
  expires: string;
  groups: string[];
  file: File | null;
}

export const DATES_OUT_OF_ORDER = "“Valid until” is before the creation date.";

export function draftDateProblem(draft: Pick<DocDraft, "created" | "expires">): string {
  return draft.created && draft.expires && draft.created > draft.expires ? DATES_OUT_OF_ORDER : "";
}

/** A new document needs its file; an edit may keep the one it has. */
export function canSaveDraft(draft: DocDraft, editing: boolean): boolean {
  return (
    draft.title.trim() !== "" &&
    draft.folder !== "" &&
    draftDateProblem(draft) === "" &&
    (editing || draft.file !== null)
  );
}
