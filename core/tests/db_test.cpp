#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <type_traits>

#include "base/error.h"
#include "db/store_file.h"
#include "temp_dir.h"

using namespace coffrely;

namespace {

// Without flags SQLiteCpp opens read-only, so a missing file makes this throw instead of being
// created by the check itself.
int userVersion(const std::filesystem::path& file) {
  SQLite::Database db(file.string());
  return db.execAndGet("PRAGMA user_version").getInt();
}

bool hasTable(const std::filesystem::path& file, const std::string& table) {
  SQLite::Database db(file.string());
  SQLite::Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
  q.bind(1, table);
  return q.executeStep();
}

// The schema version a spec leads to is its number of steps, so a spec built here ends at version
// 1.
db::StoreSpec oneStep(std::string sql) {
  return {.migratePrefix = "migrate test db", .steps = {db::execStep(std::move(sql))}};
}

// Gives an empty string when f does not throw, so the prefix checks on its result also fail if the
// expected error is absent.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// Every store opens with open(const StoreFile&): a folder's path must not slip in where the
// file belongs, so the path converts only when spelt out.
static_assert(!std::is_convertible_v<std::filesystem::path, coffrely::db::StoreFile>);
static_assert(std::is_constructible_v<coffrely::db::StoreFile, std::filesystem::path>);

TEST(Migrate, NewFileEndsAtVersionOneWithItsTables) {
  TempDir dir;
  auto file = dir / "a.db";
  db::openStore(file, oneStep("CREATE TABLE IF NOT EXISTS t (x)"));
  EXPECT_EQ(userVersion(file), 1);
  EXPECT_TRUE(hasTable(file, "t"));
  // A second open is the fast path and changes nothing.
  db::openStore(file, oneStep("CREATE TABLE IF NOT EXISTS t (x)"));
  EXPECT_EQ(userVersion(file), 1);
}

TEST(Migrate, NewerFileIsRefusedAndLeftUntouched) {
  TempDir dir;
  auto file = dir / "a.db";
  {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE keep (x); INSERT INTO keep VALUES (1); PRAGMA user_version = 2");
  }
  // The step would drop the table if it took effect, so the table's survival below shows that the
  // refusal kept the step from changing the file.
  EXPECT_EQ(errorOf([&] { db::openStore(file, oneStep("DROP TABLE keep")); }),
            "migrate test db: this data was saved by a newer version of Coffrely (schema 2, this app knows up "
            "to 1); update the app to open it");
  EXPECT_EQ(userVersion(file), 2);
  EXPECT_TRUE(hasTable(file, "keep"));
}

TEST(Migrate, FailedStepLeavesNothingBehind) {
  TempDir dir;
  auto file = dir / "a.db";
  // The first statement succeeds and the second fails. Table t can be absent afterwards only if
  // its creation is undone along with the rest of the step.
  std::string error = errorOf([&] { db::openStore(file, oneStep("CREATE TABLE t (x); SELECT * FROM missing")); });
  EXPECT_EQ(error.rfind("migrate test db: migrate to schema version 1: ", 0), 0u) << error;
  EXPECT_EQ(userVersion(file), 0);
  EXPECT_FALSE(hasTable(file, "t"));
}

TEST(Migrate, UnopenableFileFailsAsTheFirstRead) {
  TempDir dir;
  // SQLite creates a missing file but not a missing directory, so this path cannot be opened.
  std::string error = errorOf([&] { db::openStore(dir / "missing" / "a.db", oneStep("SELECT 1")); });
  EXPECT_EQ(error.rfind("migrate test db: read schema version: ", 0), 0u) << error;
}

TEST(Migrate, ExtraPragmasAndForeignKeysApplyToTheHandle) {
  TempDir dir;
  db::StoreSpec spec = oneStep("CREATE TABLE IF NOT EXISTS t (x)");
  // SQLite keeps foreign_keys per connection and not in the file, so the test must read it back
  // through the returned handle.
  spec.extraPragmas = {"foreign_keys(1)"};
  auto db = db::openStore(dir / "a.db", spec);
  EXPECT_EQ(db->execAndGet("PRAGMA foreign_keys").getInt(), 1);
  EXPECT_EQ(db->execAndGet("PRAGMA busy_timeout").getInt(), 5000);
}

TEST(AddColumns, AddsOnlyMissingColumnsAndKeepsRows) {
  TempDir dir;
  SQLite::Database db((dir / "a.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE profiles (name TEXT PRIMARY KEY); INSERT INTO profiles VALUES ('old')");
  db::Tx tx(db);
  // NAME differs from the existing column only in case. SQLite ignores case in column names, so
  // trying to add it would fail as a duplicate.
  db::addColumns(tx, "profiles", {"is_admin INTEGER DEFAULT 0", "NAME TEXT"});
  db::addColumns(tx, "profiles", {"is_admin INTEGER DEFAULT 0"});
  SQLite::Statement q(db, "SELECT name, is_admin FROM profiles");
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getString(), "old");
  EXPECT_EQ(q.getColumn(1).getInt(), 0);
  EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM pragma_table_info('profiles')").getInt(), 2);
}

TEST(AddColumns, ReportsTheColumnThatFailed) {
  TempDir dir;
  SQLite::Database db((dir / "a.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE t (a); INSERT INTO t VALUES (1)");
  db::Tx tx(db);
  // SQLite refuses to add a NOT NULL column without a default to a table that holds rows, hence
  // the row inserted above. The message gives the column name in lower case: Bad becomes bad.
  std::string error = errorOf([&] { db::addColumns(tx, "t", {"Bad NOT NULL"}); });
  EXPECT_EQ(error.rfind("add column t.bad: ", 0), 0u) << error;
}

TEST(Migrate, ConcurrentOpensOfANewFileMigrateItOnce) {
  TempDir dir;
  auto file = dir / "a.db";
  std::atomic<int> stepRuns = 0;
  db::StoreSpec spec{.migratePrefix = "migrate test db",
                     .steps = {[&](db::Tx& tx) {
                       ++stepRuns;
                       tx.exec("CREATE TABLE t (x)");  // fails if a second migration ran it again
                     }}};
  std::vector<std::thread> threads;
  std::atomic<int> failures = 0;
  for (int i = 0; i < 6; ++i) {
    threads.emplace_back([&] {
      try {
        // An exception that left the thread function would end the process, so failures are
        // counted here and asserted after the joins.
        db::openStore(file, spec);
      } catch (const std::exception&) {
        ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(stepRuns, 1);
  EXPECT_EQ(userVersion(file), 1);
}
