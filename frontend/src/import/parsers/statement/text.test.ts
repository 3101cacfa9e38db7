import { describe, expect, it } from "vitest";
import { datesIn, lastFourDigits, looksLikeMoney, moneyAmountIn, readLeadingDate, withoutLeadingTimes } from "./text";

describe("amounts inside statement text", () => {
  it.each([
    ["1,234", true],
    ["12.50", true],
    ["1,234.00Cr", true],
    ["500.00Dr", true],
    ["500.00 Dr", true],
    ["10,000.00(Cr)", true],
    ["1,234.00 D", true],
    ["+ Rs. 500.00", true],
    ["2024", false],
    ["15", false],
    ["500.00-", true],
    ["1,200.50+", true],
    ["12.345", false],
    ["1 000.00", false],
  ])("looksLikeMoney(%j) is %s", (text, expected) => {
    expect(looksLikeMoney(text)).toBe(expected);
  });

  it.each([
    ["Closing balance as on 30/04/2024: 12,345.67", 12345.67],
    ["Opening Balance Rs. 1,000.50 Cr", 1000.5],
    ["Total due ₹ 2,500.00 Dr", -2500],
    ["Balance on 01-04-2024", undefined],
    ["1,500 only", undefined],
    ["Closing Balance 1,200.00-", -1200],
    ["Balance 1,200.00 - 300.00", 1200],
  ])("moneyAmountIn(%j) is %s", (text, expected) => {
    expect(moneyAmountIn(text)).toBe(expected);
  });

  it.each([
    ["XXXX XXXX XXXX 1234", "1234"],
    ["50100XXXX6789", "6789"],
    ["4375-xxxx-xxxx-9012 (primary)", "9012"],
    ["No. 123", undefined],
  ])("lastFourDigits(%j) is %s", (text, expected) => {
    expect(lastFourDigits(text)).toBe(expected);
  });
});

describe("dates inside statement text", () => {
  it("finds every date of a period line, whatever its form", () => {
    expect(datesIn("Statement from 1st Apr, 2024 to 30-04-2024 (printed 2024-05-02, due May 20, 2024)")).toEqual([
      "2024-04-01",
      "2024-04-30",
      "2024-05-02",
      "2024-05-20",
    ]);
  });

  it.each([
    ["01/04/2024 UPI-SHOP", { date: "2024-04-01", rest: "UPI-SHOP" }],
    ["01-Apr-24 NEFT", { date: "2024-04-01", rest: "NEFT" }],
    ["2024-04-01", { date: "2024-04-01", rest: "" }],
    ["Apr 01, 2024 AMAZON", { date: "2024-04-01", rest: "AMAZON" }],
    ["April 1 2024", { date: "2024-04-01", rest: "" }],
    ["01 Apr", { partial: { day: 1, month: 4 }, rest: "" }],
    ["15 Sept ATM", { partial: { day: 15, month: 9 }, rest: "ATM" }],
    ["Apr 01", { partial: { day: 1, month: 4 }, rest: "" }],
    ["Dec 31 UPI/SHOP", { partial: { day: 31, month: 12 }, rest: "UPI/SHOP" }],
    ["Mayur 12 STORES", undefined],
    ["Apr 01/2", undefined],
    ["05/12 NEFT", { partial: { day: 5, month: 12 }, rest: "NEFT" }],
    ["31-01", { partial: { day: 31, month: 1 }, rest: "" }],
    ["05/13 NEFT", undefined],
    ["3/12/EMI", undefined],
    ["01/04/2024/5", undefined],
    ["32 Jan", undefined],
    ["UPI 01/04/2024", undefined],
  ])("readLeadingDate(%j)", (text, expected) => {
    expect(readLeadingDate(text)).toEqual(expected);
  });

  it.each([
    ["10:30 UPI", "UPI"],
    ["10:30:15 AM 11:00 PAYMENT", "PAYMENT"],
    ["10:30", ""],
    ["1030 HRS", "1030 HRS"],
  ])("withoutLeadingTimes(%j) is %j", (text, expected) => {
    expect(withoutLeadingTimes(text)).toBe(expected);
  });
});
