import { describe, expect, it } from "vitest";
import { allDatesIn, findDateIn, parseDate } from "./dates";

describe("parseDate", () => {
  it.each([
    ["2024-03-15", "2024-03-15"],
    ["2024/3/5", "2024-03-05"],
    ["2024.03.15 10:30", "2024-03-15"],
    ["2024-03-15T10:20:00", "2024-03-15"],
    ["15/03/2024", "2024-03-15"],
    ["15/03/24", "2024-03-15"],
    ["5-3-24", "2024-03-05"],
    ["15 03 2024 09:00", "2024-03-15"],
    ["15-Mar-2024", "2024-03-15"],
    ["15Mar24", "2024-03-15"],
    ["1st January 2024", "2024-01-01"],
    ["1st Jan, 2024", "2024-01-01"],
    ["15 Mar, 2024", "2024-03-15"],
    ["02 Sept 2024 UPI", "2024-09-02"],
    ["Mar 15 2024", "2024-03-15"],
    ["March 15, 2024", "2024-03-15"],
    ["  29-02-2024  ", "2024-02-29"],
  ])("%s → %s", (text, expected) => {
    expect(parseDate(text)).toBe(expected);
  });

  it.each([
    ["03/15/2024", "month 15"],
    ["29-02-2023", "29 February of a common year"],
    ["31/04/2024", "31 April"],
    ["15 Foo 2024", "not a month word"],
    ["March 15, 2024 extra", "form D allows nothing after"],
    ["15/03/202", "three-digit year"],
    ["", "empty"],
    ["   ", "blank"],
    ["yesterday", "no date"],
  ])("%s gives nothing (%s)", (text) => {
    expect(parseDate(text)).toBeUndefined();
  });

  it("reads a date-time value as its UTC calendar date", () => {
    expect(parseDate(new Date(Date.UTC(2024, 2, 15, 23, 30)))).toBe("2024-03-15");
    expect(parseDate(new Date(Number.NaN))).toBeUndefined();
    expect(parseDate(null)).toBeUndefined();
  });
});

describe("findDateIn and allDatesIn", () => {
  it.each([
    ["Statement date 2024-03-31 for period", "2024-03-31"],
    ["Period: 01/03/2024 to 31/03/2024", "2024-03-01"],
    ["Issued on 5th March, 2024", "2024-03-05"],
    ["Printed March 15, 2024 at noon", "2024-03-15"],
    // The first numeric date found is no date, so the next form is tried…
    ["Ref 99/99/99 dated March 15, 2024", "2024-03-15"],
    // …but each form only at its first occurrence.
    ["Ref 99/99/99 and 15/03/2024", undefined],
    ["nothing here", undefined],
  ])("findDateIn(%s) → %s", (text, expected) => {
    expect(findDateIn(text)).toBe(expected);
  });

  it("lists every readable date in order, skipping impossible ones", () => {
    expect(allDatesIn("from 01/03/2024 (not 31/02/2024) to 2024-03-31, due 5-Apr-24")).toEqual([
      "2024-03-01",
      "2024-03-31",
      "2024-04-05",
    ]);
  });
});
