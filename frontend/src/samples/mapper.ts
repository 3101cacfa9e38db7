// The Mapper tab of preview mode: one household's debit lines and expenses, a few rules and
// hand choices, kept in memory. Rules are evaluated here with the page's own matching, which
// the e2e suite holds equal to the core's, and the same refusals are given.
import { EXPENSE_CATEGORIES, type CategoryActivity, type ExpenseGroup } from "../core/expense";
import type { ApplyResult, ItemSource, MapperReview, MapRule, ReviewItem } from "../core/mapper";
import { toIsoDate } from "../format";
import { evaluateRules, ruleOutcome } from "../screens/mapper/match";
import type { SampleHandlers } from "./types";

interface SampleItem {
  source: ItemSource;
  id: string;
  date: string;
  text: string;
  amount: number;
  account: string;
  party: string;
  paymentType: string;
  category: string;
  groups: string[];
}

const daysAgo = (days: number) => {
  const date = new Date();
  date.setDate(date.getDate() - days);
  return toIsoDate(date);
};

let serial = 0;
const txn = (
  days: number,
  text: string,
  amount: number,
  account: string,
  party: string,
  category = "",
): SampleItem => ({
  source: "transaction",
  id: `sample-txn-${++serial}`,
  date: daysAgo(days),
  text,
  amount,
  account,
  party,
  paymentType: "",
  category,
  groups: [],
});
const exp = (
  days: number,
  text: string,
  amount: number,
  account: string,
  paymentType: string,
  category = "misc",
  groups: string[] = [],
): SampleItem => ({
  source: "expense",
  id: `sample-exp-${++serial}`,
  date: daysAgo(days),
  text,
  amount,
  account,
  party: "",
  paymentType,
  category,
  groups,
});

const items: SampleItem[] = [
  txn(1, "UPI/433812907/ZEPTO MARKETPLACE", 842, "HDFC Savings", "Zepto"),
  txn(2, "UPI/512200341/SWIGGY LIMITED", 516, "HDFC Savings", "Swiggy"),
  txn(3, "POS 4411 UBER INDIA SYSTEMS", 298, "ICICI Amazon Pay", "Uber"),
  txn(4, "NEFT-XXXX4471-SHARMA PROPERTIES RENT", 28000, "HDFC Savings", "Sharma Properties"),
  txn(6, "UPI/877301129/BESCOM BILL PAYMENT", 1870, "HDFC Savings", "BESCOM"),
  txn(8, "AMAZON PAY INDIA ECOM", 2349, "ICICI Amazon Pay", "Amazon"),
  txn(9, "UPI/201388812/APOLLO PHARMACY", 640, "HDFC Savings", "Apollo Pharmacy"),
  txn(11, "IMPS/99102/NETFLIX.COM", 649, "ICICI Amazon Pay", "Netflix"),
  txn(13, "UPI/661204411/BLINKIT", 1213, "HDFC Savings", "Blinkit"),
  txn(15, "UPI/330918823/ZOMATO LTD", 734, "HDFC Savings", "Zomato"),
  txn(18, "POS 7782 INDIAN OIL PETROL", 3200, "ICICI Amazon Pay", "Indian Oil"),
  txn(22, "UPI/778120034/CULT FIT", 1499, "HDFC Savings", "Cult.fit"),
  txn(26, "ACH/ICICI PRU LIFE PREMIUM", 5400, "HDFC Savings", "ICICI Prudential"),
  txn(31, "UPI/310455621/SWIGGY INSTAMART", 1087, "HDFC Savings", "Swiggy"),
  txn(37, "UPI/211099031/DMART READY", 3380, "HDFC Savings", "DMart"),
  txn(45, "POS 1180 PVR CINEMAS", 900, "ICICI Amazon Pay", "PVR"),
  exp(0, "Weekly groceries, BigBasket", 2140, "HDFC Savings", "upi"),
  exp(2, "Auto to office", 120, "cash", "cash"),
  exp(3, "Team lunch, Truffles", 1860, "ICICI Amazon Pay", "card"),
  exp(5, "School fees, Greenwood High", 18500, "HDFC Savings", "netbanking"),
  exp(7, "Vet visit, Cessna Lifeline", 1200, "HDFC Savings", "upi"),
  exp(10, "Mobile recharge, Airtel", 479, "HDFC Savings", "upi"),
  exp(12, "Dinner, Swiggy", 620, "HDFC Savings", "upi"),
  exp(16, "Kurta, Fabindia", 2390, "ICICI Amazon Pay", "card"),
  exp(20, "Flight to Goa, IndiGo", 9840, "ICICI Amazon Pay", "card"),
  exp(21, "Beach shack, Goa", 1650, "cash", "cash"),
  exp(29, "Plumber", 450, "cash", "cash"),
  exp(34, "Books, Amazon", 899, "ICICI Amazon Pay", "card"),
  exp(40, "Haircut, Looks Salon", 600, "HDFC Savings", "upi"),
];

