import { describe, expect, it } from "vitest";
import { amountAfterLabel, isAmountText, parseAmount } from "./amounts";

describe("parseAmount", () => {
  it.each([
    ["(1,234.50)", -1234.5],
    ["1,234.50 Dr", -1234.5],
    ["1,234.50 dr.", -1234.5],
    ["1,234.50 Cr", 1234.5],
    ["₹ 12,34,567", 1234567],
    ["Rs.500", 500],
    ["rs 500.5", 500.5],
    ["INR 1,000", 1000],
    ["-250", -250],
    ["(-250)", -250],
    ["+42.10", 42.1],
    ["123,456.78", 123456.78],
    ["7.", 7],
    [" 0.05 ", 0.05],
  ])("%s → %d", (text, expected) => {
    expect(parseAmount(text)).toBe(expected);
  });

  it.each(["12.345", "1 000", "", "abc", "1,234.50 USD", ".", "Rs.", "--5"])("%s gives nothing", (text) => {
    expect(parseAmount(text)).toBeUndefined();
    expect(isAmountText(text)).toBe(false);
  });

  it("passes finite numbers through", () => {
    expect(parseAmount(-3.5)).toBe(-3.5);
    expect(parseAmount(Number.POSITIVE_INFINITY)).toBeUndefined();
    expect(parseAmount(Number.NaN)).toBeUndefined();
  });
});

describe("amountAfterLabel", () => {
  it.each([
    ["Opening Balance : 12,500.00 Cr  Closing Balance 9,000.00 Dr", /closing balance/i, -9000],
    ["Opening Balance : 12,500.00 Cr  Closing Balance 9,000.00 Dr", /opening balance/i, 12500],
    ["Total due Rs. 4,321.09 by 5 Apr", /total due/i, 4321.09],
    ["Net pay (1,000)", /net pay/gi, -1000],
    ["Net pay: nil", /net pay/i, undefined],
    ["Gross 5,000", /net pay/i, undefined],
  ])("%s after %s → %s", (text, label, expected) => {
    expect(amountAfterLabel(text, label)).toBe(expected);
  });
});
