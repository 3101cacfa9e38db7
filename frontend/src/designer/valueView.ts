// How the designer shows what the target would read from the sample: plain values as text,
// lists as short tables or runs of text, records member by member.

export type ListView =
  | { kind: "none" }
  | { kind: "table"; columns: string[]; rows: string[][]; more: number }
  | { kind: "joined"; text: string };

export type MemberView =
  { name: string; kind: "list"; count: number; list: ListView } | { name: string; kind: "text"; text: string };

export type ValueView =
  | { kind: "nothing" }
  | { kind: "list"; list: ListView }
  | { kind: "text"; text: string }
  | { kind: "record"; members: MemberView[] };

const SHOWN = 10;

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value) && !(value instanceof Date);
}

/** One value as text: "—" for nothing, dates as YYYY-MM-DD, records as JSON cut to 80 characters. */
export function valueText(value: unknown): string {
  if (value === null || value === undefined || value === "") return "—";
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? "—" : value.toISOString().slice(0, 10);
  if (typeof value === "object") {
    const json = JSON.stringify(value) ?? "";
    return json.length > 80 ? `${json.slice(0, 77)}…` : json;
  }
  return String(value);
}

export function listView(list: readonly unknown[]): ListView {
  if (list.length === 0) return { kind: "none" };
  const first = list.slice(0, SHOWN);
  if (first.every(isRecord)) {
    const columns: string[] = [];
    for (const record of first) {
      for (const name of Object.keys(record)) {
        if (columns.length < 8 && !columns.includes(name)) columns.push(name);
      }
    }
    const rows = first.map((record) => columns.map((name) => valueText(record[name])));
    return { kind: "table", columns, rows, more: Math.max(0, list.length - SHOWN) };
  }
  const text = first.map(valueText).join(", ");
  return { kind: "joined", text: list.length > SHOWN ? `${text}, …` : text };
}

export function valueView(value: unknown): ValueView {
  if (value === null || value === undefined) return { kind: "nothing" };
  if (Array.isArray(value)) return { kind: "list", list: listView(value) };
  if (!isRecord(value)) return { kind: "text", text: valueText(value) };
  return {
    kind: "record",
    members: Object.keys(value).map((name): MemberView => {
      const member = value[name];
      return Array.isArray(member)
        ? { name, kind: "list", count: member.length, list: listView(member) }
        : { name, kind: "text", text: valueText(member) };
    }),
  };
}
