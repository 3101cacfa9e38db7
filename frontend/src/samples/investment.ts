// The Investment tab's sample records: a deposit, a fund and a retirement account, with a
// closed deposit and its payout, answered in memory. Their open value adds up to the
// dashboard sample's investments figure.
import type { ImportBatch, Investment, InvestmentUpdate } from "../core/investment";
import type { SampleHandlers } from "./types";

const row = (
  fields: Partial<Investment> &
    Pick<Investment, "id" | "category" | "name" | "investedAmount" | "currentValue" | "investmentDate">,
): Investment => ({
  type: "invest",
  accountId: "sample-bank-sbi",
  maturityDate: "",
  attachment: "",
  status: "active",
  parentId: "",
  valueDate: "",
  ...fields,
});

let records: Investment[] = [
  row({
    id: "fd-sbi",
    category: "fixed_deposit",
    name: "SBI Tax Saver FD",
    investedAmount: 150000,
    currentValue: 163400,
    investmentDate: "2021-06-10",
    maturityDate: "2026-06-10",
    valueDate: "2025-03-31",
  }),
  row({
    id: "fd-hdfc-old",
    category: "fixed_deposit",
    name: "HDFC Bank FD @ 7.1%",
    accountId: "sample-bank-hdfc",
    investedAmount: 100000,
    currentValue: 107250,
    investmentDate: "2024-01-15",
    maturityDate: "2025-01-15",
    status: "matured",
    valueDate: "2025-01-15",
  }),
  row({
    id: "fd-hdfc-payout",
    category: "fixed_deposit",
    type: "redemption",
    name: "HDFC Bank FD @ 7.1%",
    accountId: "sample-bank-hdfc",
    investedAmount: 107250,
    currentValue: 0,
    investmentDate: "2025-01-15",
    parentId: "fd-hdfc-old",
  }),
  row({
    id: "mf-ppfas",
    category: "equity_mf",
    name: "Parag Parikh Flexi Cap",
    accountId: "sample-bank-hdfc",
    investedAmount: 420000,
    currentValue: 597400,
    investmentDate: "2022-04-05",
    valueDate: "2025-03-31",
  }),
  row({
    id: "epf",
    category: "retirement",
    name: "Employees' Provident Fund",
    investedAmount: 410000,
    currentValue: 485000,
    investmentDate: "2019-07-01",
    valueDate: "2025-03-31",
  }),
];

let next = 1;
const newId = () => `sample-inv-${next++}`;

function importBatch(_profile: string, batch: ImportBatch) {
  const ids: string[] = [];
  const created = batch.create.map((record) => {
    const id = newId();
    const parentId = record.parentId.startsWith("@") ? (ids[Number(record.parentId.slice(1))] ?? "") : record.parentId;
    ids.push(id);
    return { ...record, id, parentId, status: record.status || "active" };
  });
  records = [...records, ...created];
  const updated = batch.revalue.flatMap((change) => {
    const found = records.find((r) => r.id === change.id);
    if (!found) return [];
    Object.assign(found, {
      currentValue: change.currentValue,
      valueDate: change.valueDate,
      ...(change.status ? { status: change.status } : {}),
    });
    return [found];
  });
  return { created, updated };
}

function recordUpdate(_profile: string, update: InvestmentUpdate) {
  const holding = records.find((r) => r.id === update.investmentId);
  if (!holding) throw new Error("investment not found");
  if (update.kind === "value") {
    Object.assign(holding, { currentValue: update.amount, valueDate: update.date });
    return { investment: holding, redemption: null };
  }
  const redemption = {
    ...holding,
    id: newId(),
    type: "redemption",
    investedAmount: update.amount,
    currentValue: 0,
    investmentDate: update.date,
    parentId: holding.id,
    maturityDate: "",
    attachment: "",
    valueDate: "",
    status: "active",
  };
  records.push(redemption);
  const full = update.kind === "matured" || update.remainingValue === 0;
  if (full) {
    const total = records.filter((r) => r.parentId === holding.id).reduce((s, r) => s + r.investedAmount, 0);
    Object.assign(holding, {
      currentValue: total,
      valueDate: update.date,
      status: update.kind === "matured" ? "matured" : "withdrawn",
    });
    if (update.kind === "matured" || holding.category === "fixed_deposit") holding.maturityDate = update.date;
  } else Object.assign(holding, { currentValue: update.remainingValue, valueDate: update.date });
  return { investment: holding, redemption };
}

export const investmentSamples: SampleHandlers = {
  ListInvestments: () =>
    [...records].sort((a, b) => b.investmentDate.localeCompare(a.investmentDate) || a.name.localeCompare(b.name)),
  CreateInvestment: (_profile: string, record: Investment) => {
    const stored = { ...record, id: newId(), status: record.status || "active" };
    records.push(stored);
    return stored;
  },
  UpdateInvestment: (_profile: string, record: Investment) => {
    const at = records.findIndex((r) => r.id === record.id);
    if (at < 0) throw new Error("investment not found");
    records[at] = { ...record, status: records[at]!.status, parentId: records[at]!.parentId };
    return records[at];
  },
  DeleteInvestment: (_profile: string, id: string) => {
    const gone = records.find((r) => r.id === id);
    records = records.filter((r) => r.id !== id && r.parentId !== id);
    const parent = gone?.parentId ? records.find((r) => r.id === gone.parentId) : undefined;
    if (parent) parent.status = "active";
  },
  RecordInvestmentUpdate: recordUpdate,
  ImportInvestments: importBatch,
  SaveInvestmentAttachment: (_profile: string, id: string, fileName: string) => {
    const found = records.find((r) => r.id === id);
    if (!found) throw new Error("investment not found");
    found.attachment = `profiles/sample/investment/${id}/${fileName}`;
    return found;
  },
  ReadInvestmentAttachment: () => btoa("%PDF-1.4\n% sample proof\n"),
  DeleteInvestmentAttachment: (_profile: string, id: string) => {
    const found = records.find((r) => r.id === id);
    if (!found) throw new Error("investment not found");
    found.attachment = "";
    return found;
  },
};
