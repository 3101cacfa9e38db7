// For whoever debugs a document that does not import: reads FILE with the page's own readers,
// under Node, and prints the DocumentInput as JSON; with --target also how every format of
// that kind scores it and what recognition makes of it.
//
//   npm --prefix frontend run inspect -- FILE [--target T] [--password P] [--format DEF.json]...
//
// --format adds a format definition (as exported from the settings panel) as if it were saved;
// its extraction is printed too. There is no core here, so no saved formats or passwords.
import type { DocumentInput, ReadResult } from "./document";
import { extractWithFormat } from "./formats/engine";
import { readFormatText, savedFormatRuntime } from "./formats/library";
import { useNodeRegexSandbox } from "./formats/nodeRegexSandbox";
import { closeRegexSandbox } from "./formats/regexSandbox";
import type { FormatSpec } from "./formats/definition";
import { readPdfLines } from "./pdf";
import { NO_SAVED_PASSWORDS } from "./passwords";
import { isPdfFile, readImportFile } from "./readFile";
import { type ReadOutcome, readingOutcome } from "./result";
import { importTarget, importTargets, rankFormats, recogniseDocument, setSavedFormatLoader } from "./registry";
import { registerStandardTargets } from "./targets";
import {
  CASH_ACCOUNT,
  type ExpenseRead,
  expenseRows,
  installExpenseReading,
  readExpenseRecords,
} from "./parsers/expense";
import { installInvestmentReading } from "./parsers/investment";
import { installStatementReading } from "./parsers/statement";
import { installTaxReading } from "./parsers/tax";
import { installPayslipReading } from "./parsers/payslip";
import { errorText } from "../format/errors";

interface NodeProcess {
  argv: string[];
  env: Record<string, string | undefined>;
  exitCode?: number;
  stdout: { write(text: string): void };
  stderr: { write(text: string): void };
}
type NodeFs = { promises: { readFile(path: string): Promise<Uint8Array> } };
type NodePath = { resolve(...paths: string[]): string };

const host = (globalThis as unknown as { process: NodeProcess }).process;
const FS = "node:fs";
const PATH = "node:path";

const USAGE = "usage: npm run inspect -- FILE [--target T] [--password P] [--format DEF.json]...";

interface Options {
  file: string;
  target?: string;
  password?: string;
  formats: string[];
}

function parseArguments(args: readonly string[]): Options {
  const formats: string[] = [];
  let file: string | undefined;
  let target: string | undefined;
  let password: string | undefined;
  for (let i = 0; i < args.length; i++) {
    const arg = args[i]!;
    const value = () => {
      const next = args[++i];
      if (next === undefined) throw new Error(`${arg} needs a value\n${USAGE}`);
      return next;
    };
    if (arg === "--target") target = value();
    else if (arg === "--password") password = value();
    else if (arg === "--format") formats.push(value());
    else if (arg.startsWith("--") || file !== undefined) throw new Error(`unexpected argument ${arg}\n${USAGE}`);
    else file = arg;
  }
  if (file === undefined) throw new Error(USAGE);
  return {
    file,
    formats,
    ...(target === undefined ? {} : { target }),
    ...(password === undefined ? {} : { password }),
  };
}

const baseName = (path: string) => path.split(/[\\/]/).pop() ?? path;

async function readDocument(fs: NodeFs, options: Options): Promise<ReadOutcome<ReadResult>> {
  const bytes = await fs.promises.readFile(options.file);
  const name = baseName(options.file);
  const file = {
    name,
    type: name.toLowerCase().endsWith(".pdf") ? "application/pdf" : "",
    arrayBuffer: async () => new Uint8Array(bytes).buffer,
  };
  if (options.password !== undefined && isPdfFile(file)) {
    const password = options.password;
    return readingOutcome(async (): Promise<ReadResult> => ({
      input: { type: "pdf", lines: await readPdfLines(new Uint8Array(bytes), password) },
    }));
  }
  // Without a core the saved-password list cannot be had, which the reader treats as empty.
  return readImportFile(file, NO_SAVED_PASSWORDS);
}

