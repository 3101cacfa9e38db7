// The Account tab in preview mode: two bank accounts and two cards (the ones the Expense
// samples pay from) with fourteen months of salary, rent, bills, card spends and card payments,
// dated around the day the page is opened, and a statement a month for each card. Kept in
// memory, so every dialog behaves as it would against the core.
import type { Transaction, TransactionBulkResult } from "../core/transaction";
import type { BankAccount, CreditCard, Statement } from "../core/types";
import { toIsoDate } from "../format";
import type { SampleHandlers } from "./types";

let banks: BankAccount[] = [
  {
    id: "sample-bank-hdfc",
    name: "HDFC Savings",
    bank: "HDFC Bank",
    type: "savings",
    accountNumber: "50100012344821",
    ifscCode: "HDFC0000123",
    branchName: "Koramangala",
    nomineeName: "Ravi",
  },
  {
    id: "sample-bank-sbi",
    name: "SBI Salary",
    bank: "State Bank of India",
    type: "savings",
    accountNumber: "30211456789",
    ifscCode: "SBIN0004567",
    branchName: "Indiranagar",
    nomineeName: "Asha",
  },
];
let cards: CreditCard[] = [
  {
    id: "sample-card-regalia",
    name: "HDFC Regalia",
    bank: "HDFC Bank",
    type: "visa",
    cardNumber: "4321",
    expiry: "09/28",
    limit: 300000,
    billingDay: 12,
    paymentDays: 20,
  },
  {
    id: "sample-card-amazon",
    name: "ICICI Amazon Pay",
    bank: "ICICI Bank",
    type: "visa",
    cardNumber: "8765",
    expiry: "03/27",
    limit: 150000,
    billingDay: 20,
    paymentDays: 18,
  },
];

// Rows are kept per entity name, as the core keeps them per entity folder.
const transactions = new Map<string, { row: Transaction; seq: number }[]>();
const statements = new Map<string, { row: Statement; seq: number }[]>();
const files = new Map<string, string>();
let seq = 0;
const newId = (prefix: string) => `${prefix}-${(++seq).toString(36).padStart(5, "0")}`;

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

// A one-page PDF that says what it is, so "View attachment" opens something real.
function samplePdf(title: string): string {
  const text = `BT /F1 18 Tf 72 720 Td (${title.replace(/[()\\]/g, "")}) Tj ET`;
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    `<< /Length ${text.length} >>\nstream\n${text}\nendstream`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  ];
  let body = "%PDF-1.4\n";
  const offsets: number[] = [];
  objects.forEach((object, index) => {
    offsets.push(body.length);
    body += `${index + 1} 0 obj\n${object}\nendobj\n`;
  });
  const xref = body.length;
  body += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const offset of offsets) body += `${String(offset).padStart(10, "0")} 00000 n \n`;
  body += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return btoa(body);
}

function addTxn(entity: string, row: Omit<Transaction, "id">): Transaction {
  const stored = { ...row, id: newId("sample-txn") };
  const list = transactions.get(entity) ?? [];
  list.push({ row: stored, seq });
  transactions.set(entity, list);
  return stored;
}

