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

export function readDelimitedText(text: string, delimiter?: string): string[][] {
  const source = text.startsWith("\uFEFF") ? text.slice(1) : text;
  const separator = delimiter ?? sniffDelimiter(source);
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

  for (let i = 0; i < source.length; i++) {
    const ch = source[i]!;
    if (quoted) {
      if (ch === '"') {
        if (source[i + 1] === '"') {
          field += '"';
          i++;
        } else {
          quoted = false;
        }
      } else {
        field += ch;
      }
    } else if (ch === '"' && field === "") {
      quoted = true;
    } else if (ch === separator) {
      endField();
    } else if (ch === "\r" || ch === "\n") {
      if (ch === "\r" && source[i + 1] === "\n") i++;
      endRow();
    } else {
      field += ch;
    }
  }
  if (field !== "" || row.length > 0) endRow();

  return rows.filter((cells) => cells.some((cell) => cell.trim() !== ""));
}