async function describeTarget(target: string, input: DocumentInput, formats: Map<string, FormatSpec>) {
  if (!importTarget(target)) {
    throw new Error(
      `unknown target ${target}; known: ${importTargets()
        .map((known) => known.target)
        .join(", ")}`,
    );
  }
  const ranked = await rankFormats(target, input);
  const extracted: Record<string, unknown> = {};
  for (const { format } of ranked) {
    const spec = formats.get(format.id);
    if (spec) extracted[format.id] = await extractWithFormat(spec, input);
  }
  const recognised = await recogniseDocument(target, input);
  return {
    ranked: ranked.map(({ format, score }) => ({ id: format.id, name: format.name, builtIn: format.builtIn, score })),
    extracted,
    recognised: recognised.ok ? { format: recognised.value.format.id, result: recognised.value.result } : null,
  };
}

// JSON with every flat list or record (a row of cells, one text cell) on a line of its own,
// so that a sheet reads as rows.
function layout(value: unknown, indent = ""): string {
  const plain: unknown = JSON.parse(JSON.stringify(value));
  if (plain === null || typeof plain !== "object") return JSON.stringify(plain);
  const entries: [string | undefined, unknown][] = Array.isArray(plain)
    ? plain.map((item): [undefined, unknown] => [undefined, item])
    : Object.entries(plain);
  const open = Array.isArray(plain) ? "[" : "{";
  const close = Array.isArray(plain) ? "]" : "}";
  const flat = entries.every(([, item]) => item === null || typeof item !== "object");
  const inner = indent + "  ";
  const parts = entries.map(([key, item]) => {
    const head = key === undefined ? "" : `${JSON.stringify(key)}: `;
    return head + (flat ? JSON.stringify(item) : layout(item, inner));
  });
  if (parts.length === 0) return open + close;
  if (flat) return `${open}${parts.join(", ")}${close}`;
  return `${open}\n${parts.map((part) => inner + part).join(",\n")}\n${indent}${close}`;
}

async function main(): Promise<void> {
  const options = parseArguments(host.argv.slice(2));
  const fs = (await import(/* @vite-ignore */ FS)) as NodeFs;
  const path = (await import(/* @vite-ignore */ PATH)) as NodePath;
  // npm runs the script in frontend/; paths are meant from where the command was typed.
  const from = host.env.INIT_CWD ?? ".";
  options.file = path.resolve(from, options.file);
  options.formats = options.formats.map((name) => path.resolve(from, name));
  await useNodeRegexSandbox();
  registerStandardTargets();
  installStatementReading();
  installExpenseReading();
  installInvestmentReading();
  installTaxReading();
  installPayslipReading();

  const formats = new Map<string, FormatSpec>();
  for (const name of options.formats) {
    const text = new TextDecoder().decode(await fs.promises.readFile(name));
    const spec = readFormatText(text);
    if (!spec.ok) throw new Error(spec.problems.join(" "));
    formats.set(`file:${baseName(name)}`, spec.value);
  }
  setSavedFormatLoader(async () =>
    [...formats].map(([id, spec]) => savedFormatRuntime({ id, name: id.slice(5), target: spec.target, spec })),
  );

  // Expense JSON and XML files are lists of records, not documents: they are converted directly.
  if (options.target === "expense" && /\.(?:json|xml)$/i.test(options.file)) {
    const text = new TextDecoder().decode(await fs.promises.readFile(options.file));
    const converted = readExpenseRecords(baseName(options.file), text, [CASH_ACCOUNT]);
    host.stdout.write(`${layout({ file: baseName(options.file), converted })}\n`);
    return;
  }
  const read = await readDocument(fs, options);
  if (!read.ok) {
    // What the page would show for this file.
    host.stderr.write(`${read.problems.join("\n")}\n`);
    host.exitCode = 1;
    return;
  }
  const { input, savedLabel } = read.value;
  const report: Record<string, unknown> = { file: baseName(options.file) };
  if (savedLabel !== undefined) report.savedLabel = savedLabel;
  report.input = input;
  if (options.target !== undefined) Object.assign(report, await describeTarget(options.target, input, formats));
  const recognised = report.recognised as { result: unknown } | null | undefined;
  if (options.target === "expense" && recognised)
    report.converted = expenseRows(recognised.result as ExpenseRead, [CASH_ACCOUNT]);
  host.stdout.write(`${layout(report)}\n`);
}

main()
  .catch((err: unknown) => {
    // A locked PDF, a bad argument, or a fault.
    host.stderr.write(`${errorText(err)}\n`);
    host.exitCode = 1;
  })
  .finally(closeRegexSandbox);
