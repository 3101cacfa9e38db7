// The Excel 97–2003 (BIFF8) workbook stream: the globals (date system, number formats, cell
// styles, sheet list, shared strings) and then each worksheet's cell records.
import { type CellValue, DocumentReadError, type Sheet } from "../document";
import { damaged, readCompoundFileStream } from "./compound";
import { RecordList } from "./records";
import { StringParts, readString } from "./strings";

const BOF = 0x0809;
const OLD_BOFS = new Set([0x0009, 0x0209, 0x0409]);
const EOF = 0x000a;
const FILEPASS = 0x002f;
const DATEMODE = 0x0022;
const FORMAT = 0x041e;
const XF = 0x00e0;
const BOUNDSHEET = 0x0085;
const SST = 0x00fc;
const CONTINUE = 0x003c;
const LABELSST = 0x00fd;
const LABEL = 0x0204;
const NUMBER = 0x0203;
const RK = 0x027e;
const MULRK = 0x00bd;
const BOOLERR = 0x0205;
const FORMULA = 0x0006;
const STRING = 0x0207;
const CELL_RECORDS = new Set([LABELSST, LABEL, NUMBER, RK, MULRK, BOOLERR, FORMULA]);

const BIFF8 = 0x0600;
const WORKSHEET = 0;

// Rows are padded to the widest row, so a single stray cell far down and to the right would
// make millions of empty cells. This is far beyond any statement or export.
export const MAX_WORKBOOK_CELLS = 4_000_000;

const OLD_FORMAT_MESSAGE =
  "This .xls file uses the Excel 5.0/95 format or older, which can’t be read. Save it as .xlsx or CSV in Excel and try again.";
const PASSWORD_MESSAGE =
  "This .xls file is password-protected. Remove the password in Excel (or save it as CSV) and try again.";

const u16 = (data: Uint8Array, at: number) => data[at]! | (data[at + 1]! << 8);
const u32 = (data: Uint8Array, at: number) => (u16(data, at) | (u16(data, at + 2) << 16)) >>> 0;
const f64 = (data: Uint8Array, at: number) =>
  new DataView(data.buffer, data.byteOffset, data.byteLength).getFloat64(at, true);

function rkValue(word: number): number {
  let value: number;
  if (word & 0x02) {
    value = (word | 0) >> 2;
  } else {
    const bytes = new DataView(new ArrayBuffer(8));
    bytes.setUint32(4, (word & 0xfffffffc) >>> 0, true);
    value = bytes.getFloat64(0, true);
  }
  return word & 0x01 ? value / 100 : value;
}

const BUILT_IN_DATE_FORMATS = new Set([
  14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 45, 46, 47, 50, 51, 52, 53, 54, 55, 56,
  57, 58,
]);

/** True when a number format code shows a date or a time. */
export function isDateFormat(code: string): boolean {
  const firstSection = code.split(";")[0] ?? "";
  const shown = firstSection.replace(/"[^"]*"|\\.|[_*].|\[[^\]]*\]/g, "");
  if (shown.trim().toLowerCase() === "general") return false;
  return /[dmyhs]/i.test(shown);
}

const DAY_MS = 86_400_000;
const EPOCH_1900 = Date.UTC(1899, 11, 30);
// Beyond this a Date is invalid; such a serial stays a number.
const MAX_DATE_MS = 8.64e15;

function serialDate(serial: number, date1904: boolean): Date | undefined {
  const days = date1904 ? serial + 1462 : serial < 61 ? serial + 1 : serial;
  const ms = Math.round((EPOCH_1900 + days * DAY_MS) / 1000) * 1000;
  return Number.isFinite(ms) && Math.abs(ms) <= MAX_DATE_MS ? new Date(ms) : undefined;
}

interface Globals {
  date1904: boolean;
  dateStyles: boolean[];
  sheets: { name: string; offset: number }[];
  strings: string[];
}

function continuedParts(records: RecordList, first: number): Uint8Array[] {
  const parts = [records.at(first).data];
  for (let i = first + 1; records.type(i) === CONTINUE; i++) parts.push(records.at(i).data);
  return parts;
}

function readGlobals(records: RecordList): Globals {
  let date1904 = false;
  const formats = new Map<number, string>();
  const styleFormats: number[] = [];
  const sheets: Globals["sheets"] = [];
  let strings: string[] = [];

  for (let i = 1; i < records.length && records.type(i) !== EOF; i++) {
    const { type, data } = records.at(i);
    switch (type) {
      case FILEPASS:
        throw new DocumentReadError(PASSWORD_MESSAGE);
      case DATEMODE:
        if (data.length >= 2) date1904 = u16(data, 0) === 1;
        break;
      case FORMAT:
        if (data.length >= 5) formats.set(u16(data, 0), readString(data, 2, 2));
        break;
      case XF:
        if (data.length >= 4) styleFormats.push(u16(data, 2));
        break;
      case BOUNDSHEET:
        if (data.length >= 8 && data[5] === WORKSHEET) {
          sheets.push({ offset: u32(data, 0), name: readString(data, 6, 1) });
        }
        break;
      case SST: {
        if (data.length < 8) break;
        const count = u32(data, 4);
        const parts = new StringParts(continuedParts(records, i), 8);
        // The count comes from the file: the loop is bounded by the bytes actually there,
        // because every string consumes at least its header before the parts run out.
        strings = [];
        for (let n = 0; n < count; n++) strings.push(parts.string(2));
        break;
      }
    }
  }

  const dateStyles = styleFormats.map((id) => {
    const code = formats.get(id);
    return code === undefined ? BUILT_IN_DATE_FORMATS.has(id) : isDateFormat(code);
  });
  return { date1904, dateStyles, sheets, strings };
}

type SheetCells = Map<number, Map<number, CellValue>>;

