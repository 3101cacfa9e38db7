// Several statements read together become one import: transactions become lots, holdings
// spread their current value over the lots of their fund (recorded or new), a lot is added
// for units bought before the recorded ones, and funds no longer held are closed.
import type { ImportBatch, Investment, Revaluation } from "../../../core/investment";
import { round2 } from "./blocks";
import type {
  ImportPlan,
  ImportPlanRow,
  InvestmentParse,
  InvestmentRow,
  PlanOptions,
  RecordedInvestment,
} from "./types";

/** Names compared without case, spaces or punctuation. */
export function nameKey(name: string): string {
  return name.toLowerCase().replace(/[^\p{L}\p{N}]+/gu, "");
}

const agree = (a: number, b: number) => Math.abs(a - b) <= 1 + 1e-9;

interface Created {
  record: Investment;
  /** Made from a plan line of step 2 (a purchase or a bought lot), not a holding. */
  fromLine: boolean;
  hasStatus: boolean;
}

interface Lot {
  recorded?: RecordedInvestment;
  created?: Created;
  invested: number;
  current: number;
  date: string;
}

function newRecord(
  fields: Partial<Investment> &
    Pick<Investment, "type" | "name" | "accountId" | "investedAmount" | "currentValue" | "investmentDate">,
): Investment {
  return {
    id: "",
    category: "equity_mf",
    maturityDate: "",
    attachment: "",
    status: "active",
    parentId: "",
    valueDate: "",
    ...fields,
  };
}

/** Shares of `total` in proportion to `weights` (equal when they sum to 0); the last takes the remainder. */
export function spread(total: number, weights: readonly number[]): number[] {
  if (weights.length === 0) return [];
  const sum = weights.reduce((a, b) => a + b, 0);
  const shares = weights.map((weight) => round2(sum === 0 ? total / weights.length : (total * weight) / sum));
  const before = shares.slice(0, -1).reduce((a, b) => a + b, 0);
  shares[shares.length - 1] = round2(total - before);
  return shares;
}

const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

/** The keys of the lines a dialog starts unticked: those already saved. */
export function duplicateKeys(rows: readonly ImportPlanRow[]): string[] {
  return rows.filter((row) => row.duplicate).map((row) => row.key);
}

/**
 * The plan's lines and the batch they make. Without `excluded`, transaction lines already
 * saved are left out, as the dialog starts them unticked, so that they are not taken for new
 * lots when holdings are matched.
 */
