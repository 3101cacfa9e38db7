// The Dashboard and the command palette's search in preview mode: one Indian household's
// position, dated around the day the page is opened so the relative texts ("in 5 days",
// "2 days ago") and the notifications look as they would in real use.
import type { SearchHit, Summary, Task } from "../core/dashboard";
import { longDate, toIsoDate } from "../format";
import type { SampleHandlers } from "./types";

function daysFromToday(days: number): string {
  const date = new Date();
  date.setHours(0, 0, 0, 0);
  date.setDate(date.getDate() + days);
  return toIsoDate(date);
}

function monthKey(monthsBack: number): string {
  const date = new Date();
  return toIsoDate(new Date(date.getFullYear(), date.getMonth() - monthsBack, 1)).slice(0, 7);
}

// The next advance-tax instalment (15 June, September, December, March) on or after today.
function nextInstalment(): { date: string; share: number } {
  const today = new Date();
  today.setHours(0, 0, 0, 0);
  const start = today.getMonth() < 3 ? today.getFullYear() - 1 : today.getFullYear();
  const schedule = [
    { date: new Date(start, 5, 15), share: 15 },
    { date: new Date(start, 8, 15), share: 45 },
    { date: new Date(start, 11, 15), share: 75 },
    { date: new Date(start + 1, 2, 15), share: 100 },
  ];
  const next = schedule.find((step) => step.date >= today) ?? { date: new Date(start + 1, 5, 15), share: 15 };
  return { date: toIsoDate(next.date), share: next.share };
}

function sampleSummary(): Summary {
  const instalment = nextInstalment();
  const tasks: Task[] = [
    {
      id: "card-icici",
      kind: "card_due",
      date: daysFromToday(-2),
      title: "ICICI Amazon Pay payment",
      detail: "ICICI Bank",
      amount: 8920,
      tab: "account",
    },
    {
      id: "card-regalia",
      kind: "card_due",
      date: daysFromToday(5),
      title: "HDFC Regalia payment",
      detail: "HDFC Bank",
      amount: 42350,
      tab: "account",
    },
    {
      id: "fd-sbi",
      kind: "maturity",
      date: daysFromToday(12),
      title: "SBI Tax Saver FD matures",
      detail: "Renew or redeem",
      amount: 163400,
      tab: "investment",
    },
    {
      id: "doc-passport",
      kind: "vault_expiry",
      date: daysFromToday(24),
      title: "Passport – Asha expires",
      detail: "Identity",
      tab: "vault",
    },
    {
      id: "advance-tax",
      kind: "advance_tax",
      date: instalment.date,
      title: "Advance tax instalment",
      detail: `${instalment.share}% cumulative`,
      amount: 18600,
      tab: "taxes",
    },
  ];
  tasks.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));

  const flow = [
    [168500, 131200],
    [172000, 158900],
    [168500, 121400],
    [215000, 149300],
    [168500, 176800],
    [92500, 61750],
  ];

  const bankBalance = 384520;
  const cardDues = 51270;
  const investments = 1245800;
  return {
    asOf: daysFromToday(0),
    bankBalance,
    cardDues,
    investments,
    investedCost: 1060000,
    retirement: 485000,
    netWorth: investments + bankBalance - cardDues,
    tasks,
    budget: [
      { category: "groceries", label: "Groceries", spent: 14250, budget: 15000 },
      { category: "dining", label: "Dining", spent: 9800, budget: 8000 },
      { category: "utilities", label: "Utilities", spent: 4650, budget: 6000 },
      { category: "transport", label: "Transport", spent: 3100, budget: 5000 },
      { category: "subscriptions", label: "Subscriptions", spent: 1499, budget: 0 },
    ],
    bankFlow: flow.map(([inflow, outflow], i) => ({ month: monthKey(5 - i), in: inflow!, out: outflow! })),
    recentTransactions: [
      {
        id: "t1",
        accountId: "acc-hdfc",
        accountName: "HDFC Savings",
        type: "debit",
        amount: 2340,
        date: daysFromToday(0),
        description: "BigBasket order",
      },
      {
        id: "t2",
        accountId: "acc-sbi",
        accountName: "SBI Salary",
        type: "credit",
        amount: 92500,
        date: daysFromToday(-1),
        description: "Salary – Infosys Ltd",
      },
      {
        id: "t3",
        accountId: "acc-hdfc",
        accountName: "HDFC Savings",
        type: "debit",
        amount: 1180,
        date: daysFromToday(-2),
        description: "BESCOM electricity bill",
      },
      {
        id: "t4",
        accountId: "card-regalia",
        accountName: "HDFC Regalia",
        type: "debit",
        amount: 3460,
        date: daysFromToday(-3),
        description: "Swiggy",
      },
      {
        id: "t5",
        accountId: "acc-hdfc",
        accountName: "HDFC Savings",
        type: "debit",
        amount: 25000,
        date: daysFromToday(-4),
        description: "SIP – Parag Parikh Flexi Cap",
      },
      {
        id: "t6",
        accountId: "acc-sbi",
        accountName: "SBI Salary",
        type: "credit",
        amount: 1250,
        date: daysFromToday(-6),
        description: "Interest credit",
      },
    ],
  };
}

