import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { type CellValue, DocumentReadError, type Sheet } from "../document";
import {
  T,
  biffString,
  bof,
  cell,
  chars,
  compoundFile,
  eof,
  f64,
  format,
  label,
  labelSst,
  number,
  record,
  u16,
  u32,
  workbookStream,
  xf,
} from "../testing/biff";
import { fixtureBytes, prototypeSnapshot } from "../testing/files";
import { readCompoundFileStream } from "./compound";
import { isDateFormat, readBiffWorkbook, readXlsWorkbook } from "./workbook";

const utc = (y: number, m: number, d: number, h = 0, min = 0) => new Date(Date.UTC(y, m - 1, d, h, min));

function failure(read: () => unknown): string {
  try {
    read();
  } catch (err) {
    expect(err).toBeInstanceOf(DocumentReadError);
    return (err as Error).message;
  }
  throw new Error("expected the read to fail");
}

function census(sheets: Sheet[]) {
  let cells = 0;
  let dates = 0;
  for (const sheet of sheets) {
    for (const row of sheet.rows) {
      for (const value of row) {
        if (value !== null && value !== "") cells++;
        if (value instanceof Date) dates++;
      }
    }
  }
  return { names: sheets.map((sheet) => sheet.name), cells, dates };
}

describe("workbooks written by spreadsheet programs", () => {
  it.each([
    { file: "xlrd-Formate.xls", names: ["Blätt1", "ÖÄÜ", "Blätt3", "Formate"], cells: 40, dates: 6 },
    { file: "xlrd-namesdemo.xls", names: ["Sheet1", "Sheet2", "Sheet3", "Seamus O'Reilly"], cells: 60, dates: 1 },
    { file: "xlrd-formula_test_names.xls", names: ["Sheet1", "Sheet2", "Sheet3"], cells: 16, dates: 0 },
    { file: "xlrd-issue20.xls", names: ["Sheet1", "Sheet2", "Sheet3"], cells: 8, dates: 0 },
    { file: "xlrd-ragged.xls", names: ["Sheet1", "Sheet2", "Sheet3"], cells: 12, dates: 0 },
    { file: "xlrd-xf_class.xls", names: ["table1", "table2", "table3"], cells: 20, dates: 0 },
  ])("$file: $cells cells, $dates dates", async ({ file, ...expected }) => {
    expect(census(readXlsWorkbook(await fixtureBytes(file)))).toEqual(expected);
  });

  it("refuses a bare BIFF4 worksheet as not a 97–2003 workbook", async () => {
    const bytes = await fixtureBytes("xlrd-biff4_no_format_no_window2.xls");
    expect(failure(() => readXlsWorkbook(bytes))).toBe("This is not an Excel 97–2003 (.xls) workbook.");
  });

  it("reads every kind of cell LibreOffice writes, the hidden sheet, and skips the embedded chart", async () => {
    const sheets = readXlsWorkbook(await fixtureBytes("sheets.xls"));
    expect(sheets).toEqual([
      {
        name: "Statement",
        rows: [
          [null, null, null, null, null, null, null],
          ["Date", "Description", "Amount", "Paid", "Note", null, null],
          [utc(2024, 3, 15), "Café ☕ breakfast", 123.45, 1, "abcd", null, null],
          [utc(2024, 3, 16), "Rent", -15000, 0, -30000, null, null],
          [45366, utc(2024, 3, 15, 10, 30), 0.01, null, utc(2024, 3, 16), null, "wide"],
        ],
      },
      { name: "Hidden", rows: [["secret note", 42]] },
      {
        name: "Chart",
        rows: [
          ["Month", "Spent"],
          ["Jan", 10],
          ["Feb", 20],
        ],
      },
    ]);
  });

  it("does not read a chart sheet", async () => {
    const stream = readCompoundFileStream(await fixtureBytes("sheets.xls"), ["Workbook"]).slice();
    // Mark the sheet "Chart" as a chart sheet in its BOUNDSHEET record (kind byte 5).
    const view = new DataView(stream.buffer);
    for (let at = 0; at + 4 <= stream.length; at += 4 + view.getUint16(at + 2, true)) {
      if (view.getUint16(at, true) !== T.BOUNDSHEET) continue;
      const name = new TextDecoder("latin1").decode(stream.subarray(at + 4 + 8, at + 4 + 8 + stream[at + 4 + 6]!));
      if (name === "Chart") stream[at + 4 + 5] = 2;
    }
    expect(readBiffWorkbook(stream).map((sheet) => sheet.name)).toEqual(["Statement", "Hidden"]);
  });

  it("reads a 1904-system workbook: its serial 43904 is 15 March 2024", async () => {
    const [sheet] = readXlsWorkbook(await fixtureBytes("dates1904.xls"));
    expect(sheet!.rows).toEqual([[utc(2024, 3, 15)], [43904], [utc(1904, 1, 2)]]);
  });

  it("reads a shared-string table that runs on into CONTINUE records", async () => {
    const [sheet] = readXlsWorkbook(await fixtureBytes("strings.xls"));
    expect(sheet!.rows).toHaveLength(700);
    sheet!.rows.forEach(([text], i) => {
      const n = String(i + 1).padStart(4, "0");
      expect(text).toBe((i + 1) % 50 === 0 ? `Entrée ${n} — ₹ शेष राशि` : `Entry ${n} of the long shared string table`);
    });
  });
});

