import { tableClass } from "../ui/table";
import { type ListView, valueView } from "./valueView";

function List({ list }: { list: ListView }) {
  if (list.kind === "none") return <span className="des-muted">none</span>;
  if (list.kind === "joined") return <span>{list.text}</span>;
  return (
    <>
      <div className="des-table-wrap">
        <table className={`${tableClass} des-table`}>
          <thead>
            <tr>
              {list.columns.map((column) => (
                <th key={column} scope="col">
                  {column}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {list.rows.map((row, at) => (
              <tr key={at}>
                {row.map((text, column) => (
                  <td key={column}>{text}</td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {list.more > 0 && <p className="des-muted">…and {list.more} more</p>}
    </>
  );
}

// What the target makes of the extraction, whatever its shape.
export function ValueDisplay({ value }: { value: unknown }) {
  const view = valueView(value);
  if (view.kind === "nothing") return <p className="des-muted">Nothing yet.</p>;
  if (view.kind === "text") return <p>{view.text}</p>;
  if (view.kind === "list") return <List list={view.list} />;
  return (
    <div className="des-record">
      {view.members.map((member) =>
        member.kind === "list" ? (
          <div key={member.name}>
            <p className="des-member">
              {member.name} ({member.count})
            </p>
            <List list={member.list} />
          </div>
        ) : (
          <p key={member.name} className="des-member">
            {member.name}: {member.text}
          </p>
        ),
      )}
    </div>
  );
}
