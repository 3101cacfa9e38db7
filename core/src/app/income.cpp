// Bound methods of income streams, entries and their files. A stream's folder follows the
// stream: made with it, moved with its name (the stored paths of the files inside move in the
// same step), removed with it.
#include <system_error>

#include "app/app.h"
#include "base/file_path.h"
#include "base/error.h"
#include "base/log.h"
#include "base/steps.h"
#include "base/text.h"
#include "income/store.h"
#include "paths/attachment.h"
#include "paths/files.h"
#include "paths/folders.h"
#include "paths/rename_journal.h"

namespace coffrely {
namespace fs = std::filesystem;

namespace {

fs::path streamFolder(const fs::path& incomeDir, const std::string& streamName) {
  return incomeDir / pathFromUtf8(paths::sanitizeDirName(streamName, paths::kStreamFallback));
}

// Only a real folder counts: a stream named after the store's own file must never move or
// remove that file.
bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

// The attachment path every file inside `folder` starts with (stored paths use "/" everywhere).
std::string folderPrefix(const fs::path& dataDir, const fs::path& folder) {
  return paths::attachmentPathOf(dataDir, folder) + '/';
}

// True when `file` lies below one of the stream folders in incomeDir (at least one folder
// deeper than the income folder, which holds the store's own database).
bool insideStreamFolder(const fs::path& incomeDir, const fs::path& file) {
  return paths::isBelowFolder(incomeDir, file.parent_path());
}

// Removes one attachment file of an entry. The paths in an entry are whatever the page sent,
// so only a file in one of this profile's stream folders is removed; anything else is left
// alone with a log line. A file that is already gone is no error.
void removeIncomeFile(const fs::path& dataDir, const fs::path& incomeDir, const std::string& path,
                      const std::string& what) {
  const std::string lead = what + " " + quotedText(path) + ": ";
  fs::path file;
  try {
    file = paths::resolveProfileAttachment(dataDir, incomeDir.parent_path(), path);
  } catch (const std::exception& e) {
    logLine(lead + e.what());
    return;
  }
  if (!insideStreamFolder(incomeDir, file)) {
    logLine(lead + "not in an income stream folder of this profile");
    return;
  }
  if (const std::string failure = paths::removeFileIfPresent(file); !failure.empty()) logLine(lead + failure);
}

void removeEntryFiles(const fs::path& dataDir, const fs::path& incomeDir, const income::Entry& entry) {
  if (!entry.directories) return;
  for (const auto& path : *entry.directories) {
    removeIncomeFile(dataDir, incomeDir, path, "delete income entry attachment");
  }
}

}  // namespace

std::vector<income::Stream> App::ListIncomeStreams(std::string profile) {
  return income::IncomeStore::open(income::IncomeStore::fileIn(incomeDirFor(profile))).listStreams();
}

income::Stream App::CreateIncomeStream(income::Stream stream) {
  const fs::path incomeDir = incomeDirFor(stream.profileId);
  auto store = income::IncomeStore::open(income::IncomeStore::fileIn(incomeDir));
  auto created = store.createStream(stream);
  // A stream whose folder cannot be made would be listed and unusable: it goes again.
  try {
    wrapping("create income stream directory", [&] { paths::makeDirs(streamFolder(incomeDir, created.name)); });
  } catch (...) {
    try {
      store.deleteStream(created.id);
    } catch (const std::exception& e) {
      logLine(std::string("remove income stream whose folder failed: ") + e.what());
    }
    throw;
  }
  return created;
}

income::Stream App::UpdateIncomeStream(income::Stream stream) {
  const fs::path incomeDir = incomeDirFor(stream.profileId);
  auto store = income::IncomeStore::open(income::IncomeStore::fileIn(incomeDir));
  const income::Stream stored = store.getStream(stream.id);
  const std::string name = trimSpace(stream.name);
  if (!name.empty() && name != stored.name) {
    // The folder moves inside the rename's transaction; the intent written first lets the next
    // start put the folder back with the row if the program dies between the move and the commit.
    paths::RenameIntent intent(dataDir_,
                               paths::PendingRename{"stream", stream.profileId, stored.id, stored.name, name});
    const fs::path from = streamFolder(incomeDir, stored.name);
    const fs::path to = streamFolder(incomeDir, name);
    income::FolderMove move{folderPrefix(dataDir_, from), folderPrefix(dataDir_, to), [] {}, nullptr};
    if (isFolder(from)) {
      move.moveFiles = [&] {
        wrapping("rename income stream directory", [&] { paths::moveFolder(from, to); });
        durableStep("income stream folder moved");
      };
      move.undoMove = [&] { paths::moveFolder(to, from); };
      store.renameStream(stored.id, name, &move);
    } else {
      // Paths that named the missing folder follow the name all the same.
      store.renameStream(stored.id, name, &move);
      wrapping("create renamed income stream directory", [&] { paths::makeDirs(to); });
    }
  }
  return store.updateStream(stream);
}

// After a crash inside a stream rename: the folder goes to the name the row carries, and the
// entries' paths follow it. Each step is a no-op once done.
void App::finishStreamRename(const paths::PendingRename& pending) {
  const fs::path incomeDir = incomeDirFor(pending.profile);
  auto store = income::IncomeStore::open(income::IncomeStore::fileIn(incomeDir));
  std::string stored;
  try {
    stored = store.getStream(pending.id).name;
  } catch (const std::exception&) {
    return;  // deleted since
  }
  if (stored != pending.to && stored != pending.from) return;  // renamed again since
  const fs::path target = streamFolder(incomeDir, stored);
  const fs::path other = streamFolder(incomeDir, stored == pending.to ? pending.from : pending.to);
  if (target == other) return;
  std::error_code ec;
  if (isFolder(other) && !fs::exists(fs::symlink_status(target, ec))) paths::moveFolder(other, target);
  store.rewritePathPrefix(folderPrefix(dataDir_, other), folderPrefix(dataDir_, target));
}

void App::DeleteIncomeStream(std::string profile, std::string id) {
  const fs::path incomeDir = incomeDirFor(profile);
  auto store = income::IncomeStore::open(income::IncomeStore::fileIn(incomeDir));
  const income::Stream stream = store.getStream(id);
  const auto entries = store.listEntries(id, "");
  store.deleteStream(id);
  for (const auto& entry : entries) removeEntryFiles(dataDir_, incomeDir, entry);

  const fs::path folder = streamFolder(incomeDir, stream.name);
  if (!isFolder(folder)) return;
  // A folder still named by another stream (possible in data from before names sharing a
  // folder were refused) holds that stream's files too.
  const std::string folderKey = lowerCase(folder.filename().string());
  for (const auto& other : store.listStreams()) {
    if (lowerCase(utf8Of(streamFolder(incomeDir, other.name).filename())) == folderKey) return;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (ec) logLine("remove income stream directory " + quotedText(utf8Of(folder)) + ": " + ec.message());
}

std::vector<income::Entry> App::ListIncomeEntries(std::string profile, std::string streamId, std::string monthYear) {
  return income::IncomeStore::open(income::IncomeStore::fileIn(incomeDirFor(profile))).listEntries(streamId, monthYear);
}

income::Entry App::CreateIncomeEntry(std::string profile, income::Entry entry) {
  if (entry.directories) {
    for (const auto& path : *entry.directories) checkStoredAttachment(profile, path);
  }
  return income::IncomeStore::open(income::IncomeStore::fileIn(incomeDirFor(profile))).createEntry(entry);
}

income::Entry App::UpdateIncomeEntry(std::string profile, income::Entry entry) {
  if (entry.directories) {
    for (const auto& path : *entry.directories) checkStoredAttachment(profile, path);
  }
  return income::IncomeStore::open(income::IncomeStore::fileIn(incomeDirFor(profile))).updateEntry(entry);
}

void App::DeleteIncomeEntry(std::string profile, std::string id) {
  const fs::path incomeDir = incomeDirFor(profile);
  auto store = income::IncomeStore::open(income::IncomeStore::fileIn(incomeDir));
  const income::Entry entry = store.getEntry(id);
  store.deleteEntry(id);
  removeEntryFiles(dataDir_, incomeDir, entry);
}

std::string App::SaveIncomeAttachment(std::string profile, std::string streamName, std::string folderName,
                                      std::string fileName, Bytes data) {
  // A name that could point anywhere but one file in the year folder fails before any folder
  // or file is made.
  wrapping("save income attachment", [&] { paths::checkPlainFileName(fileName); });
  const fs::path folder = streamFolder(incomeDirFor(profile), streamName) /
                          pathFromUtf8(paths::sanitizeDirName(folderName, paths::kYearFallback));
  paths::checkNoLinks(dataDir_, folder);
  paths::makeDirs(folder);
  const fs::path file = folder / pathFromUtf8(fileName);
  wrapping("save income attachment", [&] { paths::writeFileAtomically(file, data, 0644); });
  return wrapping("relativize income attachment path", [&] { return paths::attachmentPathOf(dataDir_, file); });
}

Bytes App::ReadIncomeAttachment(std::string path) { return paths::readFileBytes(readableAttachment(path)); }

income::Entry App::DeleteIncomeAttachment(std::string profile, std::string entryId, std::string path) {
  const fs::path incomeDir = incomeDirFor(profile);
  auto store = income::IncomeStore::open(income::IncomeStore::fileIn(incomeDir));
  income::Entry entry = store.getEntry(entryId);
  if (entry.directories) std::erase(*entry.directories, path);
  // The entry lets go of the path before its file goes: if the update fails, the entry still
  // names a file that is still there.
  income::Entry updated = store.updateEntry(entry);
  removeIncomeFile(dataDir_, incomeDir, path, "delete income attachment");
  return updated;
}

}  // namespace coffrely
