/*
 * Loads libzip on the first call, fills one table of function pointers from it and hands that same
 * table to every caller.
 */
#include "profile/zip_library.h"

#include "base/error.h"
#include "base/runtime_library.h"

namespace coffrely::profile {

constexpr const char* kZipLibraryFile = "libzip.so.4";

const ZipLibrary& zipLibrary() {
  static const LoadedEntries<ZipLibrary> loaded =
      loadEntries<ZipLibrary>(kZipLibraryFile, [](RuntimeLibrary& library, ZipLibrary& entries) {
#define COFFRELY_TAKE_ENTRY(name) library.take(entries.name, #name);
        // For zip_fread this expands to library.take(entries.zip_fread, "zip_fread"), so pointer
        // and symbol name cannot drift apart.
        COFFRELY_ZIP_ENTRY_POINTS(COFFRELY_TAKE_ENTRY)
#undef COFFRELY_TAKE_ENTRY
      });
  // The outcome is static, so a failed load is not retried and each later call throws the same
  // message.
  if (!loaded.failure.empty()) throw Error(loaded.failure);
  return loaded.entries;
}

}  // namespace coffrely::profile