let rules: MapRule[] = [
  {
    id: "sample-rule-food",
    contains: ["swiggy", "zomato"],
    excludes: ["instamart"],
    category: "dining",
    groups: [],
    enabled: true,
    position: 0,
  },
  {
    id: "sample-rule-rent",
    contains: ["rent"],
    excludes: [],
    category: "housing",
    groups: [],
    enabled: true,
    position: 1,
  },
  { id: "sample-rule-goa", contains: ["goa"], excludes: [], groups: ["Goa Trip"], enabled: true, position: 2 },
  {
    id: "sample-rule-bill",
    contains: ["bescom", "airtel"],
    excludes: [],
    category: "utilities",
    groups: [],
    enabled: false,
    position: 3,
  },
];

const groups: ExpenseGroup[] = [
  {
    id: "sample-group-goa",
    name: "Goa Trip",
    createdAt: `${daysAgo(25)}T09:00:00Z`,
    lastUpdated: daysAgo(21),
    expenseCount: 1,
  },
  {
    id: "sample-group-office",
    name: "Office",
    createdAt: `${daysAgo(90)}T09:00:00Z`,
    lastUpdated: "",
    expenseCount: 0,
  },
];
items.find((item) => item.text.startsWith("Beach shack"))!.groups.push("Goa Trip");

// Source → item id → hand category.
const hands: Record<ItemSource, Map<string, string>> = {
  transaction: new Map([[items[8]!.id, "groceries"]]),
  expense: new Map([[items[18]!.id, "education"]]),
};

const KEYS = new Set(EXPENSE_CATEGORIES.map((c) => c.key));
const DATE = /^\d{4}-\d{2}-\d{2}$/;

function cleanList(list: readonly string[]): string[] {
  const out: string[] = [];
  for (const raw of list) {
    const entry = raw.trim();
    if (entry !== "" && !out.includes(entry)) out.push(entry);
  }
  return out;
}

function normalize(rule: MapRule): MapRule {
  const out: MapRule = {
    ...rule,
    contains: cleanList(rule.contains),
    excludes: cleanList(rule.excludes),
    groups: cleanList(rule.groups),
  };
  for (const key of ["from", "to", "category"] as const) {
    const value = (rule[key] ?? "").trim();
    if (value === "") delete out[key];
    else out[key] = value;
  }
  for (const date of [out.from, out.to]) {
    if (date !== undefined && !DATE.test(date))
      throw new Error(`invalid rule date ${JSON.stringify(date)} (want YYYY-MM-DD)`);
  }
  if (out.from && out.to && out.from > out.to) throw new Error("rule From date is after its To date");
  if (out.contains.length === 0 && !out.from && !out.to)
    throw new Error("a rule needs at least one Contains tag or a date");
  if (!out.category && out.groups.length === 0) throw new Error("a rule needs a category or a group");
  if (out.category && !KEYS.has(out.category as never))
    throw new Error(`unknown rule category ${JSON.stringify(out.category)}`);
  return out;
}

// A saved rule makes the hand choices it would give anyway redundant.
function dropCovered(rule: MapRule) {
  if (!rule.enabled || !rule.category) return;
  for (const item of items) {
    const hand = hands[item.source].get(item.id);
    if (hand === rule.category && evaluateRules([rule], item.text, item.date).categoryRule)
      hands[item.source].delete(item.id);
  }
}

