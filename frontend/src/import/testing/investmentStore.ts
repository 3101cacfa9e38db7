// Test-only: what the core's ImportInvestments does with a batch, on a list in memory: rows
// created in order with new ids ("@k" parents resolved to the id given to row k), then the
// revaluations, a status replaced only when one is given.
import type { ImportBatch, Investment } from "../../core/investment";

let made = 0;

export function applyImportBatch(store: readonly Investment[], batch: ImportBatch): Investment[] {
  const next = store.map((row) => ({ ...row }));
  const ids: string[] = [];
  for (const record of batch.create) {
    const id = `made-${++made}`;
    const parentId = record.parentId.startsWith("@") ? ids[Number(record.parentId.slice(1))]! : record.parentId;
    ids.push(id);
    next.push({ ...record, id, parentId, status: record.status || "active" });
  }
  for (const change of batch.revalue) {
    const row = next.find((item) => item.id === change.id);
    if (!row) throw new Error(`investment not found: ${change.id}`);
    row.currentValue = change.currentValue;
    row.valueDate = change.valueDate;
    if (change.status) row.status = change.status;
  }
  return next;
}
