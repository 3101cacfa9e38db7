import { describe, expect, it } from "vitest";
import { coverageNotes, type CoveredPeriod } from "./coverage";

const april: CoveredPeriod = { startDate: "2025-04-01", endDate: "2025-04-30", closingBalance: 12500 };
const june: CoveredPeriod = { startDate: "2025-06-01", endDate: "2025-06-30" };

describe("a statement among the account's earlier ones", () => {
  it.each<[string, { startDate?: string; endDate?: string; openingBalance?: number }, CoveredPeriod[], string[]]>([
    [
      "follows on exactly",
      { startDate: "2025-05-01", endDate: "2025-05-31", openingBalance: 12500 },
      [april, june],
      [],
    ],
    ["no earlier statements", { startDate: "2025-05-01", endDate: "2025-05-31" }, [], []],
    ["period unknown", { endDate: "2025-05-31" }, [april], []],
    [
      "overlaps one",
      { startDate: "2025-04-16", endDate: "2025-05-15" },
      [april],
      ["This statement overlaps the one for 1 Apr 2025 to 30 Apr 2025."],
    ],
    [
      "overlaps two, gaps not counted then",
      { startDate: "2025-04-20", endDate: "2025-06-05" },
      [june, april],
      [
        "This statement overlaps the one for 1 Apr 2025 to 30 Apr 2025.",
        "This statement overlaps the one for 1 Jun 2025 to 30 Jun 2025.",
      ],
    ],
    [
      "a gap before",
      { startDate: "2025-05-06", endDate: "2025-05-31" },
      [april],
      ["No statement covers 1 May 2025 to 5 May 2025."],
    ],
    [
      "a gap after",
      { startDate: "2025-05-01", endDate: "2025-05-20" },
      [june],
      ["No statement covers 21 May 2025 to 31 May 2025."],
    ],
    [
      "an opening balance that does not carry on",
      { startDate: "2025-05-01", endDate: "2025-05-31", openingBalance: 12000.5 },
      [april],
      ["Opening balance ₹12,000.50 differs from the closing balance ₹12,500.00 of the statement ending 30 Apr 2025."],
    ],
    [
      "a differing opening after a gap says only the gap",
      { startDate: "2025-05-03", endDate: "2025-05-31", openingBalance: 1 },
      [april],
      ["No statement covers 1 May 2025 to 2 May 2025."],
    ],
    [
      "an earlier statement of months only is left out",
      { startDate: "2025-05-01", endDate: "2025-05-31" },
      [{ startDate: "2025-04", endDate: "2025-04" }],
      [],
    ],
  ])("%s", (_name, statement, earlier, notes) => {
    expect(coverageNotes(statement, earlier, "INR")).toEqual(notes);
  });
});
