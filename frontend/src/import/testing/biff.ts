// Test-only builders for Excel 97–2003 files: BIFF8 records, workbook streams and the
// compound-file container around them, so that each damage case is a few readable lines.

export function u16(value: number): number[] {
  return [value & 0xff, (value >> 8) & 0xff];
}

export function u32(value: number): number[] {
  return [value & 0xff, (value >>> 8) & 0xff, (value >>> 16) & 0xff, (value >>> 24) & 0xff];
}

export function f64(value: number): number[] {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value, true);
  return [...new Uint8Array(view.buffer)];
}

/** Characters as stored: one byte each, or two (UTF-16LE) when wide. */
export function chars(text: string, wide: boolean): number[] {
  const out: number[] = [];
  for (const unit of text.split("").map((c) => c.charCodeAt(0))) out.push(...(wide ? u16(unit) : [unit & 0xff]));
  return out;
}

/** A BIFF8 unicode string with a 16-bit (or 8-bit) character count. */
export function biffString(text: string, options: { wide?: boolean; countBytes?: 1 | 2 } = {}): number[] {
  const wide = options.wide ?? [...text].some((c) => c.charCodeAt(0) > 0xff);
  const count = options.countBytes === 1 ? [text.length] : u16(text.length);
  return [...count, wide ? 1 : 0, ...chars(text, wide)];
}

export function record(type: number, data: readonly number[]): number[] {
  return [...u16(type), ...u16(data.length), ...data];
}

export const T = {
  BOF: 0x0809,
  EOF: 0x000a,
  FILEPASS: 0x002f,
  DATEMODE: 0x0022,
  FORMAT: 0x041e,
  XF: 0x00e0,
  BOUNDSHEET: 0x0085,
  SST: 0x00fc,
  CONTINUE: 0x003c,
  LABELSST: 0x00fd,
  LABEL: 0x0204,
  NUMBER: 0x0203,
  RK: 0x027e,
  MULRK: 0x00bd,
  BOOLERR: 0x0205,
  FORMULA: 0x0006,
  STRING: 0x0207,
} as const;

export const bof = (kind = 0x0005) => record(T.BOF, [...u16(0x0600), ...u16(kind), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]);
export const eof = () => record(T.EOF, []);
/** A cell style whose number format has the given id. */
export const xf = (formatId: number) => record(T.XF, [0, 0, ...u16(formatId), ...new Array<number>(16).fill(0)]);
export const format = (id: number, code: string) => record(T.FORMAT, [...u16(id), ...biffString(code)]);
export const cell = (row: number, col: number, style = 0) => [...u16(row), ...u16(col), ...u16(style)];
export const number = (row: number, col: number, value: number, style = 0) =>
  record(T.NUMBER, [...cell(row, col, style), ...f64(value)]);
export const label = (row: number, col: number, text: string) =>
  record(T.LABEL, [...cell(row, col), ...biffString(text)]);
export const labelSst = (row: number, col: number, index: number) =>
  record(T.LABELSST, [...cell(row, col), ...u32(index)]);

export interface SheetSpec {
  name: string;
  /** 0 worksheet, 2 chart, … */
  kind?: number;
  visibility?: number;
  records: number[];
}

/**
 * A workbook stream: BOF, the globals, one BOUNDSHEET per sheet (offsets filled in), EOF, then
 * each sheet's BOF…EOF. `sheetOffset` can point a sheet elsewhere to make it go missing.
 */
export function workbookStream(
  globals: readonly number[],
  sheets: readonly SheetSpec[],
  sheetOffset?: (at: number, index: number) => number,
): Uint8Array {
  const boundSheet = (offset: number, sheet: SheetSpec) =>
    record(T.BOUNDSHEET, [
      ...u32(offset),
      sheet.visibility ?? 0,
      sheet.kind ?? 0,
      ...biffString(sheet.name, { countBytes: 1 }),
    ]);
  const head = [...bof(0x0005), ...globals];
  const listLength = sheets.reduce((sum, sheet) => sum + boundSheet(0, sheet).length, 0);
  let at = head.length + listLength + eof().length;
  const offsets = sheets.map((sheet) => {
    const offset = at;
    at += bof(0x0010).length + sheet.records.length + eof().length;
    return offset;
  });
  const list = sheets.flatMap((sheet, i) => boundSheet(sheetOffset ? sheetOffset(offsets[i]!, i) : offsets[i]!, sheet));
  const bodies = sheets.flatMap((sheet) => [...bof(0x0010), ...sheet.records, ...eof()]);
  return new Uint8Array([...head, ...list, ...eof(), ...bodies]);
}

const END_OF_CHAIN = 0xfffffffe;
const FREE = 0xffffffff;
const FAT_SECTOR = 0xfffffffd;
const SECTOR = 512;
const MINI = 64;

