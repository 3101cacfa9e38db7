import { describe, expect, it } from "vitest";
import type { SearchHit } from "../../core/dashboard";
import { hitHint, hitItems, profileItems, QUICK_ACTIONS } from "./items";

describe("quick actions", () => {
  it("are the fourteen actions, each answering to new, create and add", () => {
    expect(QUICK_ACTIONS.map((item) => item.action)).toEqual(
      [
        "expense:add",
        "expense:import",
        "expense:group",
        "account:transaction",
        "account:import",
        "account:statement",
        "account:add",
        "income:entry",
        "income:stream",
        "investment:import",
        "mapper:rule",
        "vault:add",
        "vault:folder",
        "vault:group",
        "taxes:document",
      ].map((id) => ({ kind: "quick", id })),
    );
    for (const item of QUICK_ACTIONS) expect(item.keywords).toMatch(/^new create add \S/);
    expect(new Set(QUICK_ACTIONS.map((item) => item.id)).size).toBe(QUICK_ACTIONS.length);
  });
});

describe("profileItems", () => {
  it("offers every profile but the current one, in list order", () => {
    expect(profileItems(["Guest", "Asha", "Ravi"], "Asha")).toEqual([
      {
        id: "profile:Guest",
        group: "Profiles",
        label: "Switch to Guest",
        icon: "profile",
        keywords: "profile user",
        action: { kind: "profile", name: "Guest" },
      },
      {
        id: "profile:Ravi",
        group: "Profiles",
        label: "Switch to Ravi",
        icon: "profile",
        keywords: "profile user",
        action: { kind: "profile", name: "Ravi" },
      },
    ]);
  });

  it("compares names exactly, letter case included", () => {
    expect(profileItems(["asha", "Asha"], "Asha").map((item) => item.label)).toEqual(["Switch to asha"]);
  });
});

describe("hitHint", () => {
  it.each([
    { kind: "account", subtitle: "HDFC Bank", date: "", hint: "HDFC Bank" },
    { kind: "income", subtitle: "", date: "", hint: "" },
    { kind: "vault", subtitle: "Identity", date: "", hint: "Identity" },
    { kind: "vault", subtitle: "Identity", date: "2030-01-05", hint: "Identity · expires 5 Jan 2030" },
    { kind: "vault", subtitle: "", date: "2030-01-05", hint: "Expires 5 Jan 2030" },
    {
      kind: "expense",
      subtitle: "Dining · HDFC Regalia · Goa trip",
      date: "2025-03-05",
      hint: "Dining · 5 Mar 2025 · HDFC Regalia · Goa trip",
    },
    { kind: "expense", subtitle: "Dining", date: "2025-03-05", hint: "Dining · 5 Mar 2025" },
    { kind: "expense", subtitle: "", date: "2025-12-31", hint: "31 Dec 2025" },
    // An unknown kind with a date is treated like an expense, not a document.
    { kind: "loan", subtitle: "Axis", date: "2025-03-05", hint: "Axis · 5 Mar 2025" },
  ])("$kind “$subtitle” dated “$date” → “$hint”", ({ kind, subtitle, date, hint }) => {
    expect(hitHint({ kind, subtitle, date })).toBe(hint);
  });
});

describe("hitItems", () => {
  const hit = (kind: string, extra: Partial<SearchHit> = {}): SearchHit => ({
    kind,
    id: `${kind}-1`,
    title: `A ${kind}`,
    subtitle: "",
    tab: kind === "credit_card" ? "account" : kind,
    date: "",
    ...extra,
  });

  it.each([
    { kind: "account", group: "Accounts" },
    { kind: "credit_card", group: "Accounts" },
    { kind: "transaction", group: "Transactions" },
    { kind: "expense", group: "Expenses" },
    { kind: "investment", group: "Investments" },
    { kind: "income", group: "Income" },
    { kind: "vault", group: "Documents" },
    { kind: "something_new", group: "Documents" },
  ])("files a $kind hit under $group and opens its tab", ({ kind, group }) => {
    const [item] = hitItems([hit(kind)], "INR");
    expect(item).toMatchObject({ group, label: `A ${kind}`, action: { kind: "navigate", tab: hit(kind).tab } });
  });

  it("formats the amount as meta and leaves out an empty hint and a missing amount", () => {
    const items = hitItems(
      [hit("account", { amount: 254300.4, subtitle: "HDFC Bank" }), hit("income"), hit("expense", { amount: -15 })],
      "INR",
    );
    expect(items[0]).toMatchObject({ hint: "HDFC Bank", meta: "₹2,54,300" });
    expect(items[1]).not.toHaveProperty("hint");
    expect(items[1]).not.toHaveProperty("meta");
    expect(items[2]?.meta).toBe("−₹15");
  });

  it("keeps items of different kinds with the same record id apart", () => {
    const ids = hitItems([hit("account", { id: "x" }), hit("credit_card", { id: "x" })], "INR").map((i) => i.id);
    expect(new Set(ids).size).toBe(2);
  });
});
