// BIFF8 unicode strings, which may run on from a record into its CONTINUE records. Where the
// characters cross into the next part, that part starts with a fresh option byte that says
// whether the rest is stored one or two bytes a character.
import { damaged } from "./compound";

const CHUNK = 4096;

function latin1(bytes: Uint8Array): string {
  let out = "";
  for (let at = 0; at < bytes.length; at += CHUNK) {
    out += String.fromCharCode(...bytes.subarray(at, at + CHUNK));
  }
  return out;
}

function utf16(bytes: Uint8Array): string {
  let out = "";
  const units: number[] = [];
  for (let at = 0; at + 1 < bytes.length; at += 2) {
    units.push(bytes[at]! | (bytes[at + 1]! << 8));
    if (units.length === CHUNK) {
      out += String.fromCharCode(...units);
      units.length = 0;
    }
  }
  return out + String.fromCharCode(...units);
}

export class StringParts {
  private part = 0;
  private pos: number;

  constructor(
    private readonly parts: readonly Uint8Array[],
    start = 0,
  ) {
    this.pos = start;
  }

  private current(): Uint8Array {
    // Header fields and skipped bytes simply carry on in the next part.
    while (this.pos >= (this.parts[this.part]?.length ?? 0)) {
      if (this.part + 1 >= this.parts.length) throw damaged("string table cut short");
      this.part++;
      this.pos = 0;
    }
    return this.parts[this.part]!;
  }

  byte(): number {
    const data = this.current();
    return data[this.pos++]!;
  }

  u16(): number {
    return this.byte() | (this.byte() << 8);
  }

  u32(): number {
    return (this.u16() | (this.u16() << 16)) >>> 0;
  }

  skip(count: number): void {
    let left = count;
    while (left > 0) {
      const data = this.current();
      const take = Math.min(left, data.length - this.pos);
      this.pos += take;
      left -= take;
    }
  }

  private chars(count: number, wideAtStart: boolean): string {
    let wide = wideAtStart;
    let left = count;
    let out = "";
    while (left > 0) {
      let data = this.parts[this.part];
      if (!data || this.pos >= data.length) {
        data = this.parts[this.part + 1];
        if (!data || data.length === 0) throw damaged("string cut short");
        this.part++;
        wide = (data[0]! & 1) !== 0;
        this.pos = 1;
      }
      const width = wide ? 2 : 1;
      const fit = Math.min(left, Math.floor((data.length - this.pos) / width));
      if (fit < 1) throw damaged("odd string split");
      const bytes = data.subarray(this.pos, this.pos + fit * width);
      out += wide ? utf16(bytes) : latin1(bytes);
      this.pos += fit * width;
      left -= fit;
    }
    return out;
  }

  /** One string: its character count (16- or 8-bit), option byte, characters and extras. */
  string(countBytes: 1 | 2): string {
    const count = countBytes === 2 ? this.u16() : this.byte();
    const options = this.byte();
    const runs = options & 0x08 ? this.u16() : 0;
    const extension = options & 0x04 ? this.u32() : 0;
    const text = this.chars(count, (options & 0x01) !== 0);
    this.skip(runs * 4 + extension);
    return text;
  }
}

export function readString(data: Uint8Array, offset: number, countBytes: 1 | 2): string {
  return new StringParts([data], offset).string(countBytes);
}
