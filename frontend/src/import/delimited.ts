// Comma-, semicolon- or tab-separated text, the way banks and expense apps export it. The
// reader never fails: whatever the text holds becomes rows of untrimmed text cells.

const CANDIDATES = [",", ";", "\t"] as const;

/** The delimiter that splits the first line into the most pieces; "," on a tie. */
export function sniffDelimiter(text: string): string {
  const breakAt = text.search(/[\r\n]/);
  const firstLine = breakAt < 0 ? text : text.slice(0, breakAt);
  let best: string = CANDIDATES[0];
  let bestPieces = 0;
  for (const candidate of CANDIDATES) {
    const pieces = firstLine.split(candidate).length;
    if (pieces > bestPieces) {
      best = candidate;
      bestPieces = pieces;
    }
  }
  return best;
}

const QUOTE = 0x22;
const CR = 0x0d;
const LF = 0x0a;

export function readDelimitedText(text: string, delimiter?: string): string[][] {
  const source = text.startsWith("\uFEFF") ? text.slice(1) : text;
  const separator = delimiter ?? sniffDelimiter(source);
  // Only a single character can ever match, as the scan compares one character at a time.
  const sep = separator.length === 1 ? separator.charCodeAt(0) : -1;
  const rows: string[][] = [];
  let row: string[] = [];
  let field = "";
  let quoted = false;

  const endField = () => {
    row.push(field);
    field = "";
  };
  const endRow = () => {
    endField();
    rows.push(row);
    row = [];
  };

  // Runs of ordinary characters are taken as one slice: an export of tens of thousands of
  // rows then reads in a blink, where adding character by character took a noticeable pause.
  const length = source.length;
  let i = 0;
  while (i < length) {
    if (quoted) {
      const close = source.indexOf('"', i);
      if (close < 0) {
        field += source.slice(i);
        break;
      }
      field += source.slice(i, close);
      if (source.charCodeAt(close + 1) === QUOTE) {
        field += '"';
        i = close + 2;
      } else {
        quoted = false;
        i = close + 1;
      }
      continue;
    }
    const code = source.charCodeAt(i);
    if (code === QUOTE && field === "") {
      quoted = true;
      i++;
    } else if (code === sep) {
      endField();
      i++;
    } else if (code === CR || code === LF) {
      i += code === CR && source.charCodeAt(i + 1) === LF ? 2 : 1;
      endRow();
    } else {
      // Up to the next separator or line break; a quote in here is plain text, as the field
      // is no longer empty.
      let end = i + 1;
      while (end < length) {
        const next = source.charCodeAt(end);
        if (next === sep || next === CR || next === LF) break;
        end++;
      }
      field += source.slice(i, end);
      i = end;
    }
  }
  if (field !== "" || row.length > 0) endRow();

  return rows.filter((cells) => cells.some((cell) => cell.trim() !== ""));
}