function seed(): void {
  const random = randomSource(20250401);
  const today = new Date();
  const day = (monthsBack: number, dayOfMonth: number) =>
    toIsoDate(new Date(today.getFullYear(), today.getMonth() - monthsBack, Math.min(dayOfMonth, 28)));
  const [hdfc, sbi] = banks as [BankAccount, BankAccount];
  const [regalia, amazon] = cards as [CreditCard, CreditCard];
  const spends: Array<[string, string, string, number]> = [
    ["Swiggy", "Dinner order", "dining", 900],
    ["BigBasket", "Weekly groceries", "groceries", 3200],
    ["Amazon", "Household items", "shopping", 2600],
    ["Uber", "Airport ride", "transport", 850],
    ["Netflix", "Monthly plan", "subscriptions", 649],
    ["Apollo Pharmacy", "Medicines", "health", 1150],
  ];
  for (let back = 13; back >= 0; back--) {
    addTxn(sbi.name, {
      entityId: sbi.id,
      type: "credit",
      amount: 168500,
      date: day(back, 1),
      receiver: "Acme Technologies",
      description: "Salary",
      category: "",
    });
    addTxn(sbi.name, {
      entityId: sbi.id,
      type: "debit",
      amount: 60000,
      date: day(back, 2),
      receiver: "HDFC Savings",
      description: "Transfer to savings",
      category: "misc",
    });
    addTxn(hdfc.name, {
      entityId: hdfc.id,
      type: "credit",
      amount: 60000,
      date: day(back, 2),
      receiver: "SBI Salary",
      description: "Transfer from salary",
      category: "",
    });
    addTxn(sbi.name, {
      entityId: sbi.id,
      type: "debit",
      amount: 32000,
      date: day(back, 5),
      receiver: "Landlord",
      description: "Rent",
      category: "housing",
    });
    addTxn(sbi.name, {
      entityId: sbi.id,
      type: "debit",
      amount: Math.round(2200 + random() * 1800),
      date: day(back, 9),
      receiver: "BESCOM",
      description: "Electricity bill",
      category: "utilities",
    });
    addTxn(hdfc.name, {
      entityId: hdfc.id,
      type: "debit",
      amount: 15000,
      date: day(back, 10),
      receiver: "Zerodha",
      description: "SIP",
      category: "misc",
    });
    if (back % 3 === 0) {
      addTxn(hdfc.name, {
        entityId: hdfc.id,
        type: "credit",
        amount: Math.round(3000 + random() * 2000),
        date: day(back, 30),
        receiver: "HDFC Bank",
        description: "Savings interest",
        category: "",
      });
    }
    for (const card of [regalia, amazon]) {
      let billed = 0;
      const count = 4 + Math.floor(random() * 4);
      for (let i = 0; i < count; i++) {
        const [receiver, description, category, base] = spends[Math.floor(random() * spends.length)]!;
        const amount = Math.round(base * (0.6 + random() * 0.9));
        billed += amount;
        addTxn(card.name, {
          entityId: card.id,
          type: "debit",
          amount,
          date: day(back, 3 + Math.floor(random() * 24)),
          receiver,
          description,
          category,
        });
      }
      if (back > 0) {
        addTxn(card.name, {
          entityId: card.id,
          type: "credit",
          amount: billed,
          date: day(back - 1, card.billingDay),
          receiver: card.bank,
          description: "Card payment received",
          category: "",
        });
        const start = new Date(today.getFullYear(), today.getMonth() - back, card.billingDay);
        const end = new Date(today.getFullYear(), today.getMonth() - back + 1, card.billingDay - 1);
        const mmyy = (d: Date) => `${String(d.getMonth() + 1).padStart(2, "0")}/${String(d.getFullYear()).slice(-2)}`;
        const dd = (d: Date) => String(d.getDate()).padStart(2, "0");
        const path =
          back <= 4
            ? `profiles\\Sample\\account\\${card.name}\\${card.name.replace(/ /g, "_")}_${toIsoDate(start)}_${toIsoDate(end)}.pdf`
            : "";
        if (path) files.set(path, samplePdf(`${card.name} statement ${toIsoDate(start)} to ${toIsoDate(end)}`));
        const list = statements.get(card.name) ?? [];
        list.push({
          row: {
            id: newId("sample-statement"),
            entityId: card.id,
            startDay: dd(start),
            startMonthYear: mmyy(start),
            endDay: dd(end),
            endMonthYear: mmyy(end),
            filePath: path,
            billingAmount: billed,
          },
          seq,
        });
        statements.set(card.name, list);
      }
    }
  }
}
seed();

// The core's duplicate key: date, amount in paise, description with spacing and case ignored.
function duplicateKey(row: Transaction): string {
  const paise = Math.sign(row.amount) * Math.round(Math.abs(row.amount * 100));
  return `${row.date.trim()}\u0000${paise}\u0000${row.description.trim().split(/\s+/).join(" ").toLowerCase()}`;
}

function renameEntity(from: string, to: string): void {
  if (from === to) return;
  for (const store of [transactions, statements] as Map<string, unknown>[]) {
    if (store.has(from)) {
      store.set(to, store.get(from));
      store.delete(from);
    }
  }
}

function forget(name: string): void {
  transactions.delete(name);
  statements.delete(name);
}

function statementsOf(entity: string) {
  const list = statements.get(entity) ?? [];
  statements.set(entity, list);
  return list;
}

