// Statements nobody here wrote by hand: each is composed from layout features drawn with a fixed
// seed (column sets and orders, wordings, date and amount forms, wrapping, page furniture, order,
// bank or card, summary boxes) and read from the lines the PDF reader would make of it. A sample
// is written as real PDF files and read through the PDF reader itself.
import { describe, expect, it } from "vitest";
import { compareReading } from "../../../../scripts/statement-fixtures/random/compare";
import {
  generateStatement,
  statementLines,
  type GeneratedStatement,
} from "../../../../scripts/statement-fixtures/random/compose";
import { writePdf } from "../../../../scripts/statement-fixtures/pdf";
import { exportCsv, exportTruth, exportXls, exportXlsx } from "../../../../scripts/statement-fixtures/random/exports";
import { NO_SAVED_PASSWORDS } from "../../passwords";
import { readImportFile } from "../../readFile";
import { readPdfLines } from "../../pdf";
import { parseStatement } from "./parse";

const COUNT = 320;

function report(
  statements: readonly GeneratedStatement[],
  read: (statement: GeneratedStatement) => ReturnType<typeof parseStatement>,
) {
  let rows = 0;
  let rowsRight = 0;
  let exact = 0;
  const faults: string[] = [];
  for (const statement of statements) {
    const { facts, rowsRight: right, rowsWrong } = compareReading(read(statement), statement.truth);
    rows += statement.truth.transactions.length;
    rowsRight += right;
    if (facts.length === 0 && rowsWrong.length === 0) exact++;
    else
      faults.push(
        `seed ${statement.seed} (${statement.features}):\n  ${[...facts, ...rowsWrong.slice(0, 6)].join("\n  ")}`,
      );
  }
  return { rows, rowsRight, exact, faults };
}

describe("generated statements", () => {
  const statements = Array.from({ length: COUNT }, (_, seed) => generateStatement(seed));

  it("draws bank and card statements of many layouts", () => {
    const kinds = new Set(statements.map((statement) => statement.truth.kind));
    const layouts = new Set(statements.map((statement) => statement.features));
    expect(kinds).toEqual(new Set(["bank", "credit_card"]));
    expect(layouts.size).toBe(COUNT);
  });

  it("reads every row and every fact of each, from the lines the PDF reader makes", () => {
    const { rows, rowsRight, exact, faults } = report(statements, (statement) =>
      parseStatement({ type: "pdf", lines: statementLines(statement) }),
    );
    console.log(
      `generated statements: ${rowsRight} of ${rows} rows read exactly, ${exact} of ${statements.length} statements exact`,
    );
    expect(faults).toEqual([]);
  });

  it("reads a sample written as PDF files through the PDF reader the same way", async () => {
    const sample = statements.filter((statement) => statement.seed % 16 === 0);
    const read = new Map<number, ReturnType<typeof parseStatement>>();
    for (const statement of sample) {
      const lines = await readPdfLines(writePdf(statement.pages));
      // Positions differ from the drawn ones only by the file's rounding to hundredths.
      expect(lines.map((line) => line.text)).toEqual(statementLines(statement).map((line) => line.text));
      read.set(statement.seed, parseStatement({ type: "pdf", lines }));
    }
    const { exact, faults } = report(sample, (statement) => read.get(statement.seed)!);
    console.log(`generated PDF files: ${exact} of ${sample.length} statements exact`);
    expect(faults).toEqual([]);
  }, 120_000);
});

describe("generated statements as exports", () => {
  // Every third bank statement, in each of the three file kinds banks export.
  const banks = Array.from({ length: COUNT }, (_, seed) => generateStatement(seed)).filter(
    (statement) => statement.truth.kind === "bank" && statement.seed % 3 === 0,
  );
  const kinds = [
    ["csv", async (statement: GeneratedStatement) => exportCsv(statement)],
    ["xlsx", exportXlsx],
    ["xls", async (statement: GeneratedStatement) => exportXls(statement)],
  ] as const;

  it.each(kinds)(
    "reads every row and fact of each .%s export",
    async (extension, write) => {
      const faults: string[] = [];
      let exact = 0;
      for (const statement of banks) {
        const bytes = await write(statement);
        const file = {
          name: `statement-${statement.seed}.${extension}`,
          type: "",
          arrayBuffer: async () => bytes.slice().buffer,
        };
        const outcome = await readImportFile(file, NO_SAVED_PASSWORDS);
        if (!outcome.ok) {
          faults.push(`seed ${statement.seed}: ${outcome.problems.join(" ")}`);
          continue;
        }
        const { facts, rowsWrong } = compareReading(parseStatement(outcome.value.input), exportTruth(statement));
        if (facts.length === 0 && rowsWrong.length === 0) exact++;
        else
          faults.push(
            `seed ${statement.seed} (${statement.features}):\n  ${[...facts, ...rowsWrong.slice(0, 4)].join("\n  ")}`,
          );
      }
      console.log(`generated .${extension} exports: ${exact} of ${banks.length} statements exact`);
      expect(faults).toEqual([]);
    },
    120_000,
  );
});
