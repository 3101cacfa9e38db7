// The page's layer rules, checked on every import by where it resolves to (not by how the
// path is spelt, so "../expense/x" from one screen and "../../screens/expense/x" from another
// are the same breach).
//
//   - a screen (screens/<tab>/) never imports another screen; screens/registry.ts and
//     screens/types.ts are the frame's shared entry and may be imported by anyone;
//   - import/ never imports React, nor the page's React parts (ui/, shell/, screens/, designer/);
//   - ui/ never imports core/, not even its types: a widget knows nothing of the records;
//   - only a container calls the core: outside App.tsx, main.tsx, a screen's <Tab>Screen.tsx,
//     the hooks (use*.ts, use*.tsx) of a screen or of shell/, and core/ itself, an import from
//     core/ brings types (`import type`) and constant tables (UPPER_CASE names) only.
//     Tests stand in for the core, so they are free of this last rule only.
import path from "node:path";

const REACT_PACKAGES = /^(react|react-dom)(\/.*)?$/;
const REACT_PARTS = ["ui", "shell", "screens", "designer"];
const CONSTANT_NAME = /^[A-Z][A-Z0-9_]*$/;

/** The file's path under src/, with forward slashes, or null when it lies outside src/. */
function underSrc(srcRoot, file) {
  const rel = path.relative(srcRoot, file);
  if (rel.startsWith("..") || path.isAbsolute(rel)) return null;
  return rel.split(path.sep).join("/");
}

function topFolder(rel) {
  const slash = rel.indexOf("/");
  return slash < 0 ? "" : rel.slice(0, slash);
}

/** "account" for screens/account/x.ts; null for screens/registry.ts or a file outside screens/. */
function screenOf(rel) {
  const m = /^screens\/([^/]+)\//.exec(rel);
  return m ? m[1] : null;
}

function isTest(rel) {
  return /\.test\.tsx?$/.test(rel) || rel.includes("/testing/");
}

/** May this file call the core? */
export function isContainer(rel) {
  if (rel === "App.tsx" || rel === "main.tsx") return true;
  if (topFolder(rel) === "core") return true;
  const base = rel.slice(rel.lastIndexOf("/") + 1);
  const isHook = /^use[A-Z][A-Za-z0-9]*\.tsx?$/.test(base);
  if (/^screens\/[^/]+\/[A-Z][A-Za-z0-9]*Screen\.tsx$/.test(rel)) return true;
  if (isHook && (rel.startsWith("screens/") || rel.startsWith("shell/"))) return true;
  return false;
}

/** True when the declaration brings types only. */
function typeOnly(node) {
  if (node.importKind === "type" || node.exportKind === "type") return true;
  const specifiers = node.specifiers ?? [];
  return specifiers.length > 0 && specifiers.every((s) => s.importKind === "type" || s.exportKind === "type");
}

/** The value names a declaration brings in; null when it brings a whole module or runs it. */
function valueNames(node) {
  if (node.type === "ImportExpression") return null;
  if (node.type === "ExportAllDeclaration") return null;
  const specifiers = node.specifiers ?? [];
  if (node.type === "ImportDeclaration" && specifiers.length === 0) return null;
  const names = [];
  for (const s of specifiers) {
    if (s.importKind === "type" || s.exportKind === "type") continue;
    if (s.type === "ImportNamespaceSpecifier" || s.type === "ImportDefaultSpecifier") return null;
    const imported = s.type === "ImportSpecifier" ? s.imported : s.local;
    names.push(imported.type === "Identifier" ? imported.name : String(imported.value));
  }
  return names;
}

/**
 * The breach an import makes, or null. `from` and `to` are paths under src/ (`to` null for a
 * package), `spec` the import as written.
 */
export function layerBreach({ from, to, spec, typeOnly: onlyTypes, names }) {
  const fromTop = topFolder(from);
  if (fromTop === "import") {
    if (to === null && REACT_PACKAGES.test(spec))
      return "import/ never imports React; readers and parsers stay plain TypeScript";
    if (to !== null && REACT_PARTS.includes(topFolder(to)) && !onlyTypes)
      return `import/ never imports the page's React parts (${topFolder(to)}/)`;
  }
  if (to === null) return null;
  const toTop = topFolder(to);
  const fromScreen = screenOf(from);
  const toScreen = screenOf(to);
  if (fromScreen !== null && toScreen !== null && fromScreen !== toScreen)
    return `screens never import each other: screens/${fromScreen} imports screens/${toScreen}; move the shared piece to ui/ or format/`;
  if (fromTop === "ui" && toTop === "core") return "ui/ never imports core/: a widget takes what it shows as props";
  if (toTop === "core" && !onlyTypes && !isContainer(from) && !isTest(from)) {
    const calls = names === null ? null : names.filter((n) => !CONSTANT_NAME.test(n));
    if (calls === null || calls.length > 0) {
      const what = calls === null ? "the whole module" : calls.join(", ");
      return `only a screen's container and its hooks call the core (${what} from ${to.replace(/\.tsx?$/, "")}); pass it in as props`;
    }
  }
  return null;
}

function resolveSpec(srcRoot, file, spec) {
  if (!spec.startsWith(".")) return null;
  return underSrc(srcRoot, path.resolve(path.dirname(file), spec));
}

const rule = {
  meta: {
    type: "problem",
    docs: { description: "The page's layers: which folder may import which" },
    schema: [{ type: "object", properties: { srcRoot: { type: "string" } }, additionalProperties: false }],
  },
  create(context) {
    const srcRoot = path.resolve(context.options[0]?.srcRoot ?? path.join(context.cwd, "src"));
    const from = underSrc(srcRoot, context.filename);
    if (from === null) return {};
    function check(node) {
      const source = node.source;
      if (!source || source.type !== "Literal" || typeof source.value !== "string") return;
      const spec = source.value;
      const breach = layerBreach({
        from,
        to: resolveSpec(srcRoot, context.filename, spec),
        spec,
        typeOnly: node.type !== "ImportExpression" && typeOnly(node),
        names: valueNames(node),
      });
      if (breach) context.report({ node: source, message: breach });
    }
    return {
      ImportDeclaration: check,
      ExportNamedDeclaration: check,
      ExportAllDeclaration: check,
      ImportExpression: check,
    };
  },
};

export default { rules: { layers: rule } };
