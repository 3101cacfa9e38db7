// Saved PDF passwords and taught document formats of preview mode, kept in memory with the
// same refusals the core gives, so the settings panels can be tried end to end. The
// passwords themselves are never kept: the panels never read them back.
import type { DocFormat, PdfPassword } from "../core/types";
import type { SampleHandlers } from "./types";

const stamp = (daysAgo: number) => new Date(Date.now() - daysAgo * 86_400_000).toISOString();

const passwordsByProfile = new Map<string, PdfPassword[]>();

function passwordsOf(profile: string): PdfPassword[] {
  let list = passwordsByProfile.get(profile);
  if (!list) {
    list = [
      { id: "sample-pdf-1", label: "Bank statements", createdAt: stamp(120), lastUsedAt: stamp(3) },
      { id: "sample-pdf-2", label: "Credit card", createdAt: stamp(40), lastUsedAt: "" },
    ];
    passwordsByProfile.set(profile, list);
  }
  return list;
}

// Most recently used first, never used after every used one, ties by newest saving.
const byUse = (a: PdfPassword, b: PdfPassword) =>
  b.lastUsedAt.localeCompare(a.lastUsedAt) || b.createdAt.localeCompare(a.createdAt);

const sampleSpec = (target: string, accepts: "pdf" | "sheet", phrase: string) =>
  JSON.stringify({ version: 1, target, accepts, detect: { phrases: [phrase] }, fields: {} });

let formats: DocFormat[] = [
  {
    id: "sample-format-1",
    name: "Co-op bank passbook",
    target: "account_statement",
    spec: sampleSpec("account_statement", "pdf", "Co-operative Bank"),
    createdAt: stamp(60),
    updatedAt: stamp(12),
  },
  {
    id: "sample-format-2",
    name: "Household sheet",
    target: "expense",
    spec: sampleSpec("expense", "sheet", "Household"),
    createdAt: stamp(30),
    updatedAt: stamp(30),
  },
];

const byKindAndName = (a: DocFormat, b: DocFormat) =>
  a.target.localeCompare(b.target) || a.name.toLowerCase().localeCompare(b.name.toLowerCase());

function checkedDefinition(spec: string): void {
  let value: unknown;
  try {
    value = JSON.parse(spec);
  } catch {
    value = undefined;
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) {
    throw new Error("the format's definition is not valid JSON");
  }
}

export const settingsSamples: SampleHandlers = {
  ListPdfPasswords: (profile: string) => [...passwordsOf(profile)].sort(byUse),
  SavePdfPassword: (profile: string, label: string, password: string) => {
    const name = label.trim();
    if (name === "") throw new Error("a name for the password is required");
    if (password === "") throw new Error("the password is empty");
    const list = passwordsOf(profile);
    if (list.some((entry) => entry.label.toLowerCase() === name.toLowerCase())) {
      throw new Error("a saved password with that name already exists");
    }
    const saved: PdfPassword = { id: crypto.randomUUID(), label: name, createdAt: stamp(0), lastUsedAt: "" };
    list.push(saved);
    return saved;
  },
  DeletePdfPassword: (profile: string, id: string) => {
    const list = passwordsOf(profile);
    const at = list.findIndex((entry) => entry.id === id);
    if (at < 0) throw new Error("saved password not found");
    list.splice(at, 1);
  },

  ListDocFormats: () => [...formats].sort(byKindAndName),
  SaveDocFormat: (format: DocFormat) => {
    const name = format.name.trim();
    const target = format.target.trim();
    if (name === "") throw new Error("a name for the format is required");
    if (!/^[a-z][a-z0-9_]{0,40}$/.test(target)) throw new Error("unknown kind of document for the format");
    checkedDefinition(format.spec);
    const existing = formats.find((stored) => stored.id === format.id);
    if (existing && existing.target !== target) {
      throw new Error("a saved format can't change the kind of document it reads");
    }
    const clash = formats.some(
      (stored) =>
        stored.id !== existing?.id && stored.target === target && stored.name.toLowerCase() === name.toLowerCase(),
    );
    if (clash) throw new Error("a format with that name already exists for this kind of document");
    const now = stamp(0);
    const saved: DocFormat = {
      id: existing?.id ?? crypto.randomUUID(),
      name,
      target,
      spec: format.spec,
      createdAt: existing?.createdAt ?? now,
      updatedAt: now,
    };
    formats = [...formats.filter((stored) => stored.id !== saved.id), saved];
    return saved;
  },
  DeleteDocFormat: (id: string) => {
    if (!formats.some((stored) => stored.id === id)) throw new Error("format not found");
    formats = formats.filter((stored) => stored.id !== id);
  },
};
