#pragma once
// The stores of a profile folder that keep attachment paths, and pointing those paths at
// another folder: a profile rename and the restore of an export both move a profile's files.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace coffrely::kept {

struct PathKeeper {
  std::string label;
  std::function<void(const std::string& from, const std::string& to)> rewrite;
};

// The attachment path every file inside `folder` starts with.
std::string folderPrefix(const std::filesystem::path& dataDir, const std::filesystem::path& folder);

// Every store in the folder that keeps attachment paths; a store not there is not created.
std::vector<PathKeeper> pathKeepersIn(const std::filesystem::path& profileFolder);

// Points every kept path under `from` at `to`, one store at a time; on a failure the stores
// already done are pointed back and the failure is passed on.
void rewriteKeptPaths(const std::vector<PathKeeper>& keepers, const std::string& from, const std::string& to);

}  // namespace coffrely::kept
