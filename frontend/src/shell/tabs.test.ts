import { describe, expect, it } from "vitest";
import { quickActionTab, tabShown } from "./tabs";

describe("tabShown", () => {
  it.each([
    { stored: "taxes", shown: "taxes" },
    { stored: "mapper", shown: "mapper" },
    { stored: "reports", shown: "dashboard" },
    { stored: "Taxes", shown: "dashboard" },
    { stored: "", shown: "dashboard" },
    { stored: null, shown: "dashboard" },
  ])("$stored → $shown", ({ stored, shown }) => {
    expect(tabShown(stored)).toBe(shown);
  });
});

describe("quickActionTab", () => {
  it.each([
    { id: "expense:import", tab: "expense" },
    { id: "vault:add", tab: "vault" },
    { id: "account:statement", tab: "account" },
    { id: "taxes", tab: "taxes" },
  ])("$id opens $tab", ({ id, tab }) => {
    expect(quickActionTab(id)).toBe(tab);
  });
});
