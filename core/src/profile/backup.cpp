/*
 * Makes dated snapshots of a profile folder and thins out the old ones. Files are told apart by
 * content: those with SQLite's header are copied through its backup API, while the others kept in
 * view are only listed by path and size. A copy is built in a staging folder beside the dated ones
 * and renamed into place last, because a dated folder that exists is taken as done and not made
 * again. Pruning goes by folder names read as dates, so it passes over a staging folder.
 */
#include "profile/backup.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <map>
#include <system_error>

#include "base/calendar.h"
#include "base/error.h"
#include "paths/folders.h"

namespace coffrely::profile {
namespace fs = std::filesystem;

namespace {

// The 16th byte of the header is a NUL, hence the explicit lengths in the comparison. A file
// shorter than 16 bytes, or one that cannot be opened, counts as no store.
bool isStoreFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  return in.gcount() == 16 && std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16);
}

void copyStore(const fs::path& from, const fs::path& to) {
  sqlite3* source = nullptr;
  sqlite3* copy = nullptr;
  std::string failure;
  if (sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK ||
      sqlite3_open_v2(to.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr) !=
          SQLITE_OK) {
    failure = "open";
  } else {
    sqlite3_busy_timeout(source, 5000);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup) {
      // sqlite3_backup_init leaves its error on the destination handle, not on the source.
      failure = sqlite3_errmsg(copy);
    } else {
      int rc;
      do {
        // -1 asks for all remaining pages in one step. Busy or locked means another connection is
        // in the way, so the step is tried again after a pause; of the codes that end the loop,
        // only SQLITE_DONE means a full copy.
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
      } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
      sqlite3_backup_finish(backup);
      if (rc != SQLITE_DONE) failure = sqlite3_errstr(rc);
    }
  }
  // Both are closed whatever happened: a failed open can still hand back a handle, and closing a
  // null one does nothing.
  sqlite3_close_v2(source);
  sqlite3_close_v2(copy);
  if (!failure.empty()) throw Error("back up " + from.filename().string() + ": " + failure);
}

// Days since 1970-01-01 of a YYYY-MM-DD text, or -1.
long dayNumber(const std::string& date) {
  if (!isCalendarDate(date)) return -1;
  std::tm tm{};
  tm.tm_year = std::stoi(date.substr(0, 4)) - 1900;
  tm.tm_mon = std::stoi(date.substr(5, 2)) - 1;
  tm.tm_mday = std::stoi(date.substr(8, 2));
  // Noon keeps the time well inside its day, and the division drops the half: 1970-01-02 is 129600
  // seconds, and 129600 / 86400 gives 1.
  tm.tm_hour = 12;
  return static_cast<long>(timegm(&tm) / 86400);
}

}  // namespace

std::string localDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

bool backUpProfileFolder(const fs::path& profileFolder, const fs::path& backupRoot, const std::string& date) {
  const fs::path target = backupRoot / date;
  std::error_code ec;
  // symlink_status looks at the entry itself, so even a dangling link under this date counts as
  // taken.
  if (fs::exists(fs::symlink_status(target, ec))) return false;
  const fs::path staging = backupRoot / (".partial-" + date);
  // A run that was cut short may have left its staging folder, and old files in it would end up in
  // the new copy.
  fs::remove_all(staging, ec);
  paths::makeDirs(staging);
  try {
    std::string attachments;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(profileFolder, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_symlink()) {
        if (it->is_directory()) it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file()) files.push_back(it->path());
    }
    // An error ends the walk just as reaching the last entry does; without this check a partial
    // list would pass as a whole backup.
    if (ec) throw Error("read profile folder: " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      const fs::path relative = file.lexically_relative(profileFolder);
      const std::string name = file.filename().string();
      if (name.starts_with(".tmp-") || name.ends_with("-journal") || name.ends_with("-busy")) continue;
      if (relative.generic_string() == "db/secrets.db") continue;  // sealed to this machine's keys
      if (isStoreFile(file)) {
        paths::makeDirs((staging / relative).parent_path());
        copyStore(file, staging / relative);
      } else {
        attachments += relative.generic_string() + "\t" + std::to_string(fs::file_size(file, ec)) + "\n";
      }
    }
    std::ofstream(staging / "attachments.txt", std::ios::binary) << attachments;
    fs::rename(staging, target, ec);
    if (ec) throw Error("keep backup: " + ec.message());
  } catch (...) {
    fs::remove_all(staging, ec);
    throw;
  }
  return true;
}

std::vector<std::string> pruneBackups(const fs::path& backupRoot, const std::string& today) {
  // A `today` that is no date gives -1, which makes each age negative and so keeps every copy.
  const long now = dayNumber(today);
  std::vector<std::string> dates;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(backupRoot, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && dayNumber(name) >= 0) dates.push_back(name);
  }
  std::sort(dates.rbegin(), dates.rend());  // newest first
  std::vector<std::string> removed;
  std::map<long, bool> weekKept;
  for (const auto& date : dates) {
    const long age = now - dayNumber(date);
    bool keep = age < 7;
    if (!keep && age < 7 + 28) {
      // The newest copy of each of the four weeks before the last seven days.
      const long week = (age - 7) / 7;
      // Ages 7 to 34 fall into weeks 0 to 3. With copies aged 7, 8 and 14 days, the first takes
      // week 0, the second finds it taken and goes, and the third takes week 1. This relies on the
      // newest-first order above.
      keep = !weekKept[week];
      weekKept[week] = true;
    }
    if (!keep) {
      fs::remove_all(backupRoot / date, ec);
      removed.push_back(date);
    }
  }
  return removed;
}

}  // namespace coffrely::profile
