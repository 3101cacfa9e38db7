#!/usr/bin/env node
// Runs one sequence of `coffrely call`s with the Linux program and with the Windows one (under
// Wine), each on a fresh data folder, and fails when an answer, an exit status or the tree of
// files left on disk differs once ids and time stamps are set aside. Names are non-ASCII on
// purpose: a "₹" that reaches Windows in the ANSI code page, a folder written as mojibake or a
// stored path with "\" all show up as a difference.
// Usage: node scripts/compare-calls.mjs LINUX_COFFRELY WINE WINDOWS_COFFRELY_EXE
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

const [linuxBinary, wine, windowsBinary] = process.argv.slice(2);
if (!windowsBinary) {
  console.error("usage: compare-calls.mjs LINUX_COFFRELY WINE WINDOWS_COFFRELY_EXE");
  process.exit(2);
}

const profile = "Identité ₹";
const renamed = "Famille Ünal";
const account = "Épargne ₹";
const bytes = (text) => [...Buffer.from(text, "utf8")];
const rows = [
  { type: "debit", amount: 1250.5, date: "2025-04-03", receiver: "Café Mocha", description: "UPI café ₹" },
  { type: "credit", amount: 90000, date: "2025-04-01", receiver: "", description: "Salaire avril" },
  { type: "debit", amount: 0.125, date: "2025-04-05", receiver: "", description: "Frais" },
];

// Each step: a method and its arguments (from what earlier steps answered); `input` sends the
// arguments on standard input instead of the command line.
const steps = [
  { method: "ListProfiles", args: () => [] },
  { method: "CreateProfile", args: () => [{ name: profile, currency: "INR" }] },
  { method: "CreateProfile", args: () => [{ name: profile }] },
  { method: "CreateBankAccount", args: () => [profile, { name: account, bank: "SBI", type: "savings" }], keep: "bank" },
  { method: "CreateCreditCard", args: () => [profile, { name: "Carte Visa", bank: "HDFC", type: "visa", billingDay: 5, paymentDays: 20 }] },
  { method: "CreateBankAccount", args: () => [profile, { name: "épargne ₹", bank: "SBI", type: "savings" }] },
  { method: "BulkCreateAccountTransactions", args: () => [profile, account, rows] },
  { method: "BulkCreateAccountTransactions", args: () => [profile, account, rows], input: true },
  { method: "ListAccountTransactions", args: () => [profile, account] },
  { method: "SaveAccountStatementAttachment", args: () => [profile, account, "04/25", "05/25", "relevé ₹.pdf", bytes("%PDF relevé")], keep: "statementFile" },
  { method: "CreateAccountStatement", args: (k) => [profile, account, { startDate: "04/25", endDate: "05/25", attachmentPath: k.statementFile }] },
  { method: "ReadAccountStatementAttachment", args: (k) => [k.statementFile] },
  { method: "SavePdfPassword", args: () => [profile, "  Banque ₹ ", "mot de passe ₹ "], keep: "password" },
  { method: "SavePdfPassword", args: () => [profile, "banque ₹", "x"] },
  { method: "UsePdfPassword", args: (k) => [profile, k.password.id] },
  { method: "ListPdfPasswords", args: () => [profile] },
  { method: "CreateVaultFolder", args: () => [profile, "Pièces d’identité ₹"], keep: "folder" },
  { method: "SaveVaultAttachment", args: () => [profile, "Pièces d’identité ₹", "carte ₹.png", bytes("png ₹")], keep: "vaultFile" },
  { method: "CreateVaultDoc", args: (k) => [profile, { folderId: k.folder.id, title: "Carte d’identité", filePath: k.vaultFile }] },
  { method: "SaveIncomeAttachment", args: () => [profile, "Salaire ₹", "2025", "fiche ₹.pdf", bytes("fiche")] },
  { method: "SaveVaultAttachment", args: () => [profile, "Pièces d’identité ₹", "..", bytes("x")] },
  { method: "ExportProfileData", args: () => [profile] },
  { method: "UpdateBankAccount", args: (k) => [profile, { ...k.bank, name: "ÉPARGNE ₹" }] },
  { method: "ListAccountStatements", args: () => [profile, "ÉPARGNE ₹"] },
  { method: "RenameProfile", args: () => [profile, renamed] },
  { method: "ListProfiles", args: () => [] },
  { method: "ListVaultDocs", args: () => [renamed] },
  { method: "ReadVaultAttachment", args: (k) => [k.vaultFile.replace(profile, renamed)] },
  { method: "ListAccountTransactions", args: () => [profile, account] },
  { method: "ReadVaultAttachment", args: () => ["../outside.txt"] },
  { method: "NoSuchMethod", args: () => [] },
  { method: "CreateBankAccount", args: () => [renamed, { name: 7 }] },
];

