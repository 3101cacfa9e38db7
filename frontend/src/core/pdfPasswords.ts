// The profile's saved PDF passwords as the document engine takes them.
import type { PdfPasswordSource } from "../import/passwords";
import { ListPdfPasswords, SavePdfPassword, UsePdfPassword } from "./methods";

export function pdfPasswordSource(profile: string): PdfPasswordSource {
  return {
    list: async () => (await ListPdfPasswords(profile)) ?? [],
    use: (id) => UsePdfPassword(profile, id),
    save: async (label, password) => {
      await SavePdfPassword(profile, label, password);
    },
  };
}
