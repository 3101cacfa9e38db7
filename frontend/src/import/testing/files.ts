// Test-only: the fixture files beside the readers. Node's file module is reached by name at
// run time because the page's type settings know nothing of Node.
const FS = "node:fs";

type NodeFs = { readFileSync(path: URL): Uint8Array };

export async function fixtureBytes(name: string): Promise<Uint8Array> {
  const fs = (await import(/* @vite-ignore */ FS)) as NodeFs;
  return new Uint8Array(fs.readFileSync(new URL(`../fixtures/${name}`, import.meta.url)));
}

/** A picked file made of fixture bytes, as the import dialog would hand it over. */
export async function fixtureFile(name: string, type = "") {
  const bytes = await fixtureBytes(name);
  return { name, type, arrayBuffer: async () => bytes.slice().buffer };
}

/** Own property names of the built-in prototypes a hostile file might try to extend. */
export function prototypeSnapshot(): string {
  return [Object.prototype, Array.prototype, String.prototype, Function.prototype]
    .map((proto) => Object.getOwnPropertyNames(proto).sort().join(","))
    .join("|");
}
