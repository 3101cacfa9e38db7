// Test-only: writes an Excel 97–2003 workbook (BIFF8 in a compound file) from sheets of text,
// number and date cells, as fixture generators need .xls files and no spreadsheet program is
// at hand. It writes what Excel itself writes for such a sheet: a shared-string table (run on
// into CONTINUE records, a string split mid-way when it must be), RK cells for numbers that
// fit one and NUMBER cells for the rest, a date style, DIMENSIONS, merged ranges, and a
// Workbook stream of at least 4096 bytes so it lives in ordinary sectors.

export type XlsCell = string | number | Date | null | undefined;

export interface XlsSheet {
  name: string;
  rows: readonly (readonly XlsCell[])[];
  /** Merged ranges as [first row, first column, last row, last column]; only recorded. */
  merges?: readonly (readonly [number, number, number, number])[];
}

export interface XlsOptions {
  /** The number format of date cells; "dd-mmm-yyyy" unless given. */
  dateFormat?: string;
  /** "Workbook" (Excel 97 and later) unless given; some writers use "Book". */
  streamName?: string;
  /** Store numbers as NUMBER records only, never RK. */
  noRk?: boolean;
}

const BOF = 0x0809;
const EOF = 0x000a;
const CODEPAGE = 0x0042;
const WINDOW1 = 0x003d;
const FONT = 0x0031;
const FORMAT = 0x041e;
const XF = 0x00e0;
const BOUNDSHEET = 0x0085;
const SST = 0x00fc;
const CONTINUE = 0x003c;
const DIMENSIONS = 0x0200;
const WINDOW2 = 0x023e;
const MERGECELLS = 0x00e5;
const LABELSST = 0x00fd;
const NUMBER = 0x0203;
const RK = 0x027e;

// Data bytes a record may carry; longer contents go on in CONTINUE records.
const MAX_RECORD = 8224;
const GENERAL_STYLE = 15;
const DATE_STYLE = 16;
const DATE_FORMAT_ID = 164;

class Bytes {
  readonly out: number[] = [];
  u8(value: number) {
    this.out.push(value & 0xff);
    return this;
  }
  u16(value: number) {
    return this.u8(value).u8(value >> 8);
  }
  u32(value: number) {
    return this.u16(value & 0xffff).u16(value >>> 16);
  }
  f64(value: number) {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, value, true);
    this.out.push(...new Uint8Array(view.buffer));
    return this;
  }
  bytes(values: readonly number[]) {
    for (const value of values) this.out.push(value);
    return this;
  }
}

const isWide = (text: string) => [...text].some((char) => char.charCodeAt(0) > 0xff);

function characters(text: string, wide: boolean): number[] {
  const out: number[] = [];
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    if (wide) out.push(unit & 0xff, unit >> 8);
    else out.push(unit);
  }
  return out;
}

/** A unicode string with a 16-bit or 8-bit character count. */
function unicodeString(text: string, countBytes: 1 | 2): number[] {
  const wide = isWide(text);
  const head = new Bytes();
  if (countBytes === 1) head.u8(text.length);
  else head.u16(text.length);
  return [...head.out, wide ? 1 : 0, ...characters(text, wide)];
}

function record(type: number, data: readonly number[]): number[] {
  if (data.length > MAX_RECORD) throw new Error(`record ${type.toString(16)} too long`);
  return [...new Bytes().u16(type).u16(data.length).out, ...data];
}

/**
 * The shared-string table and its CONTINUE records. A string whose characters cross a record
 * boundary starts the next record with a fresh option byte, as the format requires; its count
 * and option byte never straddle one.
 */
function sharedStrings(strings: readonly string[], total: number): number[] {
  const parts: number[][] = [[...new Bytes().u32(total).u32(strings.length).out]];
  const room = () => MAX_RECORD - parts[parts.length - 1]!.length;
  for (const text of strings) {
    const wide = isWide(text);
    const width = wide ? 2 : 1;
    if (room() < 3 + width) parts.push([]);
    parts[parts.length - 1]!.push(...new Bytes().u16(text.length).u8(wide ? 1 : 0).out);
    let at = 0;
    while (at < text.length) {
      const fit = Math.floor(room() / width);
      if (fit === 0) {
        parts.push([wide ? 1 : 0]);
        continue;
      }
      const piece = text.slice(at, at + fit);
      parts[parts.length - 1]!.push(...characters(piece, wide));
      at += piece.length;
    }
  }
  return parts.flatMap((data, i) => record(i === 0 ? SST : CONTINUE, data));
}

