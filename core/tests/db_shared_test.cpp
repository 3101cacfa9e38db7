/*
 * Runs database code against a real SQLite file in a temporary directory and checks two things:
 * that a write transaction takes effect whole or not at all, and that failures are sorted
 * correctly into duplicate keys and others. Table t makes both id and name unique, so a row can
 * collide on either. A transaction acts on the connection passed to it, and plain exec calls on
 * that connection belong to it until it commits or its scope ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "base/error.h"
#include "db/values.h"
#include "db/write_transaction.h"
#include "temp_dir.h"

using namespace coffrely;

namespace {

int rowCount(SQLite::Database& db) { return db.execAndGet("SELECT COUNT(*) FROM t").getInt(); }

SQLite::Database openWithTable(const std::filesystem::path& file) {
  SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE IF NOT EXISTS t (id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE)");
  return db;
}

}  // namespace

TEST(WriteTransaction, CommitsOrRollsBackTheWholeUnit) {
  TempDir dir;
  auto db = openWithTable(dir / "t.db");
  {
    db::WriteTransaction tx(db);
    db.exec("INSERT INTO t VALUES ('1', 'kept')");
    tx.commit();
  }
  try {
    db::WriteTransaction tx(db);
    db.exec("INSERT INTO t VALUES ('2', 'dropped')");
    db.exec("INSERT INTO t VALUES ('3', 'dropped too')");
    // Leaves the block without a commit, so tx is destroyed during unwinding, before the handler
    // is entered. Rows 2 and 3 must both vanish, which leaves the count at 1.
    throw std::runtime_error("a later step fails");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(rowCount(db), 1);
  EXPECT_EQ(db.execAndGet("SELECT name FROM t").getString(), "kept");
  // No transaction was left open: a new one can begin on the same connection.
  EXPECT_NO_THROW(db::WriteTransaction{db}.commit());
}

TEST(WriteTransaction, HoldsTheWriteLockFromTheStart) {
  TempDir dir;
  auto db = openWithTable(dir / "t.db");
  SQLite::Database other((dir / "t.db").string(), SQLite::OPEN_READWRITE);
  db::WriteTransaction tx(db);
  // Nothing written yet, yet another writer is already shut out; it may still read.
  EXPECT_THROW(other.exec("BEGIN IMMEDIATE"), SQLite::Exception);
  EXPECT_EQ(rowCount(other), 0);
  tx.commit();
  // The statement refused a moment ago now succeeds, so the lock was the reason; its COMMIT leaves
  // no transaction open on the second connection.
  EXPECT_NO_THROW(other.exec("BEGIN IMMEDIATE; COMMIT"));
}

TEST(WriteTransaction, NamesTheStepWhenItCannotBegin) {
  TempDir dir;
  auto db = openWithTable(dir / "t.db");
  // SQLite does not nest BEGIN, so both later attempts on this connection must fail while outer is
  // alive.
  db::WriteTransaction outer(db);
  try {
    db::WriteTransaction inner(db, "begin tx");
    FAIL() << "a second transaction on one connection began";
  } catch (const Error& e) {
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves SQLite's own wording open.
    EXPECT_EQ(std::string(e.what()).rfind("begin tx: ", 0), 0u) << e.what();
  }
  EXPECT_THROW(db::WriteTransaction{db}, SQLite::Exception);
}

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
         // This insert has to succeed so that the update is the statement that collides with Ann.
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