function reviewItem(item: SampleItem): ReviewItem {
  const hand = hands[item.source].get(item.id) ?? "";
  return {
    ...item,
    groups: [...item.groups],
    handCategory: hand,
    ...ruleOutcome(rules, item.source, hand, item.text, item.date),
  };
}

function apply(source: ItemSource): ApplyResult {
  let checked = 0;
  let updated = 0;
  for (const item of items) {
    if (item.source !== source) continue;
    checked++;
    const { categoryRule, groupRules } = evaluateRules(rules, item.text, item.date);
    const category = hands[source].get(item.id) || categoryRule?.category || item.category;
    let changed = category !== item.category;
    item.category = category;
    if (source === "expense") {
      for (const name of groupRules.flatMap((rule) => rule.groups)) {
        if (item.groups.some((g) => g.toLowerCase() === name.toLowerCase())) continue;
        item.groups.push(name);
        changed = true;
        if (!groups.some((g) => g.name.toLowerCase() === name.toLowerCase())) {
          groups.push({
            id: `sample-group-${groups.length + 1}`,
            name,
            createdAt: new Date().toISOString(),
            lastUpdated: "",
            expenseCount: 0,
          });
        }
      }
    }
    if (changed) updated++;
  }
  return { checked, updated };
}

const findRule = (id: string) => {
  const rule = rules.find((r) => r.id === id);
  if (!rule) throw new Error("map rule not found");
  return rule;
};

export const mapperSamples: SampleHandlers = {
  ListMapRules: () => rules,
  CreateMapRule: (_profile: string, rule: MapRule) => {
    const created = { ...normalize(rule), id: crypto.randomUUID(), position: 0 };
    rules = [created, ...rules.map((r) => ({ ...r, position: r.position + 1 }))];
    dropCovered(created);
    return created;
  },
  UpdateMapRule: (_profile: string, rule: MapRule) => {
    const stored = findRule(rule.id);
    const updated = { ...normalize(rule), id: stored.id, position: stored.position };
    rules = rules.map((r) => (r.id === rule.id ? updated : r));
    dropCovered(updated);
    return updated;
  },
  DeleteMapRule: (_profile: string, id: string) => {
    findRule(id);
    rules = rules.filter((r) => r.id !== id);
  },
  ReorderMapRules: (_profile: string, ids: string[]) => {
    if (ids.length !== rules.length) throw new Error(`reorder needs all ${rules.length} rules, got ${ids.length} ids`);
    rules = ids.map((id, position) => ({ ...findRule(id), position }));
    return rules;
  },
  SetHandCategory: (_profile: string, source: ItemSource, itemId: string, category: string) => {
    const key = category.trim();
    if (key === "" || key.toLowerCase() === "misc") hands[source].delete(itemId);
    else if (!KEYS.has(key as never)) throw new Error(`unknown hand mapping category ${JSON.stringify(key)}`);
    else hands[source].set(itemId, key);
  },
  ApplyRulesToAccountTransactions: () => apply("transaction"),
  ApplyRulesToExpenses: () => apply("expense"),
  ListMapperReview: (): MapperReview => {
    const all = [...items].sort((a, b) => (a.date < b.date ? 1 : a.date > b.date ? -1 : 0)).map(reviewItem);
    return { toReview: all.filter((i) => !i.mapped), mapped: all.filter((i) => i.mapped) };
  },
  ListCategoryActivity: (): CategoryActivity[] =>
    EXPENSE_CATEGORIES.map(({ key }) => {
      const used = items.filter((i) => i.source === "expense" && i.category === key);
      return {
        category: key,
        lastUpdated: used.reduce((latest, i) => (i.date > latest ? i.date : latest), ""),
        expenseCount: used.length,
      };
    }),
  ListExpenseGroups: () =>
    groups.map((g) => {
      const members = items.filter((i) => i.groups.some((name) => name.toLowerCase() === g.name.toLowerCase()));
      return {
        ...g,
        expenseCount: members.length,
        lastUpdated: members.reduce((latest, i) => (i.date > latest ? i.date : latest), ""),
      };
    }),
};