// A number fits an RK word when it (or a hundred times it) is a 30-bit integer, or when its
// float has nothing in the low 34 bits.
function rkWord(value: number): number | undefined {
  const fitsInt = (n: number) => Number.isInteger(n) && n >= -(2 ** 29) && n < 2 ** 29;
  if (fitsInt(value)) return ((value << 2) | 2) >>> 0;
  const hundred = Math.round(value * 100);
  if (fitsInt(hundred) && hundred / 100 === value) return ((hundred << 2) | 3) >>> 0;
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value, true);
  if (view.getUint32(0, true) === 0 && (view.getUint32(4, true) & 3) === 0) return view.getUint32(4, true);
  return undefined;
}

const DAY_MS = 86_400_000;
const EPOCH_1900 = Date.UTC(1899, 11, 30);

/** The 1900-system serial of a date-time (dates from March 1900 on). */
export function excelSerial(date: Date): number {
  return (date.getTime() - EPOCH_1900) / DAY_MS;
}

function numberCell(row: number, col: number, value: number, style: number, noRk: boolean): number[] {
  const rk = noRk ? undefined : rkWord(value);
  const head = new Bytes().u16(row).u16(col).u16(style);
  if (rk !== undefined) return record(RK, [...head.u32(rk).out]);
  return record(NUMBER, [...head.f64(value).out]);
}

function sheetRecords(sheet: XlsSheet, stringIndex: Map<string, number>, options: XlsOptions): number[] {
  const out: number[] = [];
  const width = Math.max(0, ...sheet.rows.map((row) => row.length));
  out.push(...record(DIMENSIONS, new Bytes().u32(0).u32(sheet.rows.length).u16(0).u16(width).u16(0).out));
  sheet.rows.forEach((row, r) => {
    row.forEach((value, c) => {
      if (value === null || value === undefined || value === "") return;
      if (typeof value === "string") {
        out.push(...record(LABELSST, new Bytes().u16(r).u16(c).u16(GENERAL_STYLE).u32(stringIndex.get(value)!).out));
      } else if (value instanceof Date) {
        out.push(...numberCell(r, c, excelSerial(value), DATE_STYLE, options.noRk ?? false));
      } else if (Number.isFinite(value)) {
        out.push(...numberCell(r, c, value, GENERAL_STYLE, options.noRk ?? false));
      }
    });
  });
  // WINDOW2: default grid flags, top-left cell A1.
  out.push(...record(WINDOW2, new Bytes().u16(0x06b6).u16(0).u16(0).u16(64).u16(0).u16(0).u16(0).u16(0).out));
  const merges = sheet.merges ?? [];
  for (let at = 0; at < merges.length; at += 1027) {
    const chunk = merges.slice(at, at + 1027);
    const data = new Bytes().u16(chunk.length);
    for (const [r1, c1, r2, c2] of chunk) data.u16(r1).u16(r2).u16(c1).u16(c2);
    out.push(...record(MERGECELLS, data.out));
  }
  return out;
}

function bof(kind: number): number[] {
  // BIFF8, the kind (5 globals, 16 worksheet), build 0x0DBB of year 1996, history flags.
  return record(BOF, new Bytes().u16(0x0600).u16(kind).u16(0x0dbb).u16(0x07cc).u32(0x000100c1).u32(0x00000406).out);
}

function xfRecord(format: number, style: boolean): number[] {
  const data = new Bytes()
    .u16(0) // font
    .u16(format)
    .u16(style ? 0xfff5 : 0x0001) // style XF with no parent, or cell XF of style 0
    .u8(0x20) // bottom-aligned
    .u8(0)
    .u8(0)
    .u8(style ? 0 : 0xf8) // a cell XF sets its own attributes
    .u32(0)
    .u32(0)
    .u16(0x20c0);
  return record(XF, data.out);
}

/** The Workbook stream: globals, then every sheet, with the sheet offsets filled in. */
export function xlsWorkbookStream(sheets: readonly XlsSheet[], options: XlsOptions = {}): Uint8Array {
  const strings: string[] = [];
  const stringIndex = new Map<string, number>();
  let total = 0;
  for (const sheet of sheets) {
    for (const row of sheet.rows) {
      for (const value of row) {
        if (typeof value !== "string" || value === "") continue;
        total++;
        if (!stringIndex.has(value)) {
          stringIndex.set(value, strings.length);
          strings.push(value);
        }
      }
    }
  }
  const font = record(FONT, [
    ...new Bytes().u16(200).u16(0).u16(0x7fff).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0).out,
    ...unicodeString("Arial", 1),
  ]);
  const head = [
    ...bof(0x0005),
    ...record(CODEPAGE, new Bytes().u16(1200).out),
    ...record(WINDOW1, new Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(600).out),
    ...font,
    ...font,
    ...font,
    ...font,
    ...record(FORMAT, [
      ...new Bytes().u16(DATE_FORMAT_ID).out,
      ...unicodeString(options.dateFormat ?? "dd-mmm-yyyy", 2),
    ]),
    // Fifteen style XFs and the cell XF of style 0, as every BIFF8 file has; then ours.
    ...Array.from({ length: GENERAL_STYLE }, () => xfRecord(0, true)).flat(),
    ...xfRecord(0, false),
    ...xfRecord(DATE_FORMAT_ID, false),
  ];
  const bodies = sheets.map((sheet) => [
    ...bof(0x0010),
    ...sheetRecords(sheet, stringIndex, options),
    ...record(EOF, []),
  ]);
  const boundSheet = (offset: number, name: string) =>
    record(BOUNDSHEET, [...new Bytes().u32(offset).u8(0).u8(0).out, ...unicodeString(name, 1)]);
  const tail = [...sharedStrings(strings, total), ...record(EOF, [])];
  const listLength = sheets.reduce((sum, sheet) => sum + boundSheet(0, sheet.name).length, 0);
  let at = head.length + listLength + tail.length;
  const list = sheets.flatMap((sheet, i) => {
    const entry = boundSheet(at, sheet.name);
    at += bodies[i]!.length;
    return entry;
  });
  const stream = [...head, ...list, ...tail, ...bodies.flat()];
  const padded = new Uint8Array(Math.max(4096, stream.length));
  padded.set(stream);
  return padded;
}

