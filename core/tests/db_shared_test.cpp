#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "base/error.h"
#include "db/values.h"
#include "temp_dir.h"

using namespace coffrely;

namespace {

SQLite::Database openWithTable(const std::filesystem::path& file) {
  SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE IF NOT EXISTS t (id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE)");
  return db;
}

}  // namespace

TEST(DuplicateKey, ReadFromSQLitesCodeNotItsText) {
  TempDir dir;
  auto db = openWithTable(dir / "t.db");
  db.exec("INSERT INTO t VALUES ('1', 'Ann')");
  struct Case {
    std::string what;
    std::function<void()> fail;
    bool duplicate;
  };
  const Case cases[] = {
      {"same name", [&] { db.exec("INSERT INTO t VALUES ('2', 'Ann')"); }, true},
      {"same id", [&] { db.exec("INSERT INTO t VALUES ('1', 'Bea')"); }, true},
      {"rename onto a taken name",
       [&] {
         db.exec("INSERT INTO t VALUES ('3', 'Cy')");
         db.exec("UPDATE t SET name = 'Ann' WHERE id = '3'");
       },
       true},
      {"missing name", [&] { db.exec("INSERT INTO t VALUES ('4', NULL)"); }, false},
      {"unknown table", [&] { db.exec("INSERT INTO nowhere VALUES (1)"); }, false},
      {"our own error quoting SQLite's words", [] { throw Error("UNIQUE constraint failed: t.name"); }, false},
  };
  for (const auto& c : cases) {
    try {
      c.fail();
      ADD_FAILURE() << c.what << ": did not fail";
    } catch (const std::exception& e) {
      EXPECT_EQ(db::isDuplicateKey(e), c.duplicate) << c.what << ": " << e.what();
    }
  }
}
