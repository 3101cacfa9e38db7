import type { BuiltInGroup } from "./builtIns";

// Closed until asked: most people only ever look at the formats they taught themselves.
export function BuiltInFormats({ count, groups }: { count: number; groups: BuiltInGroup[] }) {
  return (
    <details className="set-builtins">
      <summary className="set-builtins-title">Built-in formats ({count})</summary>
      {groups.length === 0 ? (
        <p className="set-empty">None registered.</p>
      ) : (
        <ul className="set-builtins-list">
          {groups.map((group) => (
            <li key={group.target}>
              <span className="set-builtins-kind">{group.label}:</span> {group.names.join(", ")}
            </li>
          ))}
        </ul>
      )}
    </details>
  );
}