const SECTOR = 512;
const ENTRIES_PER_SECTOR = SECTOR / 4;
const END_OF_CHAIN = 0xfffffffe;
const FREE = 0xffffffff;
const FAT_SECTOR = 0xfffffffd;
const NO_STREAM = 0xffffffff;

/** A version-3 compound file whose only stream is `data`, kept in ordinary sectors. */
export function compoundFileOf(name: string, data: Uint8Array): Uint8Array {
  if (data.length < 4096) throw new Error("a stream below 4096 bytes belongs in the mini stream");
  const streamSectors = Math.ceil(data.length / SECTOR);
  let fatSectors = 1;
  while (fatSectors * ENTRIES_PER_SECTOR < fatSectors + 1 + streamSectors) fatSectors++;
  if (fatSectors > 109) throw new Error("too large for a header-only allocation index");
  const directory = fatSectors;
  const firstData = directory + 1;
  const total = firstData + streamSectors;

  const bytes = new Uint8Array(SECTOR * (1 + total));
  const view = new DataView(bytes.buffer);
  bytes.set([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]);
  view.setUint16(24, 0x003e, true);
  view.setUint16(26, 3, true);
  view.setUint16(28, 0xfffe, true);
  view.setUint16(30, 9, true);
  view.setUint16(32, 6, true);
  view.setUint32(44, fatSectors, true);
  view.setUint32(48, directory, true);
  view.setUint32(56, 4096, true);
  view.setUint32(60, END_OF_CHAIN, true);
  view.setUint32(68, END_OF_CHAIN, true);
  for (let i = 0; i < 109; i++) view.setUint32(76 + i * 4, i < fatSectors ? i : FREE, true);

  const sectorAt = (n: number) => SECTOR * (n + 1);
  const fat = new Array<number>(fatSectors * ENTRIES_PER_SECTOR).fill(FREE);
  for (let i = 0; i < fatSectors; i++) fat[i] = FAT_SECTOR;
  fat[directory] = END_OF_CHAIN;
  for (let i = 0; i < streamSectors; i++)
    fat[firstData + i] = i === streamSectors - 1 ? END_OF_CHAIN : firstData + i + 1;
  fat.forEach((value, i) => view.setUint32(sectorAt(0) + i * 4, value, true));

  const entry = (index: number, entryName: string, type: number, child: number, start: number, size: number) => {
    const at = sectorAt(directory) + index * 128;
    for (let c = 0; c < entryName.length; c++) view.setUint16(at + c * 2, entryName.charCodeAt(c), true);
    view.setUint16(at + 64, (entryName.length + 1) * 2, true);
    bytes[at + 66] = type;
    bytes[at + 67] = 1; // black in the red-black tree
    view.setUint32(at + 68, NO_STREAM, true);
    view.setUint32(at + 72, NO_STREAM, true);
    view.setUint32(at + 76, child, true);
    view.setUint32(at + 116, start, true);
    view.setUint32(at + 120, size, true);
  };
  entry(0, "Root Entry", 5, 1, END_OF_CHAIN, 0);
  entry(1, name, 2, NO_STREAM, firstData, data.length);
  for (let i = 2; i < 4; i++) {
    const at = sectorAt(directory) + i * 128;
    view.setUint32(at + 68, NO_STREAM, true);
    view.setUint32(at + 72, NO_STREAM, true);
    view.setUint32(at + 76, NO_STREAM, true);
  }
  bytes.set(data, sectorAt(firstData));
  return bytes;
}

/** The bytes of an .xls file holding these sheets, in this order. */
export function writeXlsWorkbook(sheets: readonly XlsSheet[], options: XlsOptions = {}): Uint8Array {
  return compoundFileOf(options.streamName ?? "Workbook", xlsWorkbookStream(sheets, options));
}
