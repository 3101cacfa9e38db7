// The structured-storage container that Excel 97–2003 files live in: a little file system of
// fixed-size sectors linked through an allocation table. Every number read from the file is
// checked before it is followed, so a damaged or hostile file ends in a DocumentReadError, not
// in a loop or an out-of-memory crash.
import { DocumentReadError } from "../document";

export const COMPOUND_SIGNATURE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1] as const;

// Sector numbers from here up mean end of chain, free, and the like.
const FIRST_MARKER = 0xfffffffa;
const HEADER_INDEX_ENTRIES = 109;
const DIRECTORY_ENTRY_SIZE = 128;
const ROOT_ENTRY = 5;
const STREAM_ENTRY = 2;

export function damaged(reason: string): DocumentReadError {
  return new DocumentReadError(`The .xls file is damaged or incomplete (${reason}).`);
}

export function hasCompoundSignature(bytes: Uint8Array): boolean {
  return bytes.length >= COMPOUND_SIGNATURE.length && COMPOUND_SIGNATURE.every((value, i) => bytes[i] === value);
}

const isMarker = (sector: number) => sector >= FIRST_MARKER;

function words(bytes: Uint8Array): Uint32Array {
  const count = Math.floor(bytes.length / 4);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const out = new Uint32Array(count);
  for (let i = 0; i < count; i++) out[i] = view.getUint32(i * 4, true);
  return out;
}

function concat(parts: readonly Uint8Array[], limit: number): Uint8Array {
  let total = 0;
  for (const part of parts) total += part.length;
  const out = new Uint8Array(Math.min(total, limit));
  let at = 0;
  for (const part of parts) {
    if (at >= out.length) break;
    const take = part.subarray(0, out.length - at);
    out.set(take, at);
    at += take.length;
  }
  return out;
}

interface DirectoryEntry {
  name: string;
  type: number;
  start: number;
  size: number;
}

class CompoundFile {
  private readonly view: DataView;
  private readonly sectorSize: number;
  private readonly sectorCount: number;
  private readonly miniSize: number;
  private readonly cutoff: number;
  private readonly miniTableStart: number;
  private readonly table: Uint32Array;
  private readonly entries: DirectoryEntry[];
  // Which sectors a structure already owns: two streams sharing a sector means at least one of
  // them reads another's bytes, and its cells would be garbage shown as data.
  private readonly owned: Uint8Array;
  private readonly container: Uint8Array;

  constructor(private readonly bytes: Uint8Array) {
    if (!hasCompoundSignature(bytes)) {
      throw new DocumentReadError("This is not an Excel 97–2003 (.xls) workbook.");
    }
    if (bytes.length < 512) throw damaged("header cut short");
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const sectorShift = this.view.getUint16(30, true);
    const miniShift = this.view.getUint16(32, true);
    if (sectorShift !== 9 && sectorShift !== 12) throw damaged("unexpected sector size");
    // A mini sector larger than a sector would make offsets meaningless (and, from a shift
    // read off the file, astronomically large).
    if (miniShift > sectorShift) throw damaged("unexpected sector size");
    this.sectorSize = 2 ** sectorShift;
    this.miniSize = 2 ** miniShift;
    this.sectorCount = Math.ceil((bytes.length - this.sectorSize) / this.sectorSize);
    this.owned = new Uint8Array(this.sectorCount);
    const tableSectors = this.view.getUint32(44, true);
    const directoryStart = this.view.getUint32(48, true);
    this.cutoff = this.view.getUint32(56, true);
    this.miniTableStart = this.view.getUint32(60, true);
    const extraIndexStart = this.view.getUint32(68, true);

    const index = this.tableIndex(extraIndexStart);
    const tableSectorList = index.filter((sector) => !isMarker(sector)).slice(0, tableSectors);
    this.table = words(
      concat(
        tableSectorList.map((sector) => this.claim(sector)),
        Infinity,
      ),
    );
    this.entries = this.directory(directoryStart);
    this.container = this.stream(this.entries[0]!.start, this.entries[0]!.size);
  }

  private claim(n: number): Uint8Array {
    const data = this.sector(n);
    if (this.owned[n]) throw damaged("sector claimed twice");
    this.owned[n] = 1;
    return data;
  }

