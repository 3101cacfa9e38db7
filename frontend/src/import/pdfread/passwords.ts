// A typed password becomes bytes in a way that depends on the document's security handler:
// AES-256 documents (revisions 5 and 6) hash the password as UTF-8 after the SASLprep
// profile (mapping, then NFKC), cut to 127 bytes; older ones hash it in PDFDocEncoding. pdf.js
// only UTF-8-encodes for revision 6, without any normalisation, and otherwise hashes the low
// byte of each character. As the revision is not known before opening, the reader tries the
// candidates below in turn; for an ASCII password they are all one and the same.

// Characters SASLprep maps to nothing (soft hyphen, joiners, variation selectors, BOM).
const MAPPED_TO_NOTHING = /[\u00AD\u034F\u1806\u180B-\u180D\u200B-\u200D\u2060\uFE00-\uFE0F\uFEFF]/g;
// Spaces other than U+0020, which SASLprep maps to U+0020.
const OTHER_SPACES = /[\u00A0\u1680\u2000-\u200A\u202F\u205F\u3000]/g;

/** The SASLprep form of a password: mapping then NFKC (its checks only refuse, never change). */
export function saslPrep(password: string): string {
  return password.replace(MAPPED_TO_NOTHING, "").replace(OTHER_SPACES, " ").normalize("NFKC");
}

// PDFDocEncoding where it differs from Latin-1: 0x18–0x1F and 0x80–0xA0.
const PDF_DOC_SPECIALS: Record<string, number> = {
  "\u02D8": 0x18,
  "\u02C7": 0x19,
  "\u02C6": 0x1a,
  "\u02D9": 0x1b,
  "\u02DD": 0x1c,
  "\u02DB": 0x1d,
  "\u02DA": 0x1e,
  "\u02DC": 0x1f,
  "\u2022": 0x80,
  "\u2020": 0x81,
  "\u2021": 0x82,
  "\u2026": 0x83,
  "\u2014": 0x84,
  "\u2013": 0x85,
  "\u0192": 0x86,
  "\u2044": 0x87,
  "\u2039": 0x88,
  "\u203A": 0x89,
  "\u2212": 0x8a,
  "\u2030": 0x8b,
  "\u201E": 0x8c,
  "\u201C": 0x8d,
  "\u201D": 0x8e,
  "\u2018": 0x8f,
  "\u2019": 0x90,
  "\u201A": 0x91,
  "\u2122": 0x92,
  "\uFB01": 0x93,
  "\uFB02": 0x94,
  "\u0141": 0x95,
  "\u0152": 0x96,
  "\u0160": 0x97,
  "\u0178": 0x98,
  "\u017D": 0x99,
  "\u0131": 0x9a,
  "\u0142": 0x9b,
  "\u0153": 0x9c,
  "\u0161": 0x9d,
  "\u017E": 0x9e,
  "\u20AC": 0xa0,
};

/** The password's PDFDocEncoding bytes, or nothing when a character has no code there. */
export function pdfDocEncode(password: string): Uint8Array | undefined {
  const bytes: number[] = [];
  for (const char of password.normalize("NFC")) {
    const special = PDF_DOC_SPECIALS[char];
    const code = char.codePointAt(0)!;
    if (special !== undefined) bytes.push(special);
    else if (code < 0x18 || (code >= 0x20 && code < 0x7f) || (code > 0xa0 && code <= 0xff && code !== 0xad))
      bytes.push(code);
    else return undefined;
  }
  return new Uint8Array(bytes);
}

/** The UTF-8 bytes of the SASLprep form, cut to the 127 bytes the AES-256 handlers hash. */
export function aesPasswordBytes(password: string): Uint8Array {
  return new TextEncoder().encode(saslPrep(password)).subarray(0, 127);
}

// pdf.js takes a password as text and hashes the low byte of each character (revision 6
// first UTF-8-encodes it): bytes reach it unchanged as a string of characters 0–255.
const byteString = (bytes: Uint8Array) => String.fromCharCode(...bytes);

/**
 * What to hand pdf.js, in order, so the document opens whatever its revision: the SASLprep
 * text (revision 6), the PDFDocEncoding bytes (revisions 2–4), the prepared UTF-8 bytes
 * (revision 5), and the password as typed (producers that skip the normalisation).
 */
export function passwordCandidates(password: string): string[] {
  const docBytes = pdfDocEncode(password);
  const candidates = [
    saslPrep(password),
    ...(docBytes ? [byteString(docBytes)] : []),
    byteString(aesPasswordBytes(password)),
    password,
  ];
  return [...new Set(candidates)];
}
