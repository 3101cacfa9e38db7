#pragma once
// Renaming a profile, an account or an income stream changes a row, moves a folder and rewrites
// the attachment paths of several stores: no one transaction covers it. The intent is written
// down first, and a start after a crash reads it back and makes the folder and the paths agree
// with whichever name the row ended up with.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace coffrely::paths {

struct PendingRename {
  std::string kind;     // "profile", "bank", "credit_card" or "stream"
  std::string profile;  // the profile the record belongs to; empty for a profile
  std::string id;       // the record's id; empty for a profile
  std::string from;     // the name before
  std::string to;       // the name asked for
};

// The renames a previous run began and did not see through, oldest first, each with its file.
std::vector<std::pair<std::filesystem::path, PendingRename>> pendingRenames(const std::filesystem::path& dataDir);

// Forgets a pending rename; a failure is only logged (the next start finds everything agreeing).
void clearPendingRename(const std::filesystem::path& entry);

// Holds the intent for the length of one rename: written (and synced) on construction, removed
// on destruction unless keep() asked the next start to look at it.
class RenameIntent {
 public:
  RenameIntent(const std::filesystem::path& dataDir, const PendingRename& rename);
  ~RenameIntent();
  RenameIntent(const RenameIntent&) = delete;
  RenameIntent& operator=(const RenameIntent&) = delete;

  void keep() { keep_ = true; }

 private:
  std::filesystem::path entry_;
  bool keep_ = false;
};

}  // namespace coffrely::paths
