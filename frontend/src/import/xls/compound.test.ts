import { describe, expect, it } from "vitest";
import { DocumentReadError } from "../document";
import { compoundFile, setTableEntry } from "../testing/biff";
import { readCompoundFileStream } from "./compound";

const bytesOf = (length: number, seed: number) => Uint8Array.from({ length }, (_, i) => (i * 7 + seed) & 0xff);

const damage = (reason: string) => `The .xls file is damaged or incomplete (${reason}).`;

function failure(read: () => unknown): string {
  try {
    read();
  } catch (err) {
    expect(err).toBeInstanceOf(DocumentReadError);
    return (err as Error).message;
  }
  throw new Error("expected the read to fail");
}

describe("readCompoundFileStream", () => {
  it("reads large streams through the allocation table and small ones through the mini stream", () => {
    const large = bytesOf(5000, 1);
    const small = bytesOf(300, 2);
    const { bytes } = compoundFile([
      { name: "Workbook", data: large },
      { name: "Small", data: small },
    ]);
    expect(readCompoundFileStream(bytes, ["Workbook"])).toEqual(large);
    expect(readCompoundFileStream(bytes, ["small"])).toEqual(small);
  });

  it("falls back to the next name, compared ignoring case, and says when none is there", () => {
    const data = bytesOf(4200, 3);
    const { bytes } = compoundFile([{ name: "BOOK", data }]);
    expect(readCompoundFileStream(bytes, ["Workbook", "Book"])).toEqual(data);
    expect(failure(() => readCompoundFileStream(bytes, ["Workbook"]))).toBe("This file has no Excel workbook inside.");
  });

  it("refuses a file without the signature", () => {
    expect(
      failure(() =>
        readCompoundFileStream(new TextEncoder().encode("PK\u0003\u0004 not a compound file"), ["Workbook"]),
      ),
    ).toBe("This is not an Excel 97–2003 (.xls) workbook.");
  });

  type Case = { reason: string; names?: string[]; damage: (file: ReturnType<typeof compoundFile>) => Uint8Array };
  it.each<Case>([
    { reason: "header cut short", damage: ({ bytes }) => bytes.slice(0, 300) },
    {
      reason: "unexpected sector size",
      damage: ({ bytes }) => (new DataView(bytes.buffer).setUint16(30, 10, true), bytes),
    },
    {
      reason: "unexpected sector size",
      damage: ({ bytes }) => (new DataView(bytes.buffer).setUint16(32, 40, true), bytes),
    },
    {
      reason: "sector out of range",
      // Inside the allocation table's reach, past the end of the file.
      damage: ({ bytes }) => (new DataView(bytes.buffer).setUint32(48, 100, true), bytes),
    },
    {
      reason: "sector out of range",
      damage: ({ bytes }) => bytes.slice(0, bytes.length - 2048),
    },
    {
      reason: "broken sector chain",
      damage: (file) => {
        // The workbook's chain loops back on itself.
        setTableEntry(file, file.start.Workbook! + 3, file.start.Workbook!);
        return file.bytes;
      },
    },
    {
      reason: "broken sector chain",
      damage: (file) => (setTableEntry(file, file.start.Workbook!, 0x00ffffff), file.bytes),
    },
    {
      reason: "DIFAT loop",
      damage: (file) => {
        // An extra-index sector whose "next" entry names itself.
        const view = new DataView(file.bytes.buffer);
        const sector = file.start.Workbook!;
        view.setUint32(68, sector, true);
        view.setUint32(512 * (sector + 1) + 508, sector, true);
        return file.bytes;
      },
    },
    {
      reason: "no root entry",
      damage: (file) => ((file.bytes[512 * (file.directorySector + 1) + 66] = 1), file.bytes),
    },
    {
      reason: "sector claimed twice",
      damage: (file) => {
        // The directory's chain runs on into the workbook's sectors.
        setTableEntry(file, file.directorySector, file.start.Workbook! + 2);
        return file.bytes;
      },
    },
    {
      reason: "mini sector out of range",
      names: ["Small"],
      damage: (file) => {
        const view = new DataView(file.bytes.buffer);
        // Point the small stream at a mini sector far past the mini stream.
        const entry = 512 * (file.directorySector + 1) + 2 * 128;
        view.setUint32(entry + 116, 100, true);
        const miniTable = 512 * (file.directorySector + 2);
        view.setUint32(miniTable + 100 * 4, 0xfffffffe, true);
        return file.bytes;
      },
    },
  ])("reports $reason", ({ reason, names = ["Workbook"], damage: spoil }) => {
    const file = compoundFile([
      { name: "Workbook", data: bytesOf(6000, 4) },
      { name: "Small", data: bytesOf(200, 5) },
    ]);
    const spoilt = spoil(file);
    expect(failure(() => readCompoundFileStream(spoilt, names))).toBe(damage(reason));
  });
});
