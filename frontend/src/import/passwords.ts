// Where the document engine gets a locked PDF's saved passwords from. The engine never asks the
// core itself: whoever reads a document hands it the current profile's source.

export interface SavedPasswordEntry {
  id: string;
  label: string;
}

export interface PdfPasswordSource {
  /** The saved passwords, in the order they are to be tried. */
  list(): Promise<SavedPasswordEntry[]>;
  /** One password's secret; fetching it stamps it as used. */
  use(id: string): Promise<string>;
  /** Keeps a password the person typed, under a name of their choosing. */
  save(label: string, password: string): Promise<void>;
}

/** For reading without a profile (the inspect command): nothing saved, nothing kept. */
export const NO_SAVED_PASSWORDS: PdfPasswordSource = {
  list: async () => [],
  use: async () => {
    throw new Error("no saved passwords");
  },
  save: async () => {},
};
