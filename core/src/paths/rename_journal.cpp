/*
 * Keeps one small JSON file for each rename under way, so that a rename broken off can be found
 * again. A RenameIntent has to be constructed before the caller changes anything, and its
 * destructor deletes the file. After a crash the destructor has not run, so the file is still
 * there for pendingRenames to read. A caller that must leave the work half done gets the same
 * effect from keep().
 */
#include "paths/rename_journal.h"
#include "base/file_path.h"

#include <algorithm>
#include <system_error>

#include "base/error.h"
#include "base/ids.h"
#include "base/json.h"
#include "base/log.h"
#include "base/steps.h"
#include "base/text.h"
#include "paths/files.h"
#include "paths/folders.h"

namespace coffrely::paths {
namespace fs = std::filesystem;

namespace {

// Beside the profiles folder, so no profile name can reach it.
fs::path journalDir(const fs::path& dataDir) { return dataDir / "renames-in-progress"; }

}  // namespace

std::vector<std::pair<fs::path, PendingRename>> pendingRenames(const fs::path& dataDir) {
  std::vector<std::pair<fs::path, PendingRename>> out;
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  // With no journal folder yet, ec is set and the loop runs zero times, so the result is empty
  // rather than an error.
  for (const auto& entry : fs::directory_iterator(journalDir(dataDir), ec)) {
    if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) entries.push_back(entry);
  }
  // Entry names start with the time they were written, so their order is the order of the renames.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
  for (const auto& entry : entries) {
    try {
      const Bytes bytes = readFileBytes(entry.path());
      const Json j = Json::parse(bytes.begin(), bytes.end());
      // at() throws on a missing key, so an entry is taken with all five fields or dropped below.
      out.push_back({entry.path(), PendingRename{readText(j.at("kind")), readText(j.at("profile")),
                                                 readText(j.at("id")), readText(j.at("from")), readText(j.at("to"))}});
    } catch (const std::exception& e) {
      // Only a write cut short leaves an unreadable entry, and then the rename never began.
      logLine("drop unreadable pending rename " + quotedText(utf8Of(entry.path())) + ": " + e.what());
      clearPendingRename(entry.path());
    }
  }
  return out;
}

void clearPendingRename(const fs::path& entry) {
  std::error_code ec;
  fs::remove(entry, ec);
  if (ec) logLine("clear pending rename " + quotedText(utf8Of(entry)) + ": " + ec.message());
}

RenameIntent::RenameIntent(const fs::path& dataDir, const PendingRename& rename) {
  const Json j{
      {"kind", rename.kind}, {"profile", rename.profile}, {"id", rename.id}, {"from", rename.from}, {"to", rename.to}};
  const std::string text = dumpJson(j);
  wrapping("record rename", [&] {
    makeDirs(journalDir(dataDir));
    // The stamp leads the name because pendingRenames sorts by path; the id after it separates
    // renames that share a stamp.
    entry_ = journalDir(dataDir) / (nowStampNano() + "-" + newId() + ".json");
    writeFileAtomically(entry_, Bytes(std::vector<std::uint8_t>(text.begin(), text.end())), 0600);
  });
  durableStep("rename recorded");
}

// This runs on the error path too: when an exception unwinds the caller, the entry goes unless
// keep() was called first.
RenameIntent::~RenameIntent() {
  if (!keep_) clearPendingRename(entry_);
}

}  // namespace coffrely::paths
