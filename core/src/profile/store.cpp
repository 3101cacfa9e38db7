/*
 * Keeps the list of profiles in one SQLite table and a folder on disk for each, and tries to hold
 * the two in step. Operations lock the mutex and reach the database through db(), which throws
 * once the store is closed; helpers ending in Locked expect the lock to be held. Creating makes
 * the folder before the row is committed, while renaming and removing change the row first and the
 * folder afterwards. Opening and removing also see to it that an empty list gets a Guest profile.
 */
#include "profile/store.h"

#include <system_error>

#include "base/error.h"
#include "base/file_path.h"
#include "base/log.h"
#include "base/steps.h"
#include "base/text.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "db/values.h"
#include "db/write_transaction.h"
#include "paths/files.h"
#include "paths/folders.h"

namespace coffrely::profile {
namespace fs = std::filesystem;

namespace {

const db::StoreSpec& storeSpec() {
  static const db::StoreSpec spec{
      .migratePrefix = "migrate profiles table",
      .steps = {[](db::Tx& tx) {
        tx.exec(
            "CREATE TABLE IF NOT EXISTS profiles ("
            "name TEXT PRIMARY KEY NOT NULL, color TEXT, currency TEXT, base_theme TEXT, "
            "theme_color TEXT, is_admin INTEGER DEFAULT 0, notifications TEXT)");
        // CREATE TABLE IF NOT EXISTS leaves an existing table untouched, so one without is_admin
        // gains the column only through this step.
        db::addColumns(tx, "profiles", {"is_admin INTEGER DEFAULT 0"});
      }},
      .sharedAcrossThreads = true,
  };
  return spec;
}

// An absent list is stored as NULL and an empty one as the text "[]", so the two stay distinct
// when read back.
void bindNotifications(SQLite::Statement& statement, int index, const std::optional<std::vector<std::string>>& list) {
  if (!list) {
    statement.bind(index);
  } else {
    statement.bind(index, Json(*list).dump());
  }
}

// NULL and empty text both mean an absent list; other text must be valid JSON or the read fails.
std::optional<std::vector<std::string>> readNotifications(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  std::string text = column.getString();
  if (text.empty()) return std::nullopt;
  return wrapping("decode notifications", [&] { return readTextList(Json::parse(text)); });
}

// readRow fetches these columns by position, so a change in their order or number must be made
// there as well.
constexpr const char* kSelectColumns =
    "SELECT name, color, currency, base_theme, theme_color, is_admin, notifications FROM profiles";

Profile readRow(SQLite::Statement& row) {
  Profile p;
  p.name = row.getColumn(0).getString();
  p.color = db::readOptionalText(row.getColumn(1));
  p.currency = db::readOptionalText(row.getColumn(2));
  p.baseTheme = db::readOptionalText(row.getColumn(3));
  p.themeColor = db::readOptionalText(row.getColumn(4));
  // The column allows NULL, which counts as not being an administrator.
  p.isAdmin = !row.getColumn(5).isNull() && row.getColumn(5).getInt64() != 0;
  p.notifications = readNotifications(row.getColumn(6));
  return p;
}

}  // namespace

Store::Store(fs::path dataDir, std::unique_ptr<SQLite::Database> db)
    : dataDir_(std::move(dataDir)), db_(std::move(db)) {}

db::StoreFile Store::fileIn(const fs::path& dataDir) { return db::StoreFile(dataDir / "profiles.db"); }

std::unique_ptr<Store> Store::open(const db::StoreFile& file) {
  auto db = db::openStore(file.path(), storeSpec());
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<Store> store(new Store(file.folder(), std::move(db)));
  store->ensureDefaultProfile();
  return store;
}

SQLite::Database& Store::db() {
  if (!db_) throw Error("profile store is closed");
  return *db_;
}

// The lock makes closing wait for an operation in progress. Later operations then fail in db()
// instead of touching a destroyed connection.
void Store::close() {
  std::lock_guard lock(mutex_);
  db_.reset();
}

int Store::countLocked() {
  return wrapping("count profiles", [&] { return db().execAndGet("SELECT COUNT(*) FROM profiles").getInt(); });
}

// An empty list gets a new Guest, a list that has Guest gets its folders ensured, and a list of
// other profiles is not changed.
void Store::ensureDefaultProfile() {
  std::lock_guard lock(mutex_);
  if (countLocked() > 0) {
    SQLite::Statement query(db(), "SELECT 1 FROM profiles WHERE name = ?");
    query.bind(1, kGuestName);
    if (!query.executeStep()) return;  // a list without Guest is left as the user made it
  }
  ensureGuestProfile();
}

// The caller holds the mutex. create locks it again, which works only because the mutex is
// recursive.
void Store::ensureGuestProfile() {
  if (db::hasRow(db(), "SELECT 1 FROM profiles WHERE name = ?", kGuestName)) {
    paths::ensureProfileDirs(dataDir_, kGuestName);
    return;
  }
  Profile guest;
  guest.name = kGuestName;
  guest.isAdmin = true;
  create(guest);
}

std::vector<Profile> Store::list() {
  std::lock_guard lock(mutex_);
  // A rename keeps the rowid, so a renamed profile keeps its place in the list.
  return wrapping("list profiles",
                  [&] { return db::readRows(db(), readRow, std::string(kSelectColumns) + " ORDER BY rowid"); });
}

Profile Store::getLocked(const std::string& name) {
  return db::readOne(db(), {}, "profile not found", readRow, std::string(kSelectColumns) + " WHERE name = ?", name);
}

Profile Store::get(const std::string& name) {
  std::lock_guard lock(mutex_);
  return getLocked(name);
}

namespace {

// Two display names that share a folder name ("A/B" and "A_B") would share one profile folder,
// and deleting either would destroy both; such a name is treated as taken.
// On Windows names differing only in letter case ("Anna", "anna") are one folder as well.
std::string profileFolderKey(const std::string& name) {
#ifdef _WIN32
  return utf8Of(paths::foldedForCompare(pathFromUtf8(paths::sanitizeDirName(name, paths::kProfileFallback))));
#else
  return paths::sanitizeDirName(name, paths::kProfileFallback);
#endif
}

// The folder key is computed in code, so every stored name is read and compared here instead of in
// SQL. An identical name gives an identical key and is refused as well. `except` leaves out the
// profile being renamed, so changing "A/B" to "A_B" does not clash with its own row.
void refuseSharedFolder(SQLite::Database& db, const std::string& name, const std::string& except) {
  const std::string folder = profileFolderKey(name);
  SQLite::Statement query(db, "SELECT name FROM profiles");
  while (query.executeStep()) {
    std::string other = query.getColumn(0).getString();
    if (other == except) continue;
    if (profileFolderKey(other) == folder) {
      throw Error("profile name already in use");
    }
  }
}

}  // namespace

Profile Store::create(const Profile& profile) {
  std::lock_guard lock(mutex_);
  if (profile.name.empty()) throw Error("profile name is required");
  {
    db::WriteTransaction tx(db(), "begin tx");
    refuseSharedFolder(db(), profile.name, "");
    // Clearing the flag in the same transaction as the insert means a new administrator replaces
    // the old one, and a failed insert does not cost the old one its role.
    if (profile.isAdmin) wrapping("clear existing admin", [&] { db().exec("UPDATE profiles SET is_admin = 0"); });
    db::wrappingTaken("insert profile", "profile name already in use", [&] {
      db::execute(db(),
                  "INSERT INTO profiles (name, color, currency, base_theme, theme_color, "
                  "is_admin, notifications) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  [&](SQLite::Statement& insert) {
                    db::bindAll(insert, profile.name, db::OptionalText{profile.color},
                                db::OptionalText{profile.currency}, db::OptionalText{profile.baseTheme},
                                db::OptionalText{profile.themeColor}, profile.isAdmin ? 1 : 0);
                    bindNotifications(insert, 7, profile.notifications);
                  });
    });
    // The folder is made before the row is committed, so a name whose folder cannot exist (too
    // long, say) leaves neither behind; a folder this call made goes again when the row fails.
    const fs::path folder = paths::profileDir(dataDir_, profile.name);
    std::error_code ec;
    // This is recorded before any directory is made, so the clean-up below can tell a folder made
    // by this call from one that was already there and must keep its contents.
    const bool folderExisted = fs::exists(fs::symlink_status(folder, ec));
    try {
      wrapping("create profile dirs", [&] {
        paths::checkNoLinks(dataDir_, folder);
        paths::ensureProfileDirs(dataDir_, profile.name);
      });
      wrapping("commit profile insert", [&] { tx.commit(); });
    } catch (...) {
      if (!folderExisted) fs::remove_all(folder, ec);
      throw;
    }
  }
  // The record is read back, so the caller gets what the table holds, not a copy of its argument.
  return getLocked(profile.name);
}

