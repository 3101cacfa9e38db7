import { describe, expect, it } from "vitest";
import { deleteQuestion, importBanner, listEntries, listLines, selectedGroups } from "./listing";
import { expense, rowsOf } from "./testRows";

const rows = rowsOf(
  expense("2025-06-09", "Taxi to airport", 900, { groups: ["Goa"] }),
  expense("2025-06-08", "Milk", 60),
  expense("2025-06-07", "Hotel", 8000, { groups: ["Goa", "Family"] }),
  expense("2025-06-06", "Sweets", 400, { groups: ["Family"] }),
  expense("2025-06-05", "Flights", 12000, { groups: ["goa"] }),
);

const shape = (entries: ReturnType<typeof listEntries>) =>
  entries.map((e) => (e.kind === "expense" ? e.row.description : `${e.name} ${e.date} ×${e.rows.length} ${e.total}`));

describe("listEntries", () => {
  it("folds expenses by their first group at the place of the group's newest one", () => {
    // Ids, not letter case, tell groups apart: "goa" is the same group as "Goa".
    expect(shape(listEntries(rows, true))).toEqual(["Goa 2025-06-09 ×3 20900", "Milk", "Family 2025-06-06 ×1 400"]);
  });

  it("lists every expense on its own when the list shows one group", () => {
    expect(shape(listEntries(rows, false))).toEqual(["Taxi to airport", "Milk", "Hotel", "Sweets", "Flights"]);
  });
});

describe("listLines", () => {
  const entries = listEntries(rows, true);
  const drawn = (shown: number, expanded: string[]) =>
    listLines(entries, shown, new Set(expanded)).map((l) =>
      l.kind === "group"
        ? `${l.entry.name}${l.expanded ? " open" : ""}`
        : `${l.inGroup ? "  " : ""}${l.row.description}`,
    );

  it.each<[number, string[], string[]]>([
    [3, [], ["Goa", "Milk", "Family"]],
    [3, ["id-goa"], ["Goa open", "  Taxi to airport", "  Hotel", "  Flights", "Milk", "Family"]],
    // Paging counts entries: an open group's payments ride along with it.
    [1, ["id-goa"], ["Goa open", "  Taxi to airport", "  Hotel", "  Flights"]],
  ])("the first %d entries with %j open", (shown, expanded, expected) => {
    expect(drawn(shown, expanded)).toEqual(expected);
  });
});

describe("selectedGroups", () => {
  it.each<[string[], string[]]>([
    [["2025-06-08-Milk"], []],
    [["2025-06-09-Taxi to airport", "2025-06-05-Flights"], ["Goa"]],
    [
      ["2025-06-07-Hotel", "2025-06-06-Sweets"],
      ["Goa", "Family"],
    ],
  ])("%j", (ids, expected) => {
    expect(selectedGroups(rows, new Set(ids))).toEqual(expected);
  });
});

describe("texts", () => {
  it.each<[number, string]>([
    [1, "Delete 1 expense totalling ₹500?"],
    [3, "Delete 3 expenses totalling ₹500?"],
  ])("delete question for %d", (count, text) => {
    expect(deleteQuestion(count, "₹500")).toBe(text);
  });

  it.each<[number, number, string]>([
    [1, 0, "Imported 1 expense."],
    [12, 1, "Imported 12 expenses; 1 already recorded was skipped."],
    [0, 4, "Imported 0 expenses; 4 already recorded were skipped."],
  ])("import banner for %d created, %d skipped", (created, skipped, text) => {
    expect(importBanner(created, skipped)).toBe(text);
  });
});
