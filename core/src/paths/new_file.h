#pragma once
// Saving an attachment under a name nobody holds yet. Checking that a name is free and then
// writing it leaves a gap in which a second save of the same name (another call, another
// process) picks it too, and the later rename would replace the earlier file: here the file is
// written whole under a temporary name and then linked to the chosen name, which fails rather
// than replaces when the name was taken meanwhile, and the next candidate is tried.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "base/json.h"

namespace coffrely::paths {

// Candidate names for a save: counter 1 is the name asked for, then "stem (2).ext" and on.
std::string numberedName(const std::string& baseName, int counter);

// Writes `data` into `folder` under the first free candidate (candidate(1), candidate(2), ...)
// and returns the file written; never replaces a file, a link or a folder already there.
std::filesystem::path writeNewFile(const std::filesystem::path& folder,
                                   const std::function<std::string(int counter)>& candidate, const Bytes& data,
                                   unsigned mode = 0644, int maxCandidates = 1000);

// The same with numberedName(baseName, counter).
std::filesystem::path writeNewFile(const std::filesystem::path& folder, const std::string& baseName, const Bytes& data,
                                   unsigned mode = 0644);

// Removes the hidden temporaries (".tmp-*") that saves cut short by a crash left below `root`,
// following no link. Only those older than `minAge` go: a save under way in another process
// (each `coffrely call` is one) has its temporary for a moment only. Returns how many went.
int removeLeftoverTemporaries(const std::filesystem::path& root, std::chrono::seconds minAge);

// Whether a folder entry is such a temporary.
bool isSaveTemporary(const std::filesystem::path& file);

}  // namespace coffrely::paths