// The name selects the row and cannot be changed here; that is what rename is for. Every other
// column is overwritten, so the caller must pass a complete record, not just the changed fields.
Profile Store::update(const Profile& profile) {
  std::lock_guard lock(mutex_);
  if (profile.name.empty()) throw Error("profile name is required");
  {
    db::WriteTransaction tx(db(), "begin tx");
    if (profile.isAdmin) {
      // This shares a transaction with the update below, so an unknown name ends in an error
      // without taking the role from the present administrator.
      wrapping("clear existing admin",
               [&] { db::execute(db(), "UPDATE profiles SET is_admin = 0 WHERE name != ?", profile.name); });
    }
    db::changeOne(db(), "update profile", "profile not found",
                  "UPDATE profiles SET color = ?, currency = ?, base_theme = ?, theme_color = ?, "
                  "is_admin = ?, notifications = ? WHERE name = ?",
                  [&](SQLite::Statement& update) {
                    db::bindAll(update, db::OptionalText{profile.color}, db::OptionalText{profile.currency},
                                db::OptionalText{profile.baseTheme}, db::OptionalText{profile.themeColor},
                                profile.isAdmin ? 1 : 0);
                    // bindAll has filled parameters 1 to 5, so the notifications are 6 and the
                    // name in the WHERE clause is 7. In create the name comes first, which moves
                    // the notifications to 7.
                    bindNotifications(update, 6, profile.notifications);
                    update.bind(7, profile.name);
                  });
    wrapping("commit profile update", [&] { tx.commit(); });
  }
  return getLocked(profile.name);
}

