import type { AutoFillStream, StreamKind } from "../../core/taxes";
import { SectionPanel, Select, numClass, tableClass } from "../../ui";
import { rupees } from "./plan";

export const STREAM_KIND_LABELS: Readonly<Record<StreamKind, string>> = {
  salary: "Salary",
  other: "Other income",
  exempt: "Not taxable",
};
const KINDS: readonly StreamKind[] = ["salary", "other", "exempt"];

export interface StreamsPanelProps {
  streams: readonly AutoFillStream[];
  yearLabel: string;
  onKind: (streamId: string, kind: StreamKind) => void;
}

const amountOrDash = (amount: number) => (amount === 0 ? "—" : rupees(amount));

export function StreamsPanel({ streams, yearLabel, onKind }: StreamsPanelProps) {
  return (
    <SectionPanel title="Income streams" aside={`From Income, ${yearLabel}`}>
      <table className={tableClass}>
        <thead>
          <tr>
            <th scope="col">Stream</th>
            <th scope="col" className={numClass}>
              Gross
            </th>
            <th scope="col" className={numClass}>
              TDS
            </th>
            <th scope="col">Counts as</th>
          </tr>
        </thead>
        <tbody>
          {streams.map((stream) => (
            <tr key={stream.id} className={stream.kind === "exempt" ? "tax-muted" : undefined}>
              <th scope="row">{stream.name}</th>
              <td className={numClass}>{amountOrDash(stream.gross)}</td>
              <td className={numClass}>{amountOrDash(stream.tds)}</td>
              <td>
                <Select
                  label={`Counts as, ${stream.name}`}
                  value={stream.kind}
                  options={KINDS.map((kind) => ({ value: kind, label: STREAM_KIND_LABELS[kind] }))}
                  onChange={(value) => onKind(stream.id, value as StreamKind)}
                />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <p className="tax-footnote">
        Gross is what was received plus deductions and tax. Salary gets the standard deduction; not taxable streams are
        left out.
      </p>
    </SectionPanel>
  );
}
