// What the profile's own records hold for checking a year against the portal: every bank
// account's transactions and the investments. Read only once a statement has been read.
import { ListBankAccounts } from "../../core/methods";
import { ListInvestments } from "../../core/investment";
import { ListAccountTransactions } from "../../core/transaction";
import { useCoreData } from "../../ui";
import type { YearRecords } from "./compare";

export type LoadedRecords = Omit<YearRecords, "streams">;

async function loadRecords(profile: string): Promise<LoadedRecords> {
  const [accounts, investments] = await Promise.all([ListBankAccounts(profile), ListInvestments(profile)]);
  const lists = await Promise.all((accounts ?? []).map((account) => ListAccountTransactions(profile, account.name)));
  return { transactions: lists.flatMap((list) => list ?? []), investments: investments ?? [] };
}

export function useYearRecords(profile: string, wanted: boolean) {
  return useCoreData<LoadedRecords>(wanted && profile ? profile : null, () => loadRecords(profile), {
    failureLead: "Failed to load records for the comparison:",
  });
}