export function planInvestmentImport(
  parses: readonly InvestmentParse[],
  recorded: readonly RecordedInvestment[],
  options: PlanOptions = {},
): ImportPlan {
  const dates = options.dates ?? {};
  const given = options.excluded === undefined ? undefined : new Set(options.excluded);
  const lines: ImportPlanRow[] = [];
  const create: Created[] = [];
  const revalue: Revaluation[] = [];
  const account = (row: InvestmentRow) => options.accountId?.trim() || row.reference || "Imported";
  const dateOf = (key: string, own: string) =>
    Object.prototype.hasOwnProperty.call(dates, key) && dates[key] ? dates[key]! : own;

  // 1. Holdings by fund, across all statements.
  interface Group {
    key: string;
    nameKey: string;
    rows: InvestmentRow[];
    valueDate: string;
  }
  const groups = new Map<string, Group>();
  let asOf = "";
  let holdingRowsRead = false;
  parses.forEach((parse, s) => {
    parse.rows.forEach((row, r) => {
      if (row.source !== "mf_holding" && row.source !== "stock_open") return;
      if (row.source === "mf_holding") {
        if (!holdingRowsRead) asOf = parse.asOf ?? row.date;
        holdingRowsRead = true;
      }
      const k = nameKey(row.name);
      const group = groups.get(k);
      if (group) group.rows.push(row);
      else groups.set(k, { key: `${s}:${r}`, nameKey: k, rows: [row], valueDate: parse.asOf ?? row.date });
    });
  });

  // 2. Transactions and closed trades, each a line of its own.
  const seen = new Set<string>();
  const recordedDuplicate = (k: string, type: string, date: string, amount: number) =>
    recorded.some(
      (item) =>
        nameKey(item.name) === k &&
        item.type === type &&
        item.investmentDate === date &&
        agree(item.investedAmount, amount),
    );
  parses.forEach((parse, s) => {
    parse.rows.forEach((row, r) => {
      if (row.source !== "mf_transaction" && row.source !== "stock_closed") return;
      const key = `${s}:${r}`;
      const k = nameKey(row.name);
      const date = dateOf(key, row.date);
      const closed = row.source === "stock_closed" && row.sold !== undefined;
      const identity = `${row.type}|${k}|${date}|${round2(row.investedAmount).toFixed(2)}`;
      const duplicate = seen.has(identity) || recordedDuplicate(k, row.type, date, row.investedAmount);
      seen.add(identity);
      let note = "";
      if (closed) note = `${row.sold!.dateApprox ? "Sold by" : "Sold on"} ${row.sold!.date}`;
      else if (row.dateApprox) note = "Date not in statement";
      lines.push({
        key,
        action: closed ? "sold_lot" : row.type === "redemption" ? "redemption" : "purchase",
        name: row.name,
        date,
        dateApprox: row.dateApprox,
        dateEditable: row.dateApprox,
        investedAmount: row.investedAmount,
        currentValue: closed ? row.sold!.amount : row.currentValue,
        duplicate,
        note,
      });
      const excluded = given ? given.has(key) : duplicate;
      if (excluded || date === "") return;
      if (closed) {
        const sold = row.sold!;
        const position = create.length;
        create.push({
          record: newRecord({
            type: "invest",
            name: row.name,
            accountId: account(row),
            investedAmount: row.investedAmount,
            currentValue: sold.amount,
            investmentDate: date,
            status: "withdrawn",
            valueDate: sold.date,
          }),
          fromLine: true,
          hasStatus: true,
        });
        create.push({
          record: newRecord({
            type: "redemption",
            name: row.name,
            accountId: account(row),
            investedAmount: sold.amount,
            currentValue: 0,
            investmentDate: sold.date > date ? sold.date : date,
            parentId: `@${position}`,
          }),
          fromLine: true,
          hasStatus: false,
        });
        return;
      }
      create.push({
        record: newRecord({
          type: row.type,
          name: row.name,
          accountId: account(row),
          investedAmount: row.investedAmount,
          currentValue: row.type === "invest" ? row.investedAmount : 0,
          investmentDate: date,
        }),
        fromLine: true,
        hasStatus: false,
      });
    });
  });

  // 3. The open lots of a fund, recorded first, then those this import adds.
  const openLots = (k: string, upTo?: string): Lot[] => {
    const lots: Lot[] = [];
    for (const item of recorded) {
      if (item.category !== "equity_mf" || item.type === "redemption") continue;
      if ((item.status || "active") !== "active" || nameKey(item.name) !== k) continue;
      if (upTo !== undefined && item.investmentDate > upTo) continue;
      lots.push({
        recorded: item,
        invested: item.investedAmount,
        current: item.currentValue,
        date: item.investmentDate,
      });
    }
    for (const made of create) {
      const record = made.record;
      if (!made.fromLine || made.hasStatus || record.type !== "invest" || nameKey(record.name) !== k) continue;
      if (upTo !== undefined && record.investmentDate > upTo) continue;
      lots.push({
        created: made,
        invested: record.investedAmount,
        current: record.currentValue,
        date: record.investmentDate,
      });
    }
    return lots;
  };

  const setLot = (lot: Lot, value: number, valueDate: string, status?: "withdrawn") => {
    if (lot.recorded) {
      revalue.push({ id: lot.recorded.id, currentValue: value, valueDate, status: status ?? "" });
    } else if (lot.created) {
      lot.created.record.currentValue = value;
      lot.created.record.valueDate = valueDate;
      if (status) {
        lot.created.record.status = status;
        lot.created.hasStatus = true;
      }
    }
  };

  // 4. Each holding spread over its fund's lots.
  for (const group of groups.values()) {
    const first = group.rows[0]!;
    const invested = round2(group.rows.reduce((sum, row) => sum + row.investedAmount, 0));
    const value = round2(group.rows.reduce((sum, row) => sum + row.currentValue, 0));
    const date = dateOf(group.key, first.date);
    const lots = openLots(group.nameKey);
    const covered = round2(lots.reduce((sum, lot) => sum + lot.invested, 0));
    const gap = round2(invested - covered);
    const extra = lots.length > 0 && gap > Math.max(1, 0.005 * invested);
    const spreadOver = extra ? round2(value - round2((value * gap) / invested)) : value;
    const shares = spread(
      spreadOver,
      lots.map((lot) => lot.invested),
    );
    const duplicate =
      lots.length > 0 &&
      !extra &&
      lots.every((lot) => lot.recorded) &&
      lots.every((lot, i) => agree(shares[i]!, lot.current));
    let note: string;
    if (duplicate) note = "Already up to date";
    else if (lots.length === 0) note = "New holding; purchase date not in statement";
    else {
      note = `Value spread over ${plural(lots.length, "row", "rows")}`;
      if (extra) note += "; adds a row for units bought before them";
    }
    lines.push({
      key: group.key,
      action: "holding",
      name: group.rows.length > 1 ? `${first.name} (${group.rows.length} folios)` : first.name,
      date,
      dateApprox: first.dateApprox,
      dateEditable: first.dateApprox && (lots.length === 0 || extra),
      investedAmount: invested,
      currentValue: value,
      duplicate,
      note,
    });
    const excluded = given ? given.has(group.key) : duplicate;
    if (excluded) continue;
    const base = { type: "invest" as const, name: first.name, accountId: account(first), valueDate: group.valueDate };
    if (lots.length === 0) {
      if (date !== "") {
        create.push({
          record: newRecord({ ...base, investedAmount: invested, currentValue: value, investmentDate: date }),
          fromLine: false,
          hasStatus: false,
        });
      }
      continue;
    }
    if (extra && date !== "") {
      create.push({
        record: newRecord({
          ...base,
          investedAmount: gap,
          currentValue: round2(value - spreadOver),
          investmentDate: date,
        }),
        fromLine: false,
        hasStatus: false,
      });
    }
    lots.forEach((lot, i) => setLot(lot, shares[i]!, group.valueDate));
  }

  // 5. Funds sold off: redeemed, held no more, with lots still open.
  if (holdingRowsRead && asOf !== "") {
    const sold = new Map<string, { name: string; total: number; latest: string }>();
    const gather = (name: string, amount: number, date: string) => {
      const k = nameKey(name);
      if (groups.has(k) || date > asOf) return;
      const entry = sold.get(k);
      if (entry) {
        entry.total = round2(entry.total + amount);
        if (date > entry.latest) entry.latest = date;
      } else sold.set(k, { name, total: round2(amount), latest: date });
    };
    for (const made of create) {
      if (made.record.type === "redemption" && made.record.parentId === "")
        gather(made.record.name, made.record.investedAmount, made.record.investmentDate);
    }
    for (const item of recorded) {
      if (item.type === "redemption" && !item.parentId && item.category === "equity_mf")
        gather(item.name, item.investedAmount, item.investmentDate);
    }
    for (const [k, entry] of sold) {
      const lots = openLots(k, asOf);
      if (lots.length === 0) continue;
      const key = `close:${k}`;
      lines.push({
        key,
        action: "close",
        name: entry.name,
        date: entry.latest,
        dateApprox: false,
        dateEditable: false,
        investedAmount: round2(lots.reduce((sum, lot) => sum + lot.invested, 0)),
        currentValue: entry.total,
        duplicate: false,
        note: `Not in the holding statement; closes ${plural(lots.length, "row", "rows")} as withdrawn`,
      });
      if (given?.has(key)) continue;
      const shares = spread(
        entry.total,
        lots.map((lot) => lot.invested),
      );
      lots.forEach((lot, i) => setLot(lot, shares[i]!, entry.latest, "withdrawn"));
    }
  }

  const batch: ImportBatch = { create: create.map((made) => made.record), revalue };
  return { rows: lines, batch };
}