// A globals block declaring one date style (style 1, format 14) next to the default style 0.
const STYLES = [...xf(0), ...xf(14)];
const sheetOf = (records: number[], globals: number[] = STYLES) =>
  readBiffWorkbook(workbookStream(globals, [{ name: "S", records }]))[0]!.rows;

const rk = (row: number, col: number, word: number, style = 0) =>
  record(T.RK, [...cell(row, col, style), ...u32(word)]);
const formulaResult = (row: number, col: number, result: number[]) =>
  record(T.FORMULA, [...cell(row, col), ...result, 0, 0, 0, 0, 0, 0]);

describe("cell records", () => {
  it.each<[string, number[], CellValue[][]]>([
    ["LABEL", label(0, 1, "hello"), [[null, "hello"]]],
    ["NUMBER", number(1, 0, 2.5), [[null], [2.5]]],
    ["NUMBER with a date style", number(0, 0, 45366, 1), [[utc(2024, 3, 15)]]],
    ["RK integer", rk(0, 0, (1234 << 2) | 2), [[1234]]],
    ["RK integer in hundredths", rk(0, 0, (-1234 << 2) | 3), [[-12.34]]],
    ["RK float", rk(0, 0, 0x3ff80000), [[1.5]]],
    [
      "MULRK with a style per value",
      record(T.MULRK, [
        ...u16(0),
        ...u16(1),
        ...u16(0),
        ...u32((7 << 2) | 2),
        ...u16(1),
        ...u32((45366 << 2) | 2),
        ...u16(2),
      ]),
      [[null, 7, utc(2024, 3, 15)]],
    ],
    ["BOOLERR boolean", record(T.BOOLERR, [...cell(0, 0), 1, 0]), [[true]]],
    [
      "BOOLERR error value gives no cell",
      [...record(T.BOOLERR, [...cell(0, 0), 7, 1]), ...label(0, 1, "x")],
      [[null, "x"]],
    ],
    ["FORMULA number", formulaResult(0, 0, f64(9.75)), [[9.75]]],
    ["FORMULA boolean", formulaResult(0, 0, [1, 0, 1, 0, 0, 0, 0xff, 0xff]), [[true]]],
    [
      "FORMULA text from the STRING record after it",
      [...formulaResult(0, 0, [0, 0, 0, 0, 0, 0, 0xff, 0xff]), ...record(T.STRING, biffString("total"))],
      [["total"]],
    ],
    [
      "FORMULA text shorter than a cell record",
      [...formulaResult(0, 0, [0, 0, 0, 0, 0, 0, 0xff, 0xff]), ...record(T.STRING, biffString("ab"))],
      [["ab"]],
    ],
    [
      "FORMULA error gives no cell",
      [...formulaResult(0, 0, [2, 0, 7, 0, 0, 0, 0xff, 0xff]), ...label(0, 1, "x")],
      [[null, "x"]],
    ],
    [
      "empty text is not stored",
      [...label(0, 0, ""), ...label(1, 1, "x")],
      [
        [null, null],
        [null, "x"],
      ],
    ],
    [
      "records inside an embedded chart's own BOF…EOF are not cells",
      [...label(0, 0, "x"), ...bof(0x0020), ...number(5, 5, 1), ...eof(), ...label(0, 1, "y")],
      [["x", "y"]],
    ],
    [
      "a record too short for its cell is skipped",
      [...record(T.NUMBER, [...cell(0, 0), 1, 2]), ...label(0, 1, "x")],
      [[null, "x"]],
    ],
  ])("%s", (_, records, rows) => {
    expect(sheetOf(records)).toEqual(rows);
  });

  it.each([
    [59, utc(1900, 2, 28)],
    [60, utc(1900, 3, 1)],
    [61, utc(1900, 3, 1)],
    [45366.5, utc(2024, 3, 15, 12)],
  ])("1900-system serial %d is %s", (serial, date) => {
    expect(sheetOf(number(0, 0, serial, 1))).toEqual([[date]]);
  });

  it("reads a style's date format from its FORMAT record before the built-in table", () => {
    const globals = [...format(14, "0.00"), ...format(164, "dd/mm/yyyy"), ...xf(14), ...xf(164), ...xf(22)];
    expect(
      sheetOf(
        [...number(0, 0, 45366, 0), ...number(0, 1, 45366, 1), ...number(0, 2, 45366, 2), ...number(0, 3, 45366, 9)],
        globals,
      ),
    ).toEqual([[45366, utc(2024, 3, 15), utc(2024, 3, 15), 45366]]);
  });

  it("keeps shared strings across CONTINUE records, also when the characters change width there", () => {
    const first = "plain start ";
    const sst = record(T.SST, [
      ...u32(3),
      ...u32(3),
      ...biffString("one"),
      // 20 characters announced; 12 arrive 8-bit here, the rest 16-bit in the CONTINUE.
      ...u16(20),
      0,
      ...chars(first, false),
    ]);
    const rest = record(T.CONTINUE, [1, ...chars("₹ शेष राशि", true).slice(0, 16), ...biffString("three")]);
    const rows = sheetOf(
      [...labelSst(0, 0, 0), ...labelSst(1, 0, 1), ...labelSst(2, 0, 2), ...labelSst(3, 0, 99)],
      [...STYLES, ...sst, ...rest],
    );
    expect(rows).toEqual([["one"], [`${first}₹ शेष रा`], ["three"]]);
  });

  it("skips rich-text runs and extension bytes, also when they run into the next part", () => {
    const sst = record(T.SST, [
      ...u32(2),
      ...u32(2),
      ...u16(2),
      0x0c,
      ...u16(1),
      ...u32(3),
      ...chars("ab", false),
      9,
      9,
    ]);
    const rest = record(T.CONTINUE, [9, 9, 1, 2, 3, ...biffString("cd")]);
    expect(sheetOf([...labelSst(0, 0, 0), ...labelSst(0, 1, 1)], [...STYLES, ...sst, ...rest])).toEqual([["ab", "cd"]]);
  });

  it("pads every row to the widest and keeps empty rows before the first used one", () => {
    expect(sheetOf([...label(2, 0, "a"), ...label(3, 2, "b")])).toEqual([
      [null, null, null],
      [null, null, null],
      ["a", null, null],
      [null, null, "b"],
    ]);
    expect(sheetOf([])).toEqual([]);
  });
});

