import type { RecentTxn } from "../../core/dashboard";
import { formatMoney, longDate } from "../../format";
import { Button, EmptyRow, SectionPanel } from "../../ui";
import type { TabId } from "../types";

interface RecentTransactionsProps {
  transactions: readonly RecentTxn[];
  currency: string;
  navigate: (tab: TabId) => void;
}

export function RecentTransactions({ transactions, currency, navigate }: RecentTransactionsProps) {
  return (
    <SectionPanel
      title="Latest transactions"
      aside={
        <Button kind="link" onClick={() => navigate("account")}>
          All accounts
        </Button>
      }
    >
      <div className="dash-table-wrap">
        <table className="ui-table dash-recent">
          <thead>
            <tr>
              <th scope="col">Date</th>
              <th scope="col">Details</th>
              <th scope="col" className="ui-num">
                Amount
              </th>
            </tr>
          </thead>
          <tbody>
            {transactions.length === 0 ? (
              <EmptyRow colSpan={3}>No transactions yet.</EmptyRow>
            ) : (
              transactions.map((txn) => {
                const credit = txn.type === "credit";
                return (
                  <tr key={txn.id}>
                    <td className="dash-nowrap">{longDate(txn.date)}</td>
                    <td>
                      <span className="dash-txn-description">{txn.description}</span>
                      <span className="dash-txn-account">{txn.accountName}</span>
                    </td>
                    <td className={`ui-num${credit ? " dash-tone-good" : ""}`}>
                      {`${credit ? "+" : "−"}${formatMoney(txn.amount, currency)}`}
                    </td>
                  </tr>
                );
              })
            )}
          </tbody>
        </table>
      </div>
    </SectionPanel>
  );
}
