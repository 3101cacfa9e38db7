// Called once when the page starts (and by the inspect command): the import targets in their
// fixed order, and the core's saved formats as the registry's saved-format loader. The
// built-in parsers add their readers and formats here as they arrive.
import { loadSavedFormatRuntimes } from "./formats/library";
import { setSavedFormatLoader } from "./registry";
import { registerStandardTargets } from "./targets";

export function installImportRegistry(): void {
  registerStandardTargets();
  setSavedFormatLoader(loadSavedFormatRuntimes);
}
