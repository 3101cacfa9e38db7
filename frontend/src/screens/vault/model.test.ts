import { describe, expect, it } from "vitest";
import type { Doc } from "../../core/vault";
import {
  canSaveDraft,
  type DocDraft,
  docRow,
  emptyText,
  listTitle,
  maskedNumber,
  needsRenewal,
  NO_FILTERS,
  removalGroups,
  shelfNameProblem,
  shelfRow,
  visibleDocs,
} from "./model";

const today = new Date(2026, 11, 18);

function doc(over: Partial<Doc>): Doc {
  return {
    id: "d",
    folderId: "f",
    folder: "Insurance",
    groupIds: [],
    groups: [],
    title: "Policy",
    reference: "",
    added: "2026-01-01",
    created: "",
    expires: "",
    filePath: "",
    ...over,
  };
}

describe("masked numbers", () => {
  it.each([
    ["AB-12 34", "•••• 1234"],
    ["Z1234567", "•••• 4567"],
    ["ab", "•••• ab"],
    ["— / -", "—"],
    ["", "—"],
  ])("%s → %s", (reference, masked) => expect(maskedNumber(reference)).toBe(masked));
});

describe("renewal", () => {
  it.each([
    ["2027-02-16", true], // 60 days ahead
    ["2027-02-17", false], // 61 days
    ["2026-12-01", true], // already expired
    ["", false],
  ])("expiring %s needs renewal: %s", (expires, due) => expect(needsRenewal({ expires }, today)).toBe(due));
});

describe("the list", () => {
  const rows = [
    doc({
      id: "a",
      title: "Car insurance",
      created: "2025-04-01",
      expires: "2027-01-01",
      filePath: "u/vault/Insurance/car-policy.pdf",
    }),
    doc({
      id: "b",
      title: "Passport",
      folder: "Identity",
      created: "2025-04-01",
      expires: "2026-12-30",
      groups: ["Travel"],
    }),
    doc({ id: "c", title: "Sale deed", folder: "Property", created: "" }),
    doc({ id: "d", title: "PAN card", folder: "Identity", created: "2024-08-10T00:00:00Z", groups: ["Travel", "Tax"] }),
  ].map(docRow);

  it("orders by creation date, newest first, undated last, then by the soonest expiry", () => {
    expect(visibleDocs(rows, NO_FILTERS, "", today).map((r) => r.id)).toEqual(["b", "a", "d", "c"]);
  });

  it.each([
    [{ ...NO_FILTERS, renewal: true }, "", ["b", "a"]],
    [{ ...NO_FILTERS, folder: "Identity" }, "", ["b", "d"]],
    [{ ...NO_FILTERS, group: "Tax" }, "", ["d"]],
    [NO_FILTERS, "policy.pd", ["a"]], // part of a file name
    [NO_FILTERS, "  TRAVEL ", ["b", "d"]], // a group name, trimmed, any case
    [NO_FILTERS, "card identity", ["d"]], // one substring of title, folder, groups and file name joined
    [NO_FILTERS, "identity pan", []], // not words in any order
    [{ ...NO_FILTERS, folder: "Identity" }, "deed", []],
  ])("filters %o and search %s show %o", (filters, search, ids) => {
    expect(visibleDocs(rows, filters, search, today).map((r) => r.id)).toEqual(ids);
  });

  it("titles the panel by its filters and says why it is empty", () => {
    expect(listTitle(NO_FILTERS)).toBe("All documents");
    expect(listTitle({ renewal: true, folder: "Identity", group: "Travel" })).toBe(
      "Needs renewal · Folder: Identity · Group: Travel",
    );
    expect(emptyText(NO_FILTERS, " x ")).toBe("No documents match your search.");
    expect(emptyText({ ...NO_FILTERS, group: "Tax" }, "")).toBe("No documents match these filters.");
    expect(emptyText(NO_FILTERS, "  ")).toBe("No documents here yet.");
  });

  it("offers the group filter, else every group of the chosen documents, for removal", () => {
    expect(removalGroups([rows[1]!, rows[3]!], "")).toEqual(["Travel", "Tax"]);
    expect(removalGroups([rows[1]!, rows[3]!], "Tax")).toEqual(["Tax"]);
  });

  it("names a file by the last part of its path and cuts dates to the day", () => {
    const row = docRow(doc({ filePath: "u\\vault\\ID\\pan.jpg", created: "2024-08-10T00:00:00Z" }));
    expect(row.fileName).toBe("pan.jpg");
    expect(row.created).toBe("2024-08-10");
    expect(shelfRow({ id: "g", name: "Tax", createdAt: "2026-01-02T10:00:00Z", lastUpdated: "" }).since).toBe(
      "2026-01-02",
    );
  });
});

describe("dialogs", () => {
  it("refuses a shelf name already used in another case", () => {
    const shelves = [shelfRow({ id: "1", name: "Insurance", createdAt: "2026-01-01", lastUpdated: "" })];
    expect(shelfNameProblem("insurance ", shelves)).toBe("That name is already used.");
    expect(shelfNameProblem("Insurance 2", shelves)).toBe("");
  });

  const draft: DocDraft = {
    title: "Car",
    folder: "Insurance",
    reference: "",
    created: "",
    expires: "",
    groups: [],
    file: null,
  };
  const file = new File(["x"], "a.pdf");
  it.each([
    [draft, false, false], // a new document needs its file
    [draft, true, true], // an edit keeps the file it has
    [{ ...draft, file }, false, true],
    [{ ...draft, file, title: "  " }, false, false],
    [{ ...draft, file, folder: "" }, false, false],
    [{ ...draft, file, created: "2026-05-02", expires: "2026-05-01" }, false, false],
    [{ ...draft, file, created: "2026-05-01", expires: "2026-05-01" }, false, true],
  ])("%o (editing %s) can be saved: %s", (d, editing, ok) => expect(canSaveDraft(d, editing)).toBe(ok));
});