const ID = /[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}/g;
const STAMP = /\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z/g;

// Ids, stamps and the exported archive (it holds both) differ between any two runs.
function normalised(text) {
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    return text.replace(ID, "<id>").replace(STAMP, "<stamp>");
  }
  if (value && typeof value === "object" && typeof value.data === "string" && "filename" in value) {
    value.data = `<archive of ${value.data.length > 0 ? "some" : "no"} bytes>`;
  }
  return JSON.stringify(value).replace(ID, "<id>").replace(STAMP, "<stamp>");
}

function run(command, dataDir) {
  const kept = {};
  const answers = [];
  for (const step of steps) {
    const args = JSON.stringify(step.args(kept));
    const argv = [...command.slice(1), "--data-dir", dataDir, "call", step.method, step.input ? "-" : args];
    const result = spawnSync(command[0], argv, {
      input: step.input ? args : undefined,
      encoding: "utf8",
      env: { ...process.env, COFFRELY_NO_KEYRING: "1" },
    });
    if (result.error) throw result.error;
    const out = result.stdout.trimEnd();
    const err = result.stderr.trimEnd().split("\n").pop() ?? "";
    if (step.keep && result.status === 0) kept[step.keep] = JSON.parse(out);
    answers.push({
      call: step.method,
      status: result.status,
      answer: result.status === 0 ? normalised(out) : err,
      carriageReturns: out.includes("\r"),
    });
  }
  return answers;
}

// Every file and folder under the data folder, with the contents of the plain files.
function tree(root) {
  const out = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir).sort()) {
      const full = path.join(dir, name);
      const relative = path.relative(root, full).split(path.sep).join("/");
      if (statSync(full).isDirectory()) {
        out.push(`${relative}/`);
        walk(full);
      } else if (/\.db(-journal|-wal|-shm)?$/.test(name)) {
        out.push(relative);
      } else if (!relative.startsWith("renames-in-progress/")) {
        out.push(`${relative}: ${readFileSync(full).toString("utf8")}`);
      }
    }
  };
  walk(root);
  return out;
}

const linuxDir = mkdtempSync(path.join(tmpdir(), "coffrely-compare-linux-"));
const windowsDir = mkdtempSync(path.join(tmpdir(), "coffrely-compare-windows-"));
let failed = 0;
try {
  const linux = run([linuxBinary], linuxDir);
  const windows = run([wine, windowsBinary], windowsDir);
  linux.forEach((expected, i) => {
    const got = windows[i];
    const same = JSON.stringify(expected) === JSON.stringify(got);
    if (!same) {
      failed++;
      console.log(`DIFFERS ${expected.call} (step ${i + 1})\n  linux:   ${JSON.stringify(expected)}\n  windows: ${JSON.stringify(got)}`);
    }
  });
  const linuxTree = tree(linuxDir);
  const windowsTree = tree(windowsDir);
  for (const entry of new Set([...linuxTree, ...windowsTree])) {
    if (linuxTree.includes(entry) !== windowsTree.includes(entry)) {
      failed++;
      console.log(`ON DISK only under ${linuxTree.includes(entry) ? "linux" : "windows"}: ${entry}`);
    }
  }
  console.log(`${steps.length} calls and ${linuxTree.length} files and folders compared: ${failed ? `${failed} differences` : "the same"}`);
} finally {
  rmSync(linuxDir, { recursive: true, force: true });
  rmSync(windowsDir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
