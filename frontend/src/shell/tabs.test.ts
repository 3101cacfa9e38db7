import { describe, expect, it } from "vitest";
import { QUICK_ACTIONS } from "./CommandPalette/items";
import { QUICK_ADD, quickActionTab, tabShown } from "./tabs";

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

describe("statement imports", () => {
  // A bank statement belongs to an account; only an expense file goes to the Expense tab.
  it.each([
    {
      where: "palette",
      label: "Import bank statement",
      id: QUICK_ACTIONS.find((a) => a.label === "Import bank statement")?.action,
    },
    { where: "quick add", label: "Import statement", id: QUICK_ADD.find((a) => a.label === "Import statement")?.id },
  ])("$where's $label opens the Account tab", ({ id }) => {
    const actionId = typeof id === "string" ? id : id && "id" in id ? id.id : "";
    expect(quickActionTab(actionId)).toBe("account");
  });
});
