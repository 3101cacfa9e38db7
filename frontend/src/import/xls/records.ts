// The records of a workbook stream: each a 16-bit type, a 16-bit size and that many bytes.

export interface BiffRecord {
  type: number;
  data: Uint8Array;
}

// The stream's records as three parallel number arrays: a hostile stream can hold millions of
// empty records, which as objects would take gigabytes before anything could refuse them.
export class RecordList {
  readonly length: number;
  private readonly types: Uint16Array;
  private readonly starts: Uint32Array;
  private readonly sizes: Uint16Array;

  constructor(private readonly stream: Uint8Array) {
    const capacity = Math.floor(stream.length / 4);
    this.types = new Uint16Array(capacity);
    this.starts = new Uint32Array(capacity);
    this.sizes = new Uint16Array(capacity);
    let count = 0;
    let at = 0;
    while (at + 4 <= stream.length) {
      const size = stream[at + 2]! | (stream[at + 3]! << 8);
      if (at + 4 + size > stream.length) break;
      this.types[count] = stream[at]! | (stream[at + 1]! << 8);
      this.starts[count] = at;
      this.sizes[count] = size;
      count++;
      at += 4 + size;
    }
    this.length = count;
  }

  type(index: number): number {
    return index < this.length ? this.types[index]! : -1;
  }

  at(index: number): BiffRecord {
    const start = this.starts[index]! + 4;
    return { type: this.types[index]!, data: this.stream.subarray(start, start + this.sizes[index]!) };
  }

  /** The record that starts at this stream offset, or -1. */
  startingAt(offset: number): number {
    let low = 0;
    let high = this.length - 1;
    while (low <= high) {
      const middle = (low + high) >> 1;
      const start = this.starts[middle]!;
      if (start === offset) return middle;
      if (start < offset) low = middle + 1;
      else high = middle - 1;
    }
    return -1;
  }
}