interface SampleRecord {
  hit: SearchHit;
  /** Texts matched besides the title and subtitle. */
  extra: string[];
}

// The core matches a date in its long form and as written ("5 Mar 2025 2025-03-05").
const dateTexts = (iso: string) => (iso === "" ? [] : [`${longDate(iso)} ${iso}`]);

function expense(id: string, days: number, title: string, subtitle: string, amount: number): SampleRecord {
  const date = daysFromToday(days);
  return { hit: { kind: "expense", id, title, subtitle, tab: "expense", amount, date }, extra: dateTexts(date) };
}

function sampleRecords(): SampleRecord[] {
  const passport = daysFromToday(24);
  const insurance = daysFromToday(210);
  return [
    {
      hit: {
        kind: "account",
        id: "acc-hdfc",
        title: "HDFC Savings",
        subtitle: "HDFC Bank",
        tab: "account",
        amount: 241870,
        date: "",
      },
      extra: ["bank account", "50100234567891"],
    },
    {
      hit: {
        kind: "account",
        id: "acc-sbi",
        title: "SBI Salary",
        subtitle: "State Bank of India",
        tab: "account",
        amount: 142650,
        date: "",
      },
      extra: ["bank account", "38291047562"],
    },
    {
      hit: {
        kind: "credit_card",
        id: "card-regalia",
        title: "HDFC Regalia",
        subtitle: "HDFC Bank",
        tab: "account",
        amount: 42350,
        date: "",
      },
      extra: ["credit card", "4386"],
    },
    {
      hit: {
        kind: "credit_card",
        id: "card-icici",
        title: "ICICI Amazon Pay",
        subtitle: "ICICI Bank",
        tab: "account",
        amount: 8920,
        date: "",
      },
      extra: ["credit card", "9021"],
    },
    expense("e1", 0, "BigBasket order", "Groceries · HDFC Savings", 2340),
    expense("e2", -2, "BESCOM electricity bill", "Utilities · HDFC Savings", 1180),
    expense("e3", -3, "Swiggy", "Dining · HDFC Regalia", 3460),
    expense("e4", -5, "Uber to airport", "Transport · HDFC Regalia · Goa trip", 860),
    expense("e5", -6, "Beach shack dinner", "Dining · Cash · Goa trip", 2900),
    expense("e6", -9, "Netflix", "Subscriptions · ICICI Amazon Pay", 649),
    expense("e7", -12, "Apollo Pharmacy", "Health · HDFC Savings", 1275),
    expense("e8", -15, "DMart groceries", "Groceries · SBI Salary", 4380),
    {
      hit: {
        kind: "investment",
        id: "fd-sbi",
        title: "SBI Tax Saver FD",
        subtitle: "SBI Salary",
        tab: "investment",
        amount: 163400,
        date: "",
      },
      extra: ["fixed deposit"],
    },
    {
      hit: {
        kind: "investment",
        id: "mf-ppfas",
        title: "Parag Parikh Flexi Cap",
        subtitle: "HDFC Savings",
        tab: "investment",
        amount: 597400,
        date: "",
      },
      extra: ["equity mf"],
    },
    {
      hit: {
        kind: "investment",
        id: "epf",
        title: "Employees' Provident Fund",
        subtitle: "Cash",
        tab: "investment",
        amount: 485000,
        date: "",
      },
      extra: ["retirement"],
    },
    {
      hit: { kind: "income", id: "inc-infosys", title: "Infosys Ltd", subtitle: "SBI Salary", tab: "income", date: "" },
      extra: ["salary income"],
    },
    {
      hit: {
        kind: "income",
        id: "inc-rent",
        title: "Flat rent – Koramangala",
        subtitle: "rental",
        tab: "income",
        date: "",
      },
      extra: ["salary income"],
    },
    {
      hit: {
        kind: "vault",
        id: "doc-passport",
        title: "Passport – Asha",
        subtitle: "Identity",
        tab: "vault",
        date: passport,
      },
      extra: ["Z1234567", "Travel", "expires", ...dateTexts(passport)],
    },
    {
      hit: { kind: "vault", id: "doc-pan", title: "PAN card", subtitle: "Identity", tab: "vault", date: "" },
      extra: ["ABCPK1234D"],
    },
    {
      hit: {
        kind: "vault",
        id: "doc-health",
        title: "Star Health policy",
        subtitle: "Insurance",
        tab: "vault",
        date: insurance,
      },
      extra: ["P/141112/01/2025/003456", "expires", ...dateTexts(insurance)],
    },
  ];
}

function sampleSearch(query: string): SearchHit[] {
  const words = query
    .toLowerCase()
    .split(/\s+/)
    .filter((word) => word !== "");
  if (words.length === 0) return [];
  return sampleRecords()
    .filter(({ hit, extra }) => {
      const text = [hit.title, hit.subtitle, ...extra].join(" ").toLowerCase();
      return words.every((word) => text.includes(word));
    })
    .map(({ hit }) => hit);
}

export const dashboardSamples: SampleHandlers = {
  GetDashboardSummary: (_profile: string) => sampleSummary(),
  Search: (_profile: string, query: string) => sampleSearch(query),
};
