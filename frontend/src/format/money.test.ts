import { describe, expect, it } from "vitest";
import { currencySymbol, formatMoney, formatThousands } from "./money";

describe("currencySymbol", () => {
  it.each([
    ["INR", "₹"],
    ["EUR", "€"],
    ["USD", "$"],
    ["GBP", "₹"],
    ["", "₹"],
  ])("%s → %s", (currency, symbol) => {
    expect(currencySymbol(currency)).toBe(symbol);
  });
});

describe("formatMoney", () => {
  it.each([
    [0, "INR", "₹0"],
    [999, "INR", "₹999"],
    [1000, "INR", "₹1,000"],
    [100000, "INR", "₹1,00,000"],
    [12345678, "INR", "₹1,23,45,678"],
    [123456789012, "INR", "₹1,23,45,67,89,012"],
    [1000, "USD", "$1,000"],
    [100000, "EUR", "€100,000"],
    [12345678, "USD", "$12,345,678"],
    [1234567, "XYZ", "₹12,34,567"],
    [-1500, "INR", "−₹1,500"],
    [-12345678, "EUR", "−€12,345,678"],
    [2.5, "INR", "₹3"],
    [-2.5, "INR", "−₹3"],
    [1499.49, "INR", "₹1,499"],
    [999.5, "INR", "₹1,000"],
    [-0.4, "INR", "₹0"],
    [-0, "USD", "$0"],
    [Number.NaN, "EUR", "€0"],
    [Number.POSITIVE_INFINITY, "INR", "₹0"],
    [Number.NEGATIVE_INFINITY, "USD", "$0"],
    [1e21, "USD", "$1,000,000,000,000,000,000,000"],
  ])("%s %s → %s", (amount, currency, expected) => {
    expect(formatMoney(amount, currency)).toBe(expected);
  });

  it("uses the true minus sign, not a hyphen", () => {
    expect(formatMoney(-5, "INR").codePointAt(0)).toBe(0x2212);
  });
});

describe("formatThousands", () => {
  it.each([
    [0, "INR", "₹0"],
    [12000, "INR", "₹12k"],
    [1500, "INR", "₹1.5k"],
    [1549, "USD", "$1.5k"],
    [1550, "USD", "$1.6k"],
    [500, "EUR", "€0.5k"],
    [40, "INR", "₹0"],
    [-12000, "INR", "−₹12k"],
    [-2250, "EUR", "−€2.3k"],
    [12345000, "INR", "₹12,345k"],
    [123456000, "INR", "₹1,23,456k"],
    [123456000, "USD", "$123,456k"],
    [Number.NaN, "USD", "$0"],
  ])("%s %s → %s", (amount, currency, expected) => {
    expect(formatThousands(amount, currency)).toBe(expected);
  });
});