  private sector(n: number): Uint8Array {
    if (n >= this.sectorCount) throw damaged("sector out of range");
    const start = (n + 1) * this.sectorSize;
    return this.bytes.subarray(start, Math.min(start + this.sectorSize, this.bytes.length));
  }

  private tableIndex(extraIndexStart: number): number[] {
    const index: number[] = [];
    for (let i = 0; i < HEADER_INDEX_ENTRIES; i++) index.push(this.view.getUint32(76 + i * 4, true));
    let next = extraIndexStart;
    const visited = new Set<number>();
    while (!isMarker(next)) {
      // Coming back to a sector can only go round for ever.
      if (visited.has(next) || visited.size >= this.sectorCount) throw damaged("DIFAT loop");
      visited.add(next);
      const entries = words(this.claim(next));
      for (let i = 0; i + 1 < entries.length; i++) index.push(entries[i]!);
      next = entries.length > 0 ? entries[entries.length - 1]! : FIRST_MARKER;
    }
    return index;
  }

  /** The sector numbers of a chain; a loop or a link past the table is damage. */
  private chain(start: number, table: Uint32Array): number[] {
    const sectors: number[] = [];
    const seen = new Uint8Array(table.length);
    let current = start;
    while (!isMarker(current)) {
      if (current >= table.length || seen[current]) throw damaged("broken sector chain");
      seen[current] = 1;
      sectors.push(current);
      current = table[current]!;
    }
    return sectors;
  }

  private stream(start: number, limit: number): Uint8Array {
    const parts: Uint8Array[] = [];
    let have = 0;
    for (const sector of this.chain(start, this.table)) {
      // The chain is checked to its end, but only the bytes asked for are kept.
      const part = this.claim(sector);
      if (have >= limit) continue;
      parts.push(part);
      have += part.length;
    }
    return concat(parts, limit);
  }

  private directory(start: number): DirectoryEntry[] {
    const data = this.stream(start, Infinity);
    const view = new DataView(data.buffer, data.byteOffset, data.byteLength);
    const entries: DirectoryEntry[] = [];
    for (let at = 0; at + DIRECTORY_ENTRY_SIZE <= data.length; at += DIRECTORY_ENTRY_SIZE) {
      const nameBytes = Math.min(view.getUint16(at + 64, true), 64);
      let name = "";
      for (let i = 0; i < Math.floor((nameBytes - 2) / 2); i++) {
        name += String.fromCharCode(view.getUint16(at + i * 2, true));
      }
      entries.push({
        name,
        type: data[at + 66]!,
        start: view.getUint32(at + 116, true),
        size: view.getUint32(at + 120, true),
      });
    }
    if (entries[0]?.type !== ROOT_ENTRY) throw damaged("no root entry");
    return entries;
  }

  private miniStream(entry: DirectoryEntry): Uint8Array {
    const container = this.container;
    const miniTable = isMarker(this.miniTableStart)
      ? new Uint32Array(0)
      : words(this.stream(this.miniTableStart, Infinity));
    const parts: Uint8Array[] = [];
    let have = 0;
    for (const mini of this.chain(entry.start, miniTable)) {
      if (have >= entry.size) continue;
      const begin = mini * this.miniSize;
      if (begin >= container.length) throw damaged("mini sector out of range");
      parts.push(container.subarray(begin, begin + this.miniSize));
      have += this.miniSize;
    }
    return concat(parts, entry.size);
  }

  read(names: readonly string[]): Uint8Array {
    for (const wanted of names) {
      const lower = wanted.toLowerCase();
      const entry = this.entries.find(
        (candidate) => candidate.type === STREAM_ENTRY && candidate.name.toLowerCase() === lower,
      );
      if (!entry) continue;
      return entry.size >= this.cutoff ? this.stream(entry.start, entry.size) : this.miniStream(entry);
    }
    throw new DocumentReadError("This file has no Excel workbook inside.");
  }
}

/** The first of the named streams found in the container (names compared ignoring case). */
export function readCompoundFileStream(bytes: Uint8Array, names: readonly string[]): Uint8Array {
  return new CompoundFile(bytes).read(names);
}