export const accountSamples: SampleHandlers = {
  ListBankAccounts: () => banks,
  ListCreditCards: () => cards,
  CreateBankAccount: (_profile: string, account: BankAccount) => {
    const stored = { ...account, id: newId("sample-bank") };
    banks = [...banks, stored];
    return stored;
  },
  UpdateBankAccount: (_profile: string, account: BankAccount) => {
    const old = banks.find((b) => b.id === account.id);
    if (!old) throw new Error("bank account not found");
    renameEntity(old.name, account.name);
    banks = banks.map((b) => (b.id === account.id ? { ...account } : b));
    return account;
  },
  DeleteBankAccount: (_profile: string, id: string) => {
    forget(banks.find((b) => b.id === id)?.name ?? "");
    banks = banks.filter((b) => b.id !== id);
  },
  CreateCreditCard: (_profile: string, card: CreditCard) => {
    const stored = { ...card, id: newId("sample-card") };
    cards = [...cards, stored];
    return stored;
  },
  UpdateCreditCard: (_profile: string, card: CreditCard) => {
    const old = cards.find((c) => c.id === card.id);
    if (!old) throw new Error("credit card not found");
    renameEntity(old.name, card.name);
    cards = cards.map((c) => (c.id === card.id ? { ...card } : c));
    return card;
  },
  DeleteCreditCard: (_profile: string, id: string) => {
    forget(cards.find((c) => c.id === id)?.name ?? "");
    cards = cards.filter((c) => c.id !== id);
  },
  ListAccountTransactions: (_profile: string, entity: string) =>
    [...(transactions.get(entity) ?? [])]
      .sort((a, b) => (a.row.date === b.row.date ? b.seq - a.seq : a.row.date < b.row.date ? 1 : -1))
      .map(({ row }) => row),
  CreateAccountTransaction: (_profile: string, entity: string, row: Transaction) => addTxn(entity, row),
  UpdateAccountTransaction: (_profile: string, entity: string, row: Transaction) => {
    const stored = transactions.get(entity)?.find((t) => t.row.id === row.id);
    if (!stored) throw new Error("transaction not found");
    stored.row = { ...row };
    return stored.row;
  },
  DeleteAccountTransaction: (_profile: string, entity: string, id: string) => {
    transactions.set(
      entity,
      (transactions.get(entity) ?? []).filter((t) => t.row.id !== id),
    );
  },
  BulkCreateAccountTransactions: (_profile: string, entity: string, rows: Transaction[]): TransactionBulkResult => {
    const counts = new Map<string, number>();
    for (const { row } of transactions.get(entity) ?? [])
      counts.set(duplicateKey(row), (counts.get(duplicateKey(row)) ?? 0) + 1);
    const created: Transaction[] = [];
    let skipped = 0;
    for (const row of rows) {
      const key = duplicateKey(row);
      const left = counts.get(key) ?? 0;
      if (left > 0) {
        counts.set(key, left - 1);
        skipped++;
      } else {
        created.push(addTxn(entity, row));
      }
    }
    return { created, skipped };
  },
  ListAccountStatements: (_profile: string, entity: string) =>
    [...statementsOf(entity)].sort((a, b) => b.seq - a.seq).map(({ row }) => row),
  CreateAccountStatement: (_profile: string, entity: string, row: Statement) => {
    const stored = { ...row, id: newId("sample-statement") };
    statementsOf(entity).push({ row: stored, seq });
    return stored;
  },
  UpdateAccountStatement: (_profile: string, entity: string, row: Statement) => {
    const stored = statementsOf(entity).find((s) => s.row.id === row.id);
    if (!stored) throw new Error("statement not found");
    stored.row = { ...row };
    return stored.row;
  },
  DeleteAccountStatement: (_profile: string, entity: string, id: string) => {
    statements.set(
      entity,
      statementsOf(entity).filter((s) => s.row.id !== id),
    );
  },
  DeleteAccountStatementAttachment: (_profile: string, entity: string, id: string) => {
    const stored = statementsOf(entity).find((s) => s.row.id === id);
    if (!stored) throw new Error("statement not found");
    files.delete(stored.row.filePath);
    stored.row = { ...stored.row, filePath: "" };
    return stored.row;
  },
  SaveAccountStatementAttachment: (
    _profile: string,
    entity: string,
    start: string,
    end: string,
    fileName: string,
    data: number[],
  ) => {
    const dot = fileName.lastIndexOf(".");
    const extension = dot > Math.max(fileName.lastIndexOf("/"), fileName.lastIndexOf("\\")) ? fileName.slice(dot) : "";
    const name = [entity, start, end]
      .filter(Boolean)
      .map((part) => part.trim().replace(/[<>:"/\\|?* ]/g, "_"))
      .join("_");
    const path = `profiles\\Sample\\account\\${entity}\\${name}${extension}`;
    let binary = "";
    for (const byte of data) binary += String.fromCharCode(byte);
    files.set(path, btoa(binary));
    return path;
  },
  ReadAccountStatementAttachment: (path: string) => {
    const stored = files.get(path);
    if (stored === undefined) throw new Error("open attachment: no such file");
    return stored;
  },
};