describe("refused workbooks", () => {
  const sstWith = (...parts: number[][]) => [
    ...STYLES,
    ...record(T.SST, parts[0]!),
    ...parts.slice(1).flatMap((part) => record(T.CONTINUE, part)),
  ];
  const damage = (reason: string) => `The .xls file is damaged or incomplete (${reason}).`;

  it.each<[string, () => Uint8Array, string]>([
    [
      "an encrypted workbook",
      () => workbookStream([...record(T.FILEPASS, [0, 0]), ...STYLES], []),
      "This .xls file is password-protected. Remove the password in Excel (or save it as CSV) and try again.",
    ],
    [
      "a BIFF5 workbook",
      () => new Uint8Array([...record(T.BOF, [...u16(0x0500), ...u16(5), 0, 0, 0, 0]), ...eof()]),
      "This .xls file uses the Excel 5.0/95 format or older, which can’t be read. Save it as .xlsx or CSV in Excel and try again.",
    ],
    [
      "a BIFF4 start record",
      () => new Uint8Array([...record(0x0409, [0, 0, 0x10, 0]), ...eof()]),
      "This .xls file uses the Excel 5.0/95 format or older, which can’t be read. Save it as .xlsx or CSV in Excel and try again.",
    ],
    ["no start record", () => new Uint8Array([...label(0, 0, "x"), ...eof()]), damage("no workbook start")],
    ["a start record too short", () => new Uint8Array(record(T.BOF, [0, 6])), damage("no workbook start")],
    ["an empty stream", () => new Uint8Array(0), damage("no workbook start")],
    [
      "a sheet whose offset misses its BOF",
      () => workbookStream(STYLES, [{ name: "Gone", records: [] }], (at) => at + 2),
      damage('sheet "Gone" not found'),
    ],
    [
      "a shared string whose characters stop at the end of the record",
      () => workbookStream(sstWith([...u32(1), ...u32(1), ...u16(5), 0, ...chars("ab", false)]), []),
      damage("string cut short"),
    ],
    [
      "a shared string continued in an empty part",
      () => workbookStream(sstWith([...u32(1), ...u32(1), ...u16(5), 0, ...chars("ab", false)], []), []),
      damage("string cut short"),
    ],
    [
      "a shared string split inside a 16-bit character",
      () => workbookStream(sstWith([...u32(1), ...u32(1), ...u16(2), 1, 0x41]), []),
      damage("odd string split"),
    ],
    [
      "a continuation holding only its option byte",
      () => workbookStream(sstWith([...u32(1), ...u32(1), ...u16(2), 1, ...chars("a", true)], [1]), []),
      damage("odd string split"),
    ],
    [
      "a shared-string count larger than the table",
      () => workbookStream(sstWith([...u32(1_000_000), ...u32(4_000_000_000), ...biffString("only")]), []),
      damage("string table cut short"),
    ],
  ])("%s", (_, stream, message) => {
    const bytes = stream();
    expect(failure(() => readBiffWorkbook(bytes))).toBe(message);
  });

  it("refuses a sheet too large to lay out, not the machine", () => {
    const stream = workbookStream(STYLES, [{ name: "Far", records: [...label(0, 0, "a"), ...label(65535, 255, "b")] }]);
    expect(failure(() => readBiffWorkbook(stream))).toBe(
      'This .xls workbook is too large to read: sheet "Far" spans 65536 rows and 256 columns.',
    );
  });
});

