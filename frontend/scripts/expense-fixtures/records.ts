// Expense exports that are one record per line or element: a payments app's CSV, a bank's TSV,
// and JSON and XML dumps. Each record is written next to what importing it must give.
import type { ExpenseRow } from "../../src/import/parsers/expense/types";
import { ACCOUNTS, AMAZON_CARD, CASH, SALARY, type Truth, incomeNote, unknownCategoryNote } from "./common";

type Expect = Partial<Omit<ExpenseRow, "entry" | "label">>;
/** A record's cells and its outcome: a row, the reason it is a problem, or income. */
type Outcome = { row: Expect } | { problem: string } | "income";

interface Sample {
  cells: Record<string, string>;
  outcome: Outcome;
}

function truthOf(file: string, samples: readonly Sample[], label: (index: number) => string): Truth {
  const rows: ExpenseRow[] = [];
  const problems: string[] = [];
  let income = 0;
  samples.forEach((sample, index) => {
    const outcome = sample.outcome;
    if (outcome === "income") income++;
    else if ("problem" in outcome) problems.push(`${label(index)}: ${outcome.problem}`);
    else {
      rows.push({
        entry: index + 1,
        label: label(index),
        date: "",
        description: "",
        amount: 0,
        category: "misc",
        account: "",
        accountGiven: "",
        type: "upi",
        typeGiven: false,
        groups: [],
        ...outcome.row,
      });
    }
  });
  return { file, accounts: ACCOUNTS, rows, problems, notes: [...incomeNote(income), ...unknownCategoryNote(rows)] };
}

