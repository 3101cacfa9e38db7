// The built-in formats as the settings panel lists them: one line per kind of document, in the
// order the kinds were registered, each with its formats' names.

export interface BuiltInGroup {
  target: string;
  label: string;
  names: string[];
}

export function groupBuiltIns(
  formats: readonly { target: string; name: string }[],
  targets: readonly { target: string; label: string }[],
): BuiltInGroup[] {
  const groups = new Map<string, BuiltInGroup>();
  for (const { target, label } of targets) groups.set(target, { target, label, names: [] });
  for (const format of formats) {
    let group = groups.get(format.target);
    if (!group) {
      // A format of a kind nobody registered still shows, under its bare key.
      group = { target: format.target, label: format.target, names: [] };
      groups.set(format.target, group);
    }
    group.names.push(format.name);
  }
  return [...groups.values()].filter((group) => group.names.length > 0);
}