// Commits the new name first and then moves the folder. Surrounding space is trimmed, so " Anna "
// asks for "Anna", and a request for the name already stored returns without any change.
Profile Store::rename(const std::string& current, const std::string& requested) {
  std::lock_guard lock(mutex_);
  const std::string newName = trimSpace(requested);
  if (newName.empty()) throw Error("profile name is required");
  Profile stored = getLocked(current);
  if (newName == stored.name) return stored;

  // The new name comes first and the old one second; the undo below uses the same helper with the
  // two swapped.
  auto setName = [&](const std::string& to, const std::string& from) {
    return db::execute(db(), "UPDATE profiles SET name = ? WHERE name = ?", to, from);
  };
  {
    // The check and the change are one write transaction, so another program's create cannot
    // slip in between.
    db::WriteTransaction tx(db(), "begin tx");
    refuseSharedFolder(db(), newName, stored.name);
    const int changed = db::wrappingTaken("rename profile", "profile name already in use",
                                          [&] { return setName(newName, stored.name); });
    if (changed == 0) throw Error("profile not found");
    wrapping("commit profile rename", [&] { tx.commit(); });
  }
  durableStep("profile row renamed");

  const fs::path from = paths::profileDir(dataDir_, stored.name);
  const fs::path to = paths::profileDir(dataDir_, newName);
  std::error_code ec;
  // Without an old folder there is nothing to move, so a fresh set is made under the new name.
  if (!fs::exists(from, ec)) {
    wrapping("create renamed profile dirs", [&] { paths::ensureProfileDirs(dataDir_, newName); });
  } else {
    try {
      paths::moveFolder(from, to);
      durableStep("profile folder moved");
    } catch (const std::exception& e) {
      try {
        // The rename is already committed and cannot be rolled back, so a second update restores
        // the old name. If that fails too, it is only logged, and the caller still gets the error
        // from the move.
        setName(stored.name, newName);
      } catch (const std::exception& restore) {
        logLine(std::string("restore profile name: ") + restore.what());
      }
      throw wrapError("rename profile directory", e);
    }
  }
  return getLocked(newName);
}

// Deletes the row, then the folder, then repairs the list. The record and the count are read
// beforehand because the repair depends on the state before the deletion.
void Store::remove(const std::string& name) {
  std::lock_guard lock(mutex_);
  Profile stored = getLocked(name);
  const int count = countLocked();
  // Only Guest is protected as the last profile. Any other last profile may be removed, and a new
  // Guest then takes its place.
  if (count <= 1 && name == kGuestName) {
    throw Error("cannot delete the guest profile while it is the only profile");
  }
  db::changeOne(db(), "delete profile", "profile not found", "DELETE FROM profiles WHERE name = ?", name);

  std::error_code ec;
  // The error is held in ec and not thrown, so the steps below still run.
  fs::remove_all(paths::profileDir(dataDir_, stored.name), ec);

  // The list must never be left empty or without its administrator, even when the folder could
  // not be removed; that failure is reported after the hand-over.
  if (count < 2) {
    ensureGuestProfile();
  } else if (stored.isAdmin) {
    // The comparison yields 1 for Guest and 0 for the others, so Guest sorts first in descending
    // order. With Ben at rowid 2 and Guest at rowid 5, Guest is promoted; without Guest, Ben is,
    // having the lowest rowid.
    wrapping("promote a profile to admin", [&] {
      db::execute(db(),
                  "UPDATE profiles SET is_admin = 1 WHERE rowid = ("
                  "SELECT rowid FROM profiles ORDER BY (name = ?) DESC, rowid LIMIT 1)",
                  kGuestName);
    });
  }
  if (ec) throw Error("remove profile directory: " + ec.message());
}

// The lock covers only the lookup. A returned path goes stale once the profile is renamed or
// removed, so it should be asked for again and not kept.
fs::path Store::profileDir(const std::string& name) {
  std::lock_guard lock(mutex_);
  return paths::profileDir(dataDir_, getLocked(name).name);
}
fs::path Store::dbDir(const std::string& name) { return profileDir(name) / "db"; }
fs::path Store::accountDir(const std::string& name) { return profileDir(name) / "account"; }
fs::path Store::incomeDocsDir(const std::string& name) { return profileDir(name) / "income"; }

}  // namespace coffrely::profile
