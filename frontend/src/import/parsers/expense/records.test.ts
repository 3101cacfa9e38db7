import { describe, expect, it } from "vitest";
import { readExpenseRecords } from "./records";
import { CASH_ACCOUNT } from "./types";

const NOT_WELL_FORMED = { rows: [], problems: ["Could not read the file. The XML is not well formed."], notes: [] };

describe("readExpenseRecords", () => {
  it.each([
    [
      "a list",
      `[{"Date": "2024-03-01", "Paid For": " Tea ", "Amount (₹)": 20, "Groups": ["a", "b"], "Category": null}]`,
    ],
    [
      "an object with an expenses list",
      `\uFEFF{"app": "x", "expenses": [{"date": "2024-03-01", "description": "Tea", "amount": "20", "group": "a;b"}]}`,
    ],
  ])("reads JSON given as %s", (_, text) => {
    expect(readExpenseRecords("backup.json", text, [])).toEqual({
      rows: [
        {
          entry: 1,
          label: "Entry 1",
          date: "2024-03-01",
          description: "Tea",
          amount: 20,
          category: "misc",
          account: "",
          accountGiven: "",
          type: "upi",
          typeGiven: false,
          groups: ["a", "b"],
        },
      ],
      problems: [],
      notes: [],
    });
  });

  it.each([
    ["an object without an expenses list", `{"items": []}`],
    ["expenses that are not a list", `{"expenses": {"date": "2024-03-01"}}`],
    ["a lone value", `"expenses"`],
    ["null", "null"],
  ])("refuses JSON holding %s", (_, text) => {
    expect(readExpenseRecords("x.json", text, [])).toEqual({
      rows: [],
      problems: ['Could not read the file. Expected a list, or an object with an "expenses" list.'],
      notes: [],
    });
  });

  it("passes on the JSON reader's message for broken JSON", () => {
    const result = readExpenseRecords("x.json", `[{"date": ]`, []);
    expect(result.rows).toEqual([]);
    expect(result.problems).toHaveLength(1);
    expect(result.problems[0]).toMatch(/^Could not read the file\. \S/);
    expect(result.problems[0]).not.toContain("Expected a list");
  });

  it("lists elements that are not records as unreadable, and an empty list as no entries", () => {
    expect(
      readExpenseRecords("x.json", `[42, {"date": "2024-03-01", "note": "Tea", "spent": 5}]`, []).problems,
    ).toEqual(["Entry 1: unreadable date"]);
    expect(readExpenseRecords("x.json", "[]", []).problems).toEqual(["No entries found in this file."]);
  });

  it("reads every <expense> element from its attributes and children, joining repeated names", () => {
    const xml = `<export><expense Date="01/03/2024" amount="₹ 1,200"><Description><![CDATA[Shoes & socks]]></Description>
        <group>Trip</group><group> Goa </group><account>cash</account></expense>
      <month><expense date="2024-03-02"><kind>income</kind></expense></month>
      <expenses/></export>`;
    expect(readExpenseRecords("x.xml", xml, [CASH_ACCOUNT])).toEqual({
      rows: [
        {
          entry: 1,
          label: "Entry 1",
          date: "2024-03-01",
          description: "Shoes & socks",
          amount: 1200,
          category: "misc",
          account: "cash",
          accountGiven: "",
          type: "cash",
          typeGiven: true,
          groups: ["Trip", "Goa"],
        },
      ],
      problems: [],
      notes: ["1 income entry was left out; only expenses are imported."],
    });
  });

  it.each([
    [
      "a billion laughs",
      `<!DOCTYPE l [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]><expenses><expense><description>&c;</description></expense></expenses>`,
    ],
    [
      "an external entity",
      `<?xml version="1.0"?><!DOCTYPE e [<!ENTITY x SYSTEM "http://example.com/leak">]><expenses><expense date="&x;"/></expenses>`,
    ],
    ["mis-nested tags", "<expenses><expense><date>2024-03-01</expense></date></expenses>"],
  ])("refuses XML with %s", (_, xml) => {
    expect(readExpenseRecords("x.xml", xml, [])).toEqual(NOT_WELL_FORMED);
  });

  it("tells XML from JSON by the name, else by the first character", () => {
    const xml = `<expenses><expense date="2024-03-01" description="Tea" amount="5"/></expenses>`;
    expect(readExpenseRecords("export.txt", xml, []).rows).toHaveLength(1);
    expect(readExpenseRecords("export.json", xml, []).problems[0]).toMatch(/^Could not read the file\./);
  });
});
