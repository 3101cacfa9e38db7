// Where taught formats are kept. The document engine never asks the core itself: the page
// installs the core's store once at start, and tests install their own.

/** A format as the store keeps it: the definition as text. */
export interface StoredFormat {
  id: string;
  name: string;
  target: string;
  spec: string;
  createdAt: string;
  updatedAt: string;
}

export interface FormatStore {
  list(): Promise<StoredFormat[]>;
  /** Creates (empty id) or replaces a format; answers with the stored record. */
  save(format: StoredFormat): Promise<StoredFormat>;
  remove(id: string): Promise<void>;
}

let installed: FormatStore | null = null;

export function installFormatStore(store: FormatStore | null): void {
  installed = store;
}

const NOWHERE: FormatStore = {
  // Without a store nothing has been taught: the built-in formats still read.
  list: async () => [],
  save: async () => {
    throw new Error("There is nowhere to keep document formats.");
  },
  remove: async () => {
    throw new Error("There is nowhere to keep document formats.");
  },
};

export function formatStore(): FormatStore {
  return installed ?? NOWHERE;
}
