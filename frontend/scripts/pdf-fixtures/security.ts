// The PDF standard security handler, enough to lock test documents: RC4 with 128-bit keys
// (revision 3) and AES-256 (revisions 5 and 6). Passwords come in as the exact bytes the
// handler hashes, so the fixture script decides how a typed password becomes bytes.
// Salts and initialisation vectors are derived from fixed seeds: a rebuilt fixture is
// byte-for-byte the same.
import { createCipheriv, createHash } from "node:crypto";

export interface Encryption {
  revision: 3 | 5 | 6;
  userPassword: Uint8Array;
  /** The user password when not given. */
  ownerPassword?: Uint8Array;
}

export interface SecuritySetup {
  revision: 3 | 5 | 6;
  fileKey: Uint8Array;
  /** The /Encrypt dictionary. */
  dictionary: string;
}

const PERMISSIONS = -4;

const PADDING = Buffer.from("28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a", "hex");

const md5 = (...parts: Uint8Array[]) => {
  const hash = createHash("md5");
  for (const part of parts) hash.update(part);
  return new Uint8Array(hash.digest());
};

const seeded = (label: string, length: number) =>
  new Uint8Array(createHash("sha256").update(label).digest().subarray(0, length));

const hexOf = (bytes: Uint8Array) => `<${Buffer.from(bytes).toString("hex")}>`;

function le32(value: number): Uint8Array {
  const bytes = new Uint8Array(4);
  new DataView(bytes.buffer).setInt32(0, value, true);
  return bytes;
}

/** RC4, which current OpenSSL builds no longer offer by default. */
export function rc4(key: Uint8Array, data: Uint8Array): Uint8Array {
  const s = Array.from({ length: 256 }, (_, i) => i);
  for (let i = 0, j = 0; i < 256; i++) {
    j = (j + s[i]! + key[i % key.length]!) & 0xff;
    [s[i], s[j]] = [s[j]!, s[i]!];
  }
  const out = new Uint8Array(data.length);
  for (let n = 0, i = 0, j = 0; n < data.length; n++) {
    i = (i + 1) & 0xff;
    j = (j + s[i]!) & 0xff;
    [s[i], s[j]] = [s[j]!, s[i]!];
    out[n] = data[n]! ^ s[(s[i]! + s[j]!) & 0xff]!;
  }
  return out;
}

const padded = (password: Uint8Array) => Buffer.concat([password.subarray(0, 32), PADDING]).subarray(0, 32);

/** RC4 under the key and then 19 more times under the key with each byte xored by the round. */
function rc4Rounds(key: Uint8Array, data: Uint8Array): Uint8Array {
  let out = rc4(key, data);
  for (let round = 1; round <= 19; round++)
    out = rc4(
      key.map((byte) => byte ^ round),
      out,
    );
  return out;
}

function rc4Setup(encryption: Encryption, id: Uint8Array): SecuritySetup {
  const n = 16;
  let ownerKey = md5(padded(encryption.ownerPassword ?? encryption.userPassword));
  for (let i = 0; i < 50; i++) ownerKey = md5(ownerKey);
  const owner = rc4Rounds(ownerKey, padded(encryption.userPassword));
  let fileKey = md5(padded(encryption.userPassword), owner, le32(PERMISSIONS), id).subarray(0, n);
  for (let i = 0; i < 50; i++) fileKey = md5(fileKey).subarray(0, n);
  const user = Buffer.concat([rc4Rounds(fileKey, md5(PADDING, id)), new Uint8Array(16)]);
  return {
    revision: 3,
    fileKey,
    dictionary: `<< /Filter /Standard /V 2 /R 3 /Length 128 /P ${PERMISSIONS} /O ${hexOf(owner)} /U ${hexOf(user)} >>`,
  };
}

function aes(
  mode: "aes-256-cbc" | "aes-128-cbc" | "aes-256-ecb",
  key: Uint8Array,
  iv: Uint8Array | null,
  data: Uint8Array,
  pad = false,
) {
  const cipher = createCipheriv(mode, key, iv);
  cipher.setAutoPadding(pad);
  return new Uint8Array(Buffer.concat([cipher.update(data), cipher.final()]));
}