const quoteCsv = (cell: string) => (/[",\n]/.test(cell) ? `"${cell.replace(/"/g, '""')}"` : cell);

// A payments app: amounts in rupees said in the header, and one "Paid with" column that holds
// either the bank that paid or the way of paying.
const PAYMENTS_HEADER = ["Date", "Paid For", "Category", "Amount (₹)", "Paid With", "Group"];
const PAYMENTS: readonly Sample[] = [
  {
    cells: {
      Date: "02-04-2024",
      "Paid For": "Big Basket order",
      Category: "Groceries",
      "Amount (₹)": "1,250.00",
      "Paid With": "HDFC Bank",
      Group: "",
    },
    outcome: {
      row: {
        date: "2024-04-02",
        description: "Big Basket order",
        amount: 1250,
        category: "groceries",
        account: SALARY.key,
        type: "upi",
      },
    },
  },
  {
    cells: {
      Date: "03-04-2024",
      "Paid For": "Chai and samosa",
      Category: "Food",
      "Amount (₹)": "60",
      "Paid With": "UPI",
      Group: "",
    },
    outcome: {
      row: {
        date: "2024-04-03",
        description: "Chai and samosa",
        amount: 60,
        type: "upi",
        typeGiven: true,
        categoryGiven: "Food",
      },
    },
  },
  {
    cells: {
      Date: "05-04-2024",
      "Paid For": "Headphones",
      Category: "Shopping",
      "Amount (₹)": "2,999",
      "Paid With": "ICICI Bank",
      Group: "Gadgets",
    },
    outcome: {
      row: {
        date: "2024-04-05",
        description: "Headphones",
        amount: 2999,
        category: "shopping",
        account: AMAZON_CARD.key,
        type: "card",
        groups: ["Gadgets"],
      },
    },
  },
  {
    cells: {
      Date: "06-04-2024",
      "Paid For": "Auto to station",
      Category: "transport",
      "Amount (₹)": "140",
      "Paid With": "Cash",
      Group: "Goa trip",
    },
    outcome: {
      row: {
        date: "2024-04-06",
        description: "Auto to station",
        amount: 140,
        category: "transport",
        account: CASH.key,
        type: "cash",
        typeGiven: true,
        groups: ["Goa trip"],
      },
    },
  },
  {
    cells: {
      Date: "07-04-2024",
      "Paid For": "Beach shack lunch",
      Category: "Dining",
      "Amount (₹)": "1,840.50",
      "Paid With": "Axis Bank",
      Group: "Goa trip; Food|Goa trip",
    },
    outcome: {
      row: {
        date: "2024-04-07",
        description: "Beach shack lunch",
        amount: 1840.5,
        category: "dining",
        accountGiven: "Axis Bank",
        groups: ["Goa trip", "Food"],
      },
    },
  },
  {
    cells: {
      Date: "08-04-2024",
      "Paid For": "Refund: shoes",
      Category: "Shopping",
      "Amount (₹)": "-1,200",
      "Paid With": "UPI",
      Group: "",
    },
    outcome: { problem: "amount is not a positive number" },
  },
  {
    cells: {
      Date: "31-04-2024",
      "Paid For": "Gym",
      Category: "Health",
      "Amount (₹)": "1,500",
      "Paid With": "UPI",
      Group: "",
    },
    outcome: { problem: "unreadable date" },
  },
  {
    cells: {
      Date: "10-04-2024",
      "Paid For": "Rent",
      Category: "Housing",
      "Amount (₹)": "18,000",
      "Paid With": "NEFT",
      Group: "",
    },
    outcome: {
      row: {
        date: "2024-04-10",
        description: "Rent",
        amount: 18000,
        category: "housing",
        type: "netbanking",
        typeGiven: true,
      },
    },
  },
  {
    cells: {
      Date: "12-04-2024",
      "Paid For": "Cat food",
      Category: "Pets",
      "Amount (₹)": "799",
      "Paid With": "Amazon Pay card",
      Group: "",
    },
    outcome: {
      row: {
        date: "2024-04-12",
        description: "Cat food",
        amount: 799,
        category: "pets",
        account: AMAZON_CARD.key,
        type: "card",
      },
    },
  },
];

export function paymentsCsv(file: string): { text: string; truth: Truth } {
  const lines = [PAYMENTS_HEADER, ...PAYMENTS.map((sample) => PAYMENTS_HEADER.map((name) => sample.cells[name] ?? ""))];
  const text = `\uFEFF${lines.map((cells) => cells.map(quoteCsv).join(",")).join("\r\n")}\r\n`;
  return { text, truth: truthOf(file, PAYMENTS, (index) => `Row ${index + 2}`) };
}

// A bank's account export: debits and credits in separate columns and the channel in "Mode".
const BANK_HEADER = ["Txn Date", "Narration", "Debit", "Credit", "Mode"];
const BANK: readonly Sample[] = [
  {
    cells: { "Txn Date": "15/04/2024", Narration: "UPI/Swiggy/order", Debit: "432.00", Credit: "", Mode: "UPI" },
    outcome: {
      row: { date: "2024-04-15", description: "UPI/Swiggy/order", amount: 432, type: "upi", typeGiven: true },
    },
  },
  {
    cells: { "Txn Date": "16/04/2024", Narration: "SALARY APR", Debit: "", Credit: "85,000.00", Mode: "NEFT" },
    outcome: "income",
  },
  {
    cells: {
      "Txn Date": "17/04/2024",
      Narration: "BESCOM electricity",
      Debit: "1,234.50",
      Credit: "",
      Mode: "Net Banking",
    },
    outcome: {
      row: {
        date: "2024-04-17",
        description: "BESCOM electricity",
        amount: 1234.5,
        type: "netbanking",
        typeGiven: true,
      },
    },
  },
  {
    cells: {
      "Txn Date": "18/04/2024",
      Narration: "POS Reliance Fresh",
      Debit: "689.00",
      Credit: "",
      Mode: "Debit Card",
    },
    outcome: {
      row: { date: "2024-04-18", description: "POS Reliance Fresh", amount: 689, type: "card", typeGiven: true },
    },
  },
  {
    cells: {
      "Txn Date": "19/04/2024",
      Narration: "Cheque 000123 school",
      Debit: "25,000.00",
      Credit: "",
      Mode: "Cheque",
    },
    outcome: {
      row: { date: "2024-04-19", description: "Cheque 000123 school", amount: 25000, type: "cheque", typeGiven: true },
    },
  },
  {
    cells: { "Txn Date": "20/04/2024", Narration: "Interest", Debit: "", Credit: "112.00", Mode: "" },
    outcome: "income",
  },
  {
    cells: { "Txn Date": "21/04/2024", Narration: "Opening balance", Debit: "", Credit: "", Mode: "" },
    outcome: { problem: "amount is not a positive number" },
  },
];

export function bankTsv(file: string): { text: string; truth: Truth } {
  const lines = [BANK_HEADER, ...BANK.map((sample) => BANK_HEADER.map((name) => sample.cells[name] ?? ""))];
  const text = `${lines.map((cells) => cells.join("\t")).join("\n")}\n`;
  return { text, truth: truthOf(file, BANK, (index) => `Row ${index + 2}`) };
}

// Records of an expense app's backup, as JSON members and as XML attributes and children.
const RECORDS: readonly Sample[] = [
  {
    cells: {
      date: "2024-05-01",
      description: "Vegetables & fruit",
      amount: "450",
      category: "Groceries",
      account: "Salary account",
      type: "UPI",
      group: "Home;Weekly",
    },
    outcome: {
      row: {
        date: "2024-05-01",
        description: "Vegetables & fruit",
        amount: 450,
        category: "groceries",
        account: SALARY.key,
        type: "upi",
        typeGiven: true,
        groups: ["Home", "Weekly"],
      },
    },
  },
  {
    cells: {
      date: "2 May 2024",
      description: "Netflix <Premium>",
      amount: "649",
      category: "Subscriptions",
      account: "Amazon Pay card",
      type: "",
      group: "",
    },
    outcome: {
      row: {
        date: "2024-05-02",
        description: "Netflix <Premium>",
        amount: 649,
        category: "subscriptions",
        account: AMAZON_CARD.key,
        type: "card",
      },
    },
  },
  {
    cells: { date: "2024-05-03", description: "Freelance payment", amount: "12000", kind: "Income" },
    outcome: "income",
  },
  {
    cells: {
      date: "2024-05-04",
      description: "Doctor ₹ visit",
      amount: "₹ 700",
      category: "",
      account: "cash",
      type: "",
      group: "",
    },
    outcome: {
      row: {
        date: "2024-05-04",
        description: "Doctor ₹ visit",
        amount: 700,
        account: CASH.key,
        type: "cash",
        typeGiven: true,
      },
    },
  },
  {
    cells: { date: "", description: "Parking", amount: "30", category: "Transport" },
    outcome: { problem: "unreadable date" },
  },
  {
    cells: {
      date: "2024-05-06",
      description: "Gift for Asha",
      amount: "$25.00",
      category: "Gifts",
      account: "Kotak 811",
      type: "",
      group: "Birthdays",
    },
    outcome: {
      row: {
        date: "2024-05-06",
        description: "Gift for Asha",
        amount: 25,
        accountGiven: "Kotak 811",
        groups: ["Birthdays"],
        categoryGiven: "Gifts",
      },
    },
  },
];

export function recordsJson(file: string): { text: string; truth: Truth } {
  const expenses = RECORDS.map(({ cells }) => {
    const out: Record<string, unknown> = {};
    for (const [name, value] of Object.entries(cells)) {
      if (name === "group") out.groups = value === "" ? [] : value.split(";");
      else if (name === "amount" && /^\d+$/.test(value)) out.amount = Number(value);
      else out[name] = value === "" ? null : value;
    }
    return out;
  });
  const text = `${JSON.stringify({ app: "Spendings", exportedAt: "2024-05-31T10:00:00Z", expenses }, null, 2)}\n`;
  return { text, truth: truthOf(file, RECORDS, (index) => `Entry ${index + 1}`) };
}

const escapeXml = (text: string) =>
  text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

export function recordsXml(file: string): { text: string; truth: Truth } {
  const body = RECORDS.map(({ cells }, index) => {
    const { date = "", amount = "", description = "", group = "", ...rest } = cells;
    // Written in the several ways XML exports do: attributes, children, CDATA, references.
    const escaped = (text: string) => escapeXml(text).replace(/₹/g, "&#x20B9;");
    const children = [
      index % 2 === 0
        ? `<description><![CDATA[${description}]]></description>`
        : `<description>${escaped(description)}</description>`,
      ...Object.entries(rest).map(([name, value]) => `<${name}>${escaped(value)}</${name}>`),
      ...group
        .split(";")
        .filter((name) => name !== "")
        .map((name) => `<group>${escapeXml(name)}</group>`),
    ];
    return `  <!-- record ${index + 1} -->\n  <expense date="${escapeXml(date)}" amount='${escapeXml(amount)}'>\n    ${children.join("\n    ")}\n  </expense>`;
  });
  const text = `<?xml version="1.0" encoding="UTF-8"?>\n<?generator Spendings 3.2?>\n<expenses currency="INR">\n${body.join("\n")}\n</expenses>\n`;
  return { text, truth: truthOf(file, RECORDS, (index) => `Entry ${index + 1}`) };
}
