#pragma once
// Reading a profile's export back. Everything is checked before anything lands where a profile
// lives: every entry's path stays inside the profile's own sub-folders, no entry is a link, the
// sizes are bounded (declared and actual), and every store opens and passes its integrity check.
// A damaged or hostile archive is refused with a clear message and leaves nothing behind.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/json.h"

namespace coffrely::profile {

struct RestoreLimits {
  std::uint64_t maxEntries = 200000;
  std::uint64_t maxEntryBytes = std::uint64_t(2) << 30;  // one file, unpacked
  std::uint64_t maxTotalBytes = std::uint64_t(8) << 30;  // the whole profile, unpacked
};

struct UnpackedProfile {
  std::vector<std::string> entries;  // the files written, relative to the folder
  // The profile folder name the archive's stored attachment paths were written with
  // ("profiles/<this>/..."), or "" when no store names one.
  std::string sourceFolder;
};

// Unpacks `archive` into `folder`, which must not exist yet and is made here; on any failure the
// folder is removed again and the error says what was wrong with the archive.
UnpackedProfile unpackProfileArchive(const Bytes& archive, const std::filesystem::path& folder,
                                     const RestoreLimits& limits = {});

// Whether an entry name may become a file of a profile folder: relative, forward slashes, no
// "." or ".." or empty part, no NUL or backslash, below one of the profile's sub-folders, and
// not a store that never travels (the sealed passwords) or a temporary of a cut-short save.
bool isRestorableEntry(const std::string& name);

}  // namespace coffrely::profile
