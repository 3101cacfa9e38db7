// The taught document formats as the document engine keeps them: in the core's formats.db.
import type { FormatStore } from "../import/formats/store";
import { DeleteDocFormat, ListDocFormats, SaveDocFormat } from "./methods";

export const coreFormatStore: FormatStore = {
  list: async () => (await ListDocFormats()) ?? [],
  save: (format) => SaveDocFormat(format),
  remove: (id) => DeleteDocFormat(id),
};
