// The layout-independent statement parser and the summary its recognisers score from.
import type { DocumentInput, TextLine } from "../../document";
import { bankFromText, letterheadBank } from "./banks";
import { statementFacts, statementKind, statementParts } from "./facts";
import { finishStatement } from "./finish";
import { findHeaderLines } from "./layout";
import { furnitureLines, sheetAsLines } from "./tableLines";
import { collectRows } from "./rowCollector";
import { tidyLines } from "./tidy";
import type { StatementKind, StatementParse } from "./types";

export interface StatementSummary {
  kind: StatementKind;
  bank: string | undefined;
  /** A transaction table's header line was found. */
  hasTable: boolean;
  /** Page 1 in lower case. */
  text: string;
}

// Keyed by the input's own line or sheet list, so a summary lives as long as its document.
const linesCache = new WeakMap<object, TextLine[]>();
const summaryCache = new WeakMap<object, StatementSummary>();

const cacheKey = (input: DocumentInput): object => (input.type === "pdf" ? input.lines : input.sheets);

function linesOf(input: DocumentInput): TextLine[] {
  const key = cacheKey(input);
  let lines = linesCache.get(key);
  if (!lines) {
    lines = tidyLines(input.type === "pdf" ? input.lines : sheetAsLines(input.sheets));
    linesCache.set(key, lines);
  }
  return lines;
}

export function parseStatement(input: DocumentInput): StatementParse {
  const lines = linesOf(input);
  const headers = findHeaderLines(lines);
  const rows = collectRows(lines, headers, furnitureLines(lines, headers), input.type === "sheet");
  return finishStatement(statementFacts(lines, headers), rows);
}

export function statementSummary(input: DocumentInput): StatementSummary {
  const key = cacheKey(input);
  const known = summaryCache.get(key);
  if (known) return known;
  const lines = linesOf(input);
  const headers = findHeaderLines(lines);
  const { page1, about } = statementParts(lines, headers);
  const summary: StatementSummary = {
    kind: statementKind(page1),
    bank: letterheadBank(page1) ?? bankFromText(about.map((line) => line.text).join("\n")),
    hasTable: headers.length > 0,
    text: page1
      .map((line) => line.text)
      .join("\n")
      .toLowerCase(),
  };
  summaryCache.set(key, summary);
  return summary;
}
