// The Expense tab in preview mode: fourteen months of one household's spending, dated around
// the day the page is opened, with a trip, a festival and a repair filed into groups, and
// budgets that this month's dining runs past. Kept in memory, so adding, editing, grouping
// and deleting behave as they would against the core.
import type { CategoryActivity, CategoryBudgets, Expense, ExpenseGroup } from "../core/expense";
import { EXPENSE_CATEGORIES } from "../core/expense";
import { toIsoDate } from "../format";
import type { SampleHandlers } from "./types";

// The accounts paid from are the Account samples' (the ids below); those samples answer the
// account and card lists for every screen.
const BUDGETS: CategoryBudgets = {
  ...Object.fromEntries(EXPENSE_CATEGORIES.map((c) => [c.key, 0])),
  housing: 30000,
  groceries: 15000,
  dining: 6000,
  transport: 5000,
  utilities: 6000,
  shopping: 10000,
  subscriptions: 2000,
};

interface Stored extends Expense {
  seq: number;
}

let seq = 0;
const groups: ExpenseGroup[] = [];
let expenses: Stored[] = [];
const handCategories = new Map<string, string>();

// A fixed seed: the same sample profile every time the page opens.
function randomSource(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const newId = (prefix: string) => `${prefix}-${(++seq).toString(36).padStart(5, "0")}`;

function addExpense(
  date: Date,
  description: string,
  category: string,
  accountId: string,
  type: string,
  amount: number,
  options: { recurring?: boolean; group?: string } = {},
): void {
  const group = options.group ? ensureGroup(options.group) : undefined;
  expenses.push({
    id: newId("sample-expense"),
    seq,
    date: toIsoDate(date),
    description,
    category,
    accountId,
    type,
    amount: Math.round(amount),
    recurring: options.recurring ?? false,
    groupIds: group ? [group.id] : [],
    groups: group ? [group.name] : [],
  });
}

function ensureGroup(name: string): ExpenseGroup {
  const found = groups.find((g) => g.name.toLowerCase() === name.toLowerCase());
  if (found) return found;
  const group = {
    id: newId("sample-group"),
    name,
    createdAt: new Date().toISOString().slice(0, 19) + "Z",
    lastUpdated: "",
    expenseCount: 0,
  };
  groups.push(group);
  return group;
}

const EVERYDAY: Array<[string, string, string, string, number, number]> = [
  // description, category, account, type, typical amount, spread
  ["BigBasket order", "groceries", "sample-card-amazon", "card", 2200, 900],
  ["DMart weekly shop", "groceries", "sample-bank-hdfc", "upi", 1800, 700],
  ["Vegetable market", "groceries", "cash", "cash", 450, 200],
  ["Swiggy dinner", "dining", "sample-card-regalia", "upi", 780, 300],
  ["Zomato lunch", "dining", "sample-bank-hdfc", "upi", 420, 150],
  ["Uber to office", "transport", "sample-bank-hdfc", "upi", 310, 120],
  ["Petrol", "transport", "sample-card-regalia", "card", 2400, 600],
  ["Amazon order", "shopping", "sample-card-amazon", "card", 1900, 1400],
  ["Apollo Pharmacy", "health", "sample-bank-sbi", "upi", 640, 300],
  ["Pet food", "pets", "sample-card-amazon", "card", 1350, 300],
  ["Auto fare", "transport", "cash", "cash", 120, 60],
];

function seed(): void {
  const random = randomSource(20250401);
  const today = new Date();
  today.setHours(0, 0, 0, 0);
  for (let back = 13; back >= 0; back--) {
    const year = today.getFullYear();
    const month = today.getMonth() - back;
    const last = back === 0 ? today.getDate() : new Date(year, month + 1, 0).getDate();
    const day = (d: number) => new Date(year, month, Math.min(d, last));
    addExpense(day(1), "House rent", "housing", "sample-bank-hdfc", "netbanking", 28000, { recurring: true });
    if (last >= 5)
      addExpense(day(5), "BESCOM electricity", "utilities", "sample-bank-hdfc", "upi", 1700 + random() * 900, {
        recurring: true,
      });
    if (last >= 7) addExpense(day(7), "ACT broadband", "utilities", "sample-bank-sbi", "upi", 999, { recurring: true });
    if (last >= 9)
      addExpense(day(9), "Netflix", "subscriptions", "sample-card-regalia", "card", 649, { recurring: true });
    if (last >= 10 && (month + 12) % 3 === 0)
      addExpense(day(10), "School fees", "education", "sample-bank-sbi", "netbanking", 18500);
    const count = back === 0 ? Math.max(2, Math.round(last * 0.8)) : 22 + Math.floor(random() * 8);
    for (let i = 0; i < count; i++) {
      const [description, category, account, type, typical, spread] = EVERYDAY[Math.floor(random() * EVERYDAY.length)]!;
      addExpense(
        day(1 + Math.floor(random() * last)),
        description,
        category,
        account,
        type,
        typical + (random() - 0.5) * 2 * spread,
      );
    }
  }
  // This month's dining went past its budget: a birthday dinner.
  addExpense(today, "Birthday dinner at Toit", "dining", "sample-card-regalia", "card", 5400);
  const trip = (d: number) => new Date(today.getFullYear(), today.getMonth() - 2, d);
  addExpense(trip(11), "Flights to Goa", "transport", "sample-card-regalia", "card", 14200, { group: "Goa trip" });
  addExpense(trip(12), "Beach resort", "housing", "sample-card-regalia", "card", 21600, { group: "Goa trip" });
  addExpense(trip(13), "Seafood at Fisherman's Wharf", "dining", "sample-card-regalia", "upi", 3200, {
    group: "Goa trip",
  });
  addExpense(trip(14), "Scooter hire", "transport", "cash", "cash", 1500, { group: "Goa trip" });
  const festival = (d: number) => new Date(today.getFullYear(), today.getMonth() - 5, d);
  addExpense(festival(3), "Sweets and dry fruits", "groceries", "sample-bank-hdfc", "upi", 4200, { group: "Diwali" });
  addExpense(festival(4), "Lights and diyas", "shopping", "sample-card-amazon", "card", 2600, { group: "Diwali" });
  addExpense(festival(6), "Gifts for family", "shopping", "sample-card-amazon", "card", 9800, { group: "Diwali" });
  const repair = (d: number) => new Date(today.getFullYear(), today.getMonth() - 9, d);
  addExpense(repair(18), "Plumber", "housing", "cash", "cash", 2200, { group: "Home repairs" });
  addExpense(repair(20), "Bathroom tiles", "housing", "sample-bank-hdfc", "netbanking", 16400, {
    group: "Home repairs",
  });
}

function stored(id: string): Stored {
  const expense = expenses.find((e) => e.id === id);
  if (!expense) throw new Error(`expense not found: ${id}`);
  return expense;
}

function group(id: string): ExpenseGroup {
  const found = groups.find((g) => g.id === id);
  if (!found) throw new Error(`expense group not found: ${id}`);
  return found;
}

function checked(expense: Expense): Expense {
  if (expense.description.trim() === "") throw new Error("description (paid for) is required");
  if (!(expense.amount > 0)) throw new Error("amount must be greater than zero");
  const names = (expense.groupIds ?? []).map((id) => group(id).name);
  return { ...expense, description: expense.description.trim(), category: expense.category || "misc", groups: names };
}

const newestFirst = (a: Stored, b: Stored) => (a.date === b.date ? b.seq - a.seq : a.date < b.date ? 1 : -1);
const plain = ({ seq: _seq, ...expense }: Stored): Expense => expense;

function create(expense: Expense): Expense {
  const record: Stored = { ...checked(expense), id: newId("sample-expense"), seq };
  expenses.push(record);
  return plain(record);
}

seed();

export const expenseSamples: SampleHandlers = {
  GetCategoryBudgets: () => BUDGETS,
  ListExpenses: (_profile: string, from: string, to: string) =>
    expenses
      .filter((e) => (!from || e.date >= from) && (!to || e.date <= to))
      .sort(newestFirst)
      .map(plain),
  CreateExpenseWithRules: (_profile: string, expense: Expense) => create(expense),
  CreateExpense: (_profile: string, expense: Expense) => create(expense),
  UpdateExpense: (_profile: string, expense: Expense) => {
    const record = stored(expense.id);
    Object.assign(record, checked(expense));
    return plain(record);
  },
  DeleteExpense: (_profile: string, id: string) => {
    stored(id);
    expenses = expenses.filter((e) => e.id !== id);
  },
  BulkCreateExpenses: (_profile: string, batch: Expense[]) => {
    const key = (e: Expense) =>
      `${e.date}\u0000${e.description.trim().toLowerCase()}\u0000${Math.round(e.amount * 100)}`;
    const seen = new Set(expenses.map(key));
    let created = 0;
    for (const expense of batch) {
      if (seen.has(key(expense))) continue;
      seen.add(key(expense));
      const ids = [
        ...(expense.groupIds ?? []),
        ...(expense.groups ?? []).filter((n) => n.trim()).map((n) => ensureGroup(n.trim()).id),
      ];
      create({ ...expense, groupIds: [...new Set(ids)] });
      created++;
    }
    return { created, skipped: batch.length - created };
  },
  AddExpensesToGroup: (_profile: string, ids: string[], groupId: string) => {
    const target = group(groupId);
    for (const id of ids) {
      const record = stored(id);
      if (!record.groupIds.includes(groupId)) {
        record.groupIds = [...record.groupIds, groupId];
        record.groups = [...record.groups, target.name];
      }
    }
  },
  RemoveExpensesFromGroup: (_profile: string, ids: string[], groupId: string) => {
    group(groupId);
    for (const id of ids) {
      const record = expenses.find((e) => e.id === id);
      if (!record) continue;
      const keep = record.groupIds
        .map((gid, i) => [gid, record.groups[i]!] as const)
        .filter(([gid]) => gid !== groupId);
      record.groupIds = keep.map(([gid]) => gid);
      record.groups = keep.map(([, name]) => name);
    }
  },
  ListExpenseGroups: (): ExpenseGroup[] =>
    groups
      .map((g) => {
        const members = expenses.filter((e) => e.groupIds.includes(g.id));
        const lastUpdated = members.reduce((latest, e) => (e.date > latest ? e.date : latest), "");
        return { ...g, lastUpdated, expenseCount: members.length };
      })
      .sort((a, b) =>
        a.lastUpdated !== b.lastUpdated ? (a.lastUpdated < b.lastUpdated ? 1 : -1) : a.name.localeCompare(b.name),
      ),
  CreateExpenseGroup: (_profile: string, name: string) => {
    const trimmed = name.trim();
    if (trimmed === "") throw new Error("group name is required");
    if (groups.some((g) => g.name.toLowerCase() === trimmed.toLowerCase()))
      throw new Error("expense group name already in use");
    return ensureGroup(trimmed);
  },
  ListCategoryActivity: (): CategoryActivity[] =>
    EXPENSE_CATEGORIES.map(({ key }) => {
      const inCategory = expenses.filter((e) => e.category === key);
      return {
        category: key,
        lastUpdated: inCategory.reduce((latest, e) => (e.date > latest ? e.date : latest), ""),
        expenseCount: inCategory.length,
      };
    }),
  SetHandCategory: (_profile: string, _source: string, itemId: string, category: string) => {
    if (category === "" || category === "misc") handCategories.delete(itemId);
    else handCategories.set(itemId, category);
  },
};