describe("isDateFormat", () => {
  it.each([
    ["dd/mm/yyyy", true],
    ["[$-409]d-mmm-yy;@", true],
    ["hh:mm:ss", true],
    ["[h]:mm", true],
    ['"Day "0', false],
    ["0.00_);[Red](0.00)", false],
    ["#,##0 \\d", false],
    ["General", false],
    ["  general ", false],
    ["0;dd/mm/yy", false],
    ['"m"* #,##0', false],
  ])("%s → %s", (code, expected) => {
    expect(isDateFormat(code)).toBe(expected);
  });
});

describe("mutated files", () => {
  // Whatever the damage, the reader ends with a sheet list or one of its own messages: never
  // another exception, a hang, or a changed built-in prototype.
  const outcome = (read: () => Sheet[]) => {
    try {
      read();
      return "read";
    } catch (err) {
      if (err instanceof DocumentReadError) return "refused";
      throw err;
    }
  };

  const mutations = (length: number) =>
    fc.oneof(
      fc
        .array(fc.tuple(fc.nat(length - 1), fc.nat(255)), { minLength: 1, maxLength: 24 })
        .map((edits) => ({ edits, cut: length })),
      fc.nat(length).map((cut) => ({ edits: [] as [number, number][], cut })),
      fc
        .tuple(fc.nat(length - 1), fc.constantFrom(0, 0xff, 0xfe, 0x7f, 0x80), fc.integer({ min: 1, max: 8 }))
        .map(([at, value, span]) => ({
          edits: Array.from({ length: span }, (_, i): [number, number] => [Math.min(at + i, length - 1), value]),
          cut: length,
        })),
    );

  const apply = (source: Uint8Array, change: { edits: [number, number][]; cut: number }) => {
    const bytes = source.slice(0, change.cut);
    for (const [at, value] of change.edits) if (at < bytes.length) bytes[at] = value;
    return bytes;
  };

  it.each(["sheets.xls", "dates1904.xls", "xlrd-Formate.xls"])("container and records of %s", async (name) => {
    const file = await fixtureBytes(name);
    const stream = readCompoundFileStream(file, ["Workbook", "Book"]);
    const before = prototypeSnapshot();
    fc.assert(
      fc.property(mutations(file.length), (change) => {
        outcome(() => readXlsWorkbook(apply(file, change)));
      }),
      { numRuns: 150 },
    );
    fc.assert(
      fc.property(mutations(stream.length), (change) => {
        outcome(() => readBiffWorkbook(apply(stream, change)));
      }),
      { numRuns: 300 },
    );
    expect(prototypeSnapshot()).toBe(before);
  });

  it("sheet names such as __proto__ stay plain names", () => {
    const before = prototypeSnapshot();
    const sheets = readBiffWorkbook(
      workbookStream(STYLES, [{ name: "__proto__", records: label(0, 0, "constructor") }]),
    );
    expect(sheets).toEqual([{ name: "__proto__", rows: [["constructor"]] }]);
    expect(prototypeSnapshot()).toBe(before);
  });

  it("a compound file around a hand-made stream reads like the stream", () => {
    const stream = workbookStream(STYLES, [{ name: "S", records: label(0, 0, "x") }]);
    expect(readXlsWorkbook(compoundFile([{ name: "Workbook", data: stream }]).bytes)).toEqual(readBiffWorkbook(stream));
  });
});