/** Who wants to follow a long read: the reader calls these as it goes. */
export interface SheetListener {
  /** The sheet being read now reaches this many rows (called as it grows, row by row). */
  rowsSoFar?(rows: number): void;
  /** A sheet is complete. */
  sheetRead?(sheet: Sheet): void;
}

function tooLarge(name: string, rows: number, columns: number): DocumentReadError {
  return new DocumentReadError(
    `This .xls workbook is too large to read: sheet "${name}" spans ${rows} rows and ${columns} columns.`,
  );
}

function readSheet(
  records: RecordList,
  start: number,
  name: string,
  globals: Globals,
  budget: { left: number },
  listener: SheetListener | undefined,
): SheetCells {
  const cells: SheetCells = new Map();
  let lastRow = -1;
  let width = 0;
  const put = (row: number, col: number, value: CellValue) => {
    if (value === null || value === "") return;
    if (row > lastRow || col >= width) {
      if (row > lastRow) listener?.rowsSoFar?.(row + 1);
      lastRow = Math.max(lastRow, row);
      width = Math.max(width, col + 1);
      // Refused as soon as the padded sheet would not fit, before it is collected.
      if ((lastRow + 1) * width > budget.left) throw tooLarge(name, lastRow + 1, width);
    }
    let line = cells.get(row);
    if (!line) cells.set(row, (line = new Map()));
    line.set(col, value);
  };
  const numberCell = (value: number, style: number): CellValue => {
    const date = globals.dateStyles[style] ? serialDate(value, globals.date1904) : undefined;
    return date ?? value;
  };

  let depth = 0;
  let pendingText: { row: number; col: number } | undefined;
  for (let i = start; i < records.length; i++) {
    const { type, data } = records.at(i);
    if (type === BOF) depth++;
    if (type === EOF && --depth === 0) break;
    // Charts embedded in a sheet bring their own BOF…EOF; their records are not cells.
    if (depth !== 1 || type === BOF) continue;

    if (type === STRING && pendingText) {
      const text = new StringParts(continuedParts(records, i)).string(2);
      put(pendingText.row, pendingText.col, text);
      pendingText = undefined;
      continue;
    }
    if (!CELL_RECORDS.has(type) || data.length < 6) continue;
    pendingText = undefined;
    const row = u16(data, 0);
    const col = u16(data, 2);
    const style = u16(data, 4);
    switch (type) {
      case LABELSST:
        if (data.length >= 10) put(row, col, globals.strings[u32(data, 6)] ?? null);
        break;
      case LABEL:
        if (data.length >= 9) put(row, col, readString(data, 6, 2));
        break;
      case NUMBER:
        if (data.length >= 14) put(row, col, numberCell(f64(data, 6), style));
        break;
      case RK:
        if (data.length >= 10) put(row, col, numberCell(rkValue(u32(data, 6)), style));
        break;
      case MULRK: {
        const count = Math.floor((data.length - 6) / 6);
        for (let n = 0; n < count; n++) {
          const at = 4 + n * 6;
          put(row, col + n, numberCell(rkValue(u32(data, at + 2)), u16(data, at)));
        }
        break;
      }
      case BOOLERR:
        if (data.length >= 8 && data[7] === 0) put(row, col, data[6] !== 0);
        break;
      case FORMULA:
        if (data.length < 14) break;
        if (data[12] === 0xff && data[13] === 0xff) {
          if (data[6] === 0) pendingText = { row, col };
          else if (data[6] === 1) put(row, col, data[8] !== 0);
        } else {
          put(row, col, numberCell(f64(data, 6), style));
        }
        break;
    }
  }
  return cells;
}

function toRows(cells: SheetCells, name: string, budget: { left: number }): CellValue[][] {
  let lastRow = -1;
  let width = 0;
  for (const [row, line] of cells) {
    lastRow = Math.max(lastRow, row);
    for (const col of line.keys()) width = Math.max(width, col + 1);
  }
  const size = (lastRow + 1) * width;
  if (size > budget.left) throw tooLarge(name, lastRow + 1, width);
  budget.left -= size;
  const rows: CellValue[][] = [];
  for (let row = 0; row <= lastRow; row++) {
    const line = cells.get(row);
    const values: CellValue[] = new Array<CellValue>(width).fill(null);
    if (line) for (const [col, value] of line) values[col] = value;
    rows.push(values);
  }
  return rows;
}

/** The sheets of a BIFF8 workbook stream. */
export function readBiffWorkbook(stream: Uint8Array, listener?: SheetListener): Sheet[] {
  const records = new RecordList(stream);
  const first = records.length > 0 ? records.at(0) : undefined;
  if (first && OLD_BOFS.has(first.type)) throw new DocumentReadError(OLD_FORMAT_MESSAGE);
  if (!first || first.type !== BOF || first.data.length < 4) throw damaged("no workbook start");
  if (u16(first.data, 0) !== BIFF8) throw new DocumentReadError(OLD_FORMAT_MESSAGE);

  const globals = readGlobals(records);
  const budget = { left: MAX_WORKBOOK_CELLS };
  return globals.sheets.map(({ name, offset }) => {
    const start = records.startingAt(offset);
    if (start < 0 || records.type(start) !== BOF) throw damaged(`sheet "${name}" not found`);
    const sheet = { name, rows: toRows(readSheet(records, start, name, globals, budget, listener), name, budget) };
    listener?.sheetRead?.(sheet);
    return sheet;
  });
}

/** The sheets of an Excel 97–2003 (.xls) file: worksheets only, hidden ones included. */
export function readXlsWorkbook(bytes: Uint8Array, listener?: SheetListener): Sheet[] {
  return readBiffWorkbook(readCompoundFileStream(bytes, ["Workbook", "Book"]), listener);
}