/** The password hash of revision 6 (a loop over SHA-2 and AES) or the plain SHA-256 of revision 5. */
export function passwordHash(
  revision: 5 | 6,
  password: Uint8Array,
  salt: Uint8Array,
  userData: Uint8Array,
): Uint8Array {
  let k = new Uint8Array(createHash("sha256").update(password).update(salt).update(userData).digest());
  if (revision === 5) return k;
  for (let round = 0; ; round++) {
    const block = Buffer.concat([password, k, userData]);
    const repeated = Buffer.concat(Array.from({ length: 64 }, () => block));
    const e = aes("aes-128-cbc", k.subarray(0, 16), k.subarray(16, 32), repeated);
    let sum = 0;
    for (let i = 0; i < 16; i++) sum += e[i]!;
    const algorithm = ["sha256", "sha384", "sha512"][sum % 3]!;
    k = new Uint8Array(createHash(algorithm).update(e).digest());
    if (round >= 63 && e[e.length - 1]! <= round + 1 - 32) break;
  }
  return k.subarray(0, 32);
}

function aesSetup(revision: 5 | 6, encryption: Encryption): SecuritySetup {
  const userPassword = encryption.userPassword;
  const ownerPassword = encryption.ownerPassword ?? userPassword;
  if (userPassword.length > 127 || ownerPassword.length > 127) throw new Error("passwords are at most 127 bytes");
  const fileKey = seeded("file key", 32);
  const zero = new Uint8Array(16);
  const [userValidation, userKeySalt, ownerValidation, ownerKeySalt] = ["uv", "uk", "ov", "ok"].map((s) =>
    seeded(s, 8),
  ) as [Uint8Array, Uint8Array, Uint8Array, Uint8Array];
  const user = Buffer.concat([
    passwordHash(revision, userPassword, userValidation, new Uint8Array()),
    userValidation,
    userKeySalt,
  ]);
  const userKey = aes(
    "aes-256-cbc",
    passwordHash(revision, userPassword, userKeySalt, new Uint8Array()),
    zero,
    fileKey,
  );
  const owner = Buffer.concat([
    passwordHash(revision, ownerPassword, ownerValidation, user),
    ownerValidation,
    ownerKeySalt,
  ]);
  const ownerKey = aes("aes-256-cbc", passwordHash(revision, ownerPassword, ownerKeySalt, user), zero, fileKey);
  const permsPlain = Buffer.concat([
    le32(PERMISSIONS),
    Buffer.from([0xff, 0xff, 0xff, 0xff]),
    Buffer.from("Tadb"),
    seeded("perms", 4),
  ]);
  const perms = aes("aes-256-ecb", fileKey, null, permsPlain);
  const filter = "/CF << /StdCF << /AuthEvent /DocOpen /CFM /AESV3 /Length 32 >> >> /StmF /StdCF /StrF /StdCF";
  return {
    revision,
    fileKey,
    dictionary: `<< /Filter /Standard /V 5 /R ${revision} /Length 256 ${filter} /P ${PERMISSIONS} /O ${hexOf(owner)} /U ${hexOf(user)} /OE ${hexOf(ownerKey)} /UE ${hexOf(userKey)} /Perms ${hexOf(perms)} >>`,
  };
}

export function encryptionSetup(encryption: Encryption, id: Uint8Array): SecuritySetup {
  return encryption.revision === 3 ? rc4Setup(encryption, id) : aesSetup(encryption.revision, encryption);
}

/** A stream's data as the handler stores it for object `num` (generation 0). */
export function encryptStream(setup: SecuritySetup, num: number, data: Uint8Array): Uint8Array {
  if (setup.revision === 3) {
    const objectKey = md5(setup.fileKey, le32(num).subarray(0, 3), new Uint8Array(2)).subarray(0, 16);
    return rc4(objectKey, data);
  }
  const iv = seeded(`iv ${num}`, 16);
  return Buffer.concat([iv, aes("aes-256-cbc", setup.fileKey, iv, data, true)]);
}