export interface CompoundLayout {
  bytes: Uint8Array;
  /** First sector of each named stream (regular streams) or mini sector (small ones). */
  start: Record<string, number>;
  /** Sector number of the first allocation-table sector. */
  fatSector: number;
  directorySector: number;
}

/**
 * A compound file holding the given streams. Streams below `cutoff` bytes live in the mini
 * stream, as real files keep them.
 */
export function compoundFile(streams: readonly { name: string; data: Uint8Array }[], cutoff = 4096): CompoundLayout {
  const sectorsOf = (length: number, size: number) => Math.ceil(length / size);
  const small = streams.filter((stream) => stream.data.length < cutoff);
  const large = streams.filter((stream) => stream.data.length >= cutoff);

  // The mini stream and its table.
  const miniStart: Record<string, number> = {};
  const miniTable: number[] = [];
  const container: number[] = [];
  for (const stream of small) {
    const count = sectorsOf(stream.data.length, MINI);
    miniStart[stream.name] = count > 0 ? miniTable.length : END_OF_CHAIN;
    for (let i = 0; i < count; i++) miniTable.push(i === count - 1 ? END_OF_CHAIN : miniTable.length + 1);
    const padded = new Uint8Array(count * MINI);
    padded.set(stream.data);
    container.push(...padded);
  }

  const entries = [{ name: "Root Entry", type: 5 }, ...streams.map((stream) => ({ name: stream.name, type: 2 }))];
  const directorySectors = sectorsOf(entries.length * 128, SECTOR);
  const miniTableSectors = sectorsOf(miniTable.length * 4, SECTOR);
  const containerSectors = sectorsOf(container.length, SECTOR);
  const largeSectors = large.map((stream) => sectorsOf(stream.data.length, SECTOR));
  const dataSectors = directorySectors + miniTableSectors + containerSectors + largeSectors.reduce((a, b) => a + b, 0);
  let fatSectors = 1;
  while (fatSectors * (SECTOR / 4) < dataSectors + fatSectors) fatSectors++;

  const fat: number[] = new Array<number>(fatSectors * (SECTOR / 4)).fill(FREE);
  for (let i = 0; i < fatSectors; i++) fat[i] = FAT_SECTOR;
  let next = fatSectors;
  const allocate = (count: number) => {
    if (count === 0) return END_OF_CHAIN;
    const first = next;
    for (let i = 0; i < count; i++) fat[next + i] = i === count - 1 ? END_OF_CHAIN : next + i + 1;
    next += count;
    return first;
  };
  const directoryStart = allocate(directorySectors);
  const miniTableStart = allocate(miniTableSectors);
  const containerStart = allocate(containerSectors);
  const start: Record<string, number> = { ...miniStart };
  large.forEach((stream, i) => (start[stream.name] = allocate(largeSectors[i]!)));

  const bytes = new Uint8Array(SECTOR * (1 + next));
  const view = new DataView(bytes.buffer);
  bytes.set([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]);
  view.setUint16(24, 0x3e, true);
  view.setUint16(26, 3, true);
  view.setUint16(28, 0xfffe, true);
  view.setUint16(30, 9, true);
  view.setUint16(32, 6, true);
  view.setUint32(44, fatSectors, true);
  view.setUint32(48, directoryStart, true);
  view.setUint32(56, cutoff, true);
  view.setUint32(60, miniTableStart, true);
  view.setUint32(64, miniTableSectors, true);
  view.setUint32(68, END_OF_CHAIN, true);
  for (let i = 0; i < 109; i++) view.setUint32(76 + i * 4, i < fatSectors ? i : FREE, true);

  const sectorAt = (n: number) => SECTOR * (n + 1);
  fat.forEach((value, i) => view.setUint32(sectorAt(0) + i * 4, value, true));
  entries.forEach((entry, i) => {
    const at = sectorAt(directoryStart) + i * 128;
    for (let c = 0; c < entry.name.length; c++) view.setUint16(at + c * 2, entry.name.charCodeAt(c), true);
    view.setUint16(at + 64, (entry.name.length + 1) * 2, true);
    bytes[at + 66] = entry.type;
    const stream = streams[i - 1];
    const first = i === 0 ? containerStart : start[stream!.name]!;
    view.setUint32(at + 116, first, true);
    view.setUint32(at + 120, i === 0 ? container.length : stream!.data.length, true);
  });
  miniTable.forEach((value, i) => view.setUint32(sectorAt(miniTableStart) + i * 4, value, true));
  if (container.length > 0) bytes.set(container, sectorAt(containerStart));
  large.forEach((stream) => bytes.set(stream.data, sectorAt(start[stream.name]!)));
  return { bytes, start, fatSector: 0, directorySector: directoryStart };
}

/** Overwrites one allocation-table entry (the table's first sector only). */
export function setTableEntry(layout: CompoundLayout, index: number, value: number): void {
  new DataView(layout.bytes.buffer).setUint32(SECTOR * (layout.fatSector + 1) + index * 4, value, true);
}
