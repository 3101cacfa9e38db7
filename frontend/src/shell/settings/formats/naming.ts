// How an imported .json file gets its name: the file's own name, made unique among the saved
// formats of the same kind, because the store refuses two names of one kind that differ only
// in letter case.

const JSON_SUFFIX = /\.json$/i;

/** The file name without one final ".json", trimmed; the kind's label + " format" when that leaves nothing. */
export function importedFormatName(fileName: string, kindLabel: string): string {
  const base = fileName.replace(JSON_SUFFIX, "").trim();
  return base !== "" ? base : `${kindLabel} format`;
}

/** `name`, or `name (2)`, `name (3)`… — the first that no saved format of `target` uses, ignoring case. */
export function freeFormatName(
  name: string,
  target: string,
  saved: readonly { name: string; target: string }[],
): string {
  const taken = new Set(saved.filter((format) => format.target === target).map((format) => format.name.toLowerCase()));
  if (!taken.has(name.toLowerCase())) return name;
  let counter = 2;
  while (taken.has(`${name} (${counter})`.toLowerCase())) counter++;
  return `${name} (${counter})`;
}
