// The vault in preview mode: one household's folders, groups and papers, kept in memory so
// filing, grouping and moving can be tried. Files are not kept: the samples have none.
import type { Doc, Shelf } from "../core/vault";
import { toIsoDate } from "../format";
import type { SampleHandlers } from "./types";

function daysFromToday(days: number): string {
  const date = new Date();
  date.setHours(0, 0, 0, 0);
  date.setDate(date.getDate() + days);
  return toIsoDate(date);
}

const shelf = (id: string, name: string, createdAt: string): Shelf => ({ id, name, createdAt, lastUpdated: "" });

const folders: Shelf[] = [
  shelf("f-id", "Identity", "2024-04-02"),
  shelf("f-ins", "Insurance", "2024-04-02"),
  shelf("f-prop", "Property", "2024-06-19"),
  shelf("f-veh", "Vehicle", "2025-01-11"),
];
const groups: Shelf[] = [shelf("g-travel", "Travel", "2024-05-01"), shelf("g-tax", "Tax filing", "2024-07-15")];

function doc(id: string, folderId: string, title: string, extra: Partial<Doc>): Doc {
  return {
    id,
    folderId,
    folder: folders.find((f) => f.id === folderId)!.name,
    groupIds: [],
    groups: [],
    title,
    reference: "",
    added: "2025-04-01",
    created: "",
    expires: "",
    filePath: "",
    ...extra,
  };
}

const docs: Doc[] = [
  doc("d-passport", "f-id", "Passport – Asha", {
    reference: "Z 4412 8890",
    created: "2017-01-20",
    expires: daysFromToday(24),
    groupIds: ["g-travel"],
    filePath: "sample/vault/Identity/passport-asha.pdf",
  }),
  doc("d-pan", "f-id", "PAN card – Ravi", {
    reference: "ABCPR1234K",
    created: "2012-08-03",
    groupIds: ["g-tax"],
    filePath: "sample/vault/Identity/pan-ravi.jpg",
  }),
  doc("d-car", "f-veh", "Car insurance", {
    reference: "POL/3001/88231",
    created: daysFromToday(-330),
    expires: daysFromToday(35),
    filePath: "sample/vault/Vehicle/car-policy.pdf",
  }),
  doc("d-health", "f-ins", "Family health cover", {
    reference: "HLT-77120045",
    created: daysFromToday(-200),
    expires: daysFromToday(165),
    groupIds: ["g-tax"],
    filePath: "sample/vault/Insurance/health-cover.pdf",
  }),
  doc("d-deed", "f-prop", "Flat sale deed", { created: "2019-11-14", filePath: "sample/vault/Property/sale-deed.pdf" }),
  doc("d-puc", "f-veh", "Pollution certificate", {
    reference: "PUC 22 8891",
    created: daysFromToday(-190),
    expires: daysFromToday(-8),
  }),
];

function withNames(d: Doc): Doc {
  return {
    ...d,
    folder: folders.find((f) => f.id === d.folderId)?.name ?? "",
    groups: d.groupIds.map((id) => groups.find((g) => g.id === id)?.name ?? ""),
  };
}

let next = 1;
const newId = (lead: string) => `${lead}-sample-${next++}`;

function addShelf(list: Shelf[], name: string): Shelf {
  const trimmed = name.trim();
  if (trimmed === "") throw new Error("name is required");
  if (list.some((s) => s.name === trimmed)) throw new Error("name already in use");
  const made = shelf(newId("s"), trimmed, toIsoDate(new Date()));
  list.push(made);
  return made;
}

function docAt(id: string): Doc {
  const found = docs.find((d) => d.id === id);
  if (!found) throw new Error("vault doc not found");
  return found;
}

export const vaultSamples: SampleHandlers = {
  ListVaultDocs: () => docs.map(withNames),
  ListVaultFolders: () => folders,
  ListVaultGroups: () => groups,
  CreateVaultFolder: (_profile: string, name: string) => addShelf(folders, name),
  CreateVaultGroup: (_profile: string, name: string) => addShelf(groups, name),
  CreateVaultDoc: (_profile: string, d: Doc) => {
    const made = { ...d, id: newId("d"), added: d.added || toIsoDate(new Date()) };
    docs.unshift(made);
    return withNames(made);
  },
  UpdateVaultDoc: (_profile: string, d: Doc) => {
    Object.assign(docAt(d.id), d);
    return withNames(docAt(d.id));
  },
  DeleteVaultDoc: (_profile: string, id: string) => {
    docs.splice(docs.indexOf(docAt(id)), 1);
  },
  MoveVaultDocs: (_profile: string, ids: string[], folderId: string) => {
    for (const id of ids) docAt(id).folderId = folderId;
  },
  AddVaultDocsToGroup: (_profile: string, ids: string[], groupId: string) => {
    for (const id of ids) {
      const d = docAt(id);
      if (!d.groupIds.includes(groupId)) d.groupIds = [...d.groupIds, groupId];
    }
  },
  RemoveVaultDocsFromGroup: (_profile: string, ids: string[], groupId: string) => {
    for (const id of ids) docAt(id).groupIds = docAt(id).groupIds.filter((g) => g !== groupId);
  },
  SaveVaultAttachment: (_profile: string, folderName: string, fileName: string) =>
    `sample/vault/${folderName}/${fileName}`,
  ReadVaultAttachment: () => {
    throw new Error("sample documents have no files");
  },
  DeleteVaultAttachment: (_profile: string, id: string, path: string) => {
    const d = docAt(id);
    if (d.filePath === path) d.filePath = "";
    return withNames(d);
  },
};
