import type { FormatSpec } from "../import/formats/definition";
import type { FieldDef } from "../import/registry";
import { tableClass } from "../ui/table";
import { matchText, rowsReadText } from "./checks";
import { checkFieldValue } from "./rules";
import type { Preview } from "./usePreview";
import { ValueDisplay } from "./ValueDisplay";

interface PreviewSectionProps {
  spec: FormatSpec;
  score: number;
  preview: Preview;
  docFields: FieldDef[];
  rowFields: FieldDef[];
}

// What the definition reads from the sample, as the import screens would get it.
export function PreviewSection({ spec, score, preview, docFields, rowFields }: PreviewSectionProps) {
  const { fields, rows } = preview.values;
  const notFound = docFields.filter((field) => field.required && !(field.key in fields));
  const mappedKeys = new Set(spec.table?.columns.map((column) => column.field) ?? []);
  const columns = rowFields.filter((field) => mappedKeys.has(field.key));
  return (
    <section className="des-section" aria-labelledby="des-preview">
      <h3 id="des-preview">Preview</h3>
      <p className={score >= 0.5 ? "des-good" : "des-warn"}>{matchText(spec, score)}</p>
      {notFound.length > 0 && (
        <p className="des-warn">Required values not found: {notFound.map((field) => field.label).join(", ")}.</p>
      )}
      {preview.values.notes?.map((note) => (
        <p key={note} className="des-warn">
          {note}
        </p>
      ))}
      {spec.table && (
        <>
          <p>{rowsReadText(rows.length)}</p>
          {rows.length > 0 && (
            <div className="des-table-wrap">
              <table className={`${tableClass} des-table`} aria-label="Rows read">
                <thead>
                  <tr>
                    {columns.map((field) => (
                      <th key={field.key} scope="col">
                        {field.label}
                        {field.required ? " *" : ""}
                      </th>
                    ))}
                  </tr>
                </thead>
                <tbody>
                  {rows.slice(0, 10).map((row, at) => (
                    <tr key={at}>
                      {columns.map((field) => {
                        const text = field.key in row ? row[field.key] : undefined;
                        const problem = checkFieldValue(field, text);
                        if (!text) {
                          return (
                            <td
                              key={field.key}
                              className={problem ? "des-flag" : undefined}
                              title={problem || undefined}
                            >
                              {field.required ? "⚠ missing" : ""}
                            </td>
                          );
                        }
                        return (
                          <td key={field.key} className={problem ? "des-flag" : undefined} title={problem || undefined}>
                            {text}
                          </td>
                        );
                      })}
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
          )}
        </>
      )}
      <h4 className="des-subhead">What the app will read</h4>
      {"error" in preview.outcome ? (
        <p className="des-warn">{preview.outcome.error}</p>
      ) : (
        <ValueDisplay value={preview.outcome.value} />
      )}
    </section>
  );
}
