import { SectionPanel, numClass, tableClass } from "../../ui";
import type { CompareRow } from "./compare";
import { rupees } from "./plan";

export interface ComparePanelProps {
  kindLabel: string;
  yearLabel: string;
  rows: readonly CompareRow[];
  loading: boolean;
}

const amountOrDash = (amount: number | null) => (amount === null ? "—" : rupees(amount));

export function ComparePanel({ kindLabel, yearLabel, rows, loading }: ComparePanelProps) {
  const differing = rows.filter((row) => row.differs).length;
  return (
    <SectionPanel
      title="Compared with your records"
      aside={
        loading
          ? "Reading your records…"
          : differing === 0
            ? "Everything matches"
            : `${differing} ${differing === 1 ? "difference" : "differences"} to look at`
      }
    >
      <p className="tax-footnote">
        What the {kindLabel} reports for {yearLabel}, beside your income entries, bank credits and redeemed investments.
        Check each difference before you file.
      </p>
      <table className={`${tableClass} tax-compare`}>
        <thead>
          <tr>
            <th scope="col">Item</th>
            <th scope="col" className={numClass}>
              {kindLabel}
            </th>
            <th scope="col" className={numClass}>
              Your records
            </th>
            <th scope="col">Check</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={row.label} className={row.differs ? "tax-differs" : undefined}>
              <th scope="row">{row.label}</th>
              <td className={numClass}>{amountOrDash(row.statement)}</td>
              <td className={numClass}>{amountOrDash(row.records)}</td>
              <td>
                {row.differs ? (
                  <span className="tax-flag">
                    Differs by {rupees(Math.abs((row.statement ?? 0) - (row.records ?? 0)))}
                  </span>
                ) : (
                  "Matches"
                )}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </SectionPanel>
  );
}
