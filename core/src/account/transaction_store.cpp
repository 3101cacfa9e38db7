#include "account/transaction_store.h"

#include <sqlite3.h>

#include <memory>

#include "account/transaction_key.h"
#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/store_file.h"
#include "db/write_transaction.h"
#include "paths/folders.h"

namespace coffrely::account {
namespace fs = std::filesystem;

namespace {

const db::StoreSpec kTransactionSpec{
    .migratePrefix = "migrate transaction schema",
    .steps = {db::execStep("CREATE TABLE IF NOT EXISTS account_transaction ("
                           " id TEXT PRIMARY KEY NOT NULL,"
                           " entity_id TEXT NOT NULL,"
                           " type TEXT NOT NULL,"
                           " amount REAL NOT NULL,"
                           " date TEXT NOT NULL,"
                           " receiver TEXT NOT NULL,"
                           " description TEXT,"
                           " category TEXT)")},
};

constexpr const char* kSelectColumns =
    "SELECT id, entity_id, type, amount, date, receiver, description, category FROM account_transaction";
constexpr const char* kInsert =
    "INSERT INTO account_transaction (id, entity_id, type, amount, date, receiver, description, category) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

// A prepared statement on the C interface. The paths that touch every row of an entity (the
// import's key scan and inserts, listing, recategorising) read column texts in place instead
// of copying each into an owned value.
class RawStatement {
 public:
  RawStatement(SQLite::Database& db, const char* sql) : db_(db.getHandle()) {
    if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK) fail();
  }
  ~RawStatement() { sqlite3_finalize(statement_); }
  RawStatement(const RawStatement&) = delete;
  RawStatement& operator=(const RawStatement&) = delete;

  bool step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail();
  }
  void run() {
    step();
    sqlite3_reset(statement_);
  }
  int changes() const { return sqlite3_changes(db_); }

  std::string_view text(int column) const {
    const auto* p = sqlite3_column_text(statement_, column);
    if (!p) return {};
    return {reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
  }
  double number(int column) const { return sqlite3_column_double(statement_, column); }
  std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }

  // Texts are bound in place: they must live until the statement has run.
  void bind(int index, std::string_view value) {
    check(sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC));
  }
  void bindOptional(int index, std::string_view value) {
    if (value.empty()) {
      check(sqlite3_bind_null(statement_, index));
    } else {
      bind(index, value);
    }
  }
  void bind(int index, double value) { check(sqlite3_bind_double(statement_, index, value)); }
  void bind(int index, std::int64_t value) { check(sqlite3_bind_int64(statement_, index, value)); }

 private:
  void check(int rc) {
    if (rc != SQLITE_OK) fail();
  }
  [[noreturn]] void fail() { throw Error(sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

Transaction readRow(const RawStatement& q) {
  Transaction t;
  t.id = q.text(0);
  t.entityId = q.text(1);
  t.type = q.text(2);
  t.amount = q.number(3);
  t.date = q.text(4);
  t.receiver = q.text(5);
  t.description = q.text(6);  // NULL reads as empty
  t.category = q.text(7);
  return t;
}

// The one row whose `column` holds `key`.
template <class Key>
Transaction getWhere(SQLite::Database& db, const char* column, Key key) {
  RawStatement q(db, (std::string(kSelectColumns) + " WHERE " + column + " = ?").c_str());
  q.bind(1, key);
  if (!wrapping("scan transaction", [&] { return q.step(); })) throw Error("transaction not found");
  return readRow(q);
}

void bindRow(RawStatement& q, const Transaction& t) {
  q.bind(1, t.id);
  q.bind(2, t.entityId);
  q.bind(3, t.type);
  q.bind(4, t.amount);
  q.bind(5, t.date);
  q.bind(6, t.receiver);
  q.bindOptional(7, t.description);
  q.bindOptional(8, t.category);
}

}  // namespace

db::StoreFile TransactionStore::fileIn(const fs::path& accountDir, const std::string& entityName) {
  return db::StoreFile(paths::transactionDbPath(accountDir, entityName));
}

TransactionStore TransactionStore::open(const db::StoreFile& file) {
  paths::makeDirs(file.folder());
  return TransactionStore(db::openStore(file.path(), kTransactionSpec));
}

std::vector<Transaction> TransactionStore::list() {
  std::vector<Transaction> out;
  wrapping("list transactions", [&] {
    RawStatement q(*db_, (std::string(kSelectColumns) + " ORDER BY date DESC, rowid DESC").c_str());
    while (q.step()) out.push_back(readRow(q));
  });
  return out;
}

void TransactionStore::visitSummaryRows(const std::string& entityId, const SummaryVisitor& visit) {
  RawStatement q(*db_, "SELECT rowid, type, amount, date FROM account_transaction WHERE entity_id = ?");
  q.bind(1, entityId);
  SummaryRow row;
  while (q.step()) {
    row.rowid = q.integer(0);
    row.type = q.text(1);
    row.amount = q.number(2);
    row.date = q.text(3);
    visit(row);
  }
}

void TransactionStore::visitSearchRows(const std::string& entityId, const SearchVisitor& visit) {
  RawStatement q(*db_,
                 "SELECT id, type, amount, date, receiver, coalesce(description, '') FROM account_transaction "
                 "WHERE entity_id = ?");
  q.bind(1, entityId);
  SearchRow row;
  while (q.step()) {
    row.id = q.text(0);
    row.type = q.text(1);
    row.amount = q.number(2);
    row.date = q.text(3);
    row.receiver = q.text(4);
    row.description = q.text(5);
    visit(row);
  }
}

Transaction TransactionStore::getByRowid(std::int64_t rowid) { return getWhere(*db_, "rowid", rowid); }

std::int64_t TransactionStore::highestRowid() {
  RawStatement q(*db_, "SELECT max(rowid) FROM account_transaction");
  return q.step() ? q.integer(0) : 0;
}

Transaction TransactionStore::get(const std::string& id) { return getWhere(*db_, "id", std::string_view(id)); }

Transaction TransactionStore::insert(Transaction t) {
  validateTransaction(t);
  t.id = newId();
  wrapping("insert transaction", [&] {
    RawStatement q(*db_, kInsert);
    bindRow(q, t);
    q.run();
  });
  return t;
}

Transaction TransactionStore::update(const Transaction& t) {
  if (t.id.empty()) throw Error("transaction id is required");
  validateTransaction(t);
  int changed = wrapping("update transaction", [&] {
    // Numbered as the insert's are, so that one binding serves both.
    RawStatement q(*db_,
                   "UPDATE account_transaction SET entity_id = ?2, type = ?3, amount = ?4, date = ?5, receiver = ?6, "
                   "description = ?7, category = ?8 WHERE id = ?1");
    bindRow(q, t);
    q.run();
    return q.changes();
  });
  if (changed == 0) throw Error("transaction not found");
  return get(t.id);
}

void TransactionStore::remove(const std::string& id) {
  int changed = wrapping("delete transaction", [&] {
    RawStatement q(*db_, "DELETE FROM account_transaction WHERE id = ?");
    q.bind(1, id);
    q.run();
    return q.changes();
  });
  if (changed == 0) throw Error("transaction not found");
}

TransactionBulkResult TransactionStore::bulkInsert(std::vector<Transaction> rows,
                                                   const TransactionTransform& transform) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    wrapping("row " + std::to_string(i + 1), [&] {
      Transaction& row = rows[i];
      row.date = trimSpace(row.date);
      if (transform) transform(row);
      validateTransaction(row);
    });
  }
  TransactionBulkResult result;
  if (rows.empty()) return result;

  db::WriteTransaction tx(*db_);
  StoredKeyCounts stored(rows.size());
  for (const auto& row : rows) stored.expect(row.date, row.amount);
  wrapping("read transactions", [&] {
    RawStatement q(*db_, "SELECT date, amount, description FROM account_transaction");
    while (q.step()) {
      if (stored.passes(q.text(0), q.number(1))) stored.add(q.text(2));
    }
  });

  RawStatement insert(*db_, kInsert);
  // The created rows are gathered at the front of `rows` itself, which then becomes the result:
  // a second list would hold the whole import twice.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Transaction& row = rows[i];
    if (stored.take(row.date, row.amount, row.description)) {
      ++result.skipped;
      continue;
    }
    row.id = newId();
    wrapping("row " + std::to_string(i + 1) + ": insert transaction", [&] {
      bindRow(insert, row);
      insert.run();
    });
    if (kept != i) rows[kept] = std::move(row);
    ++kept;
  }
  tx.commit();
  rows.resize(kept);
  result.created = std::move(rows);
  return result;
}

RecategorizeCounts TransactionStore::recategorizeDebits(const DebitCategory& categoryFor) {
  struct Change {
    std::int64_t rowid;
    std::string category;
  };
  RecategorizeCounts counts;
  std::vector<Change> changes;
  db::WriteTransaction tx(*db_);
  auto q = wrapping("list transactions", [&] {
    return std::make_unique<RawStatement>(*db_,
                                          "SELECT rowid, id, entity_id, amount, date, receiver, description, "
                                          "category FROM account_transaction WHERE type = 'debit'");
  });
  while (wrapping("list transactions", [&] { return q->step(); })) {
    ++counts.checked;
    const DebitView row{q->text(1), q->text(4), q->text(6), q->text(7)};
    const std::string_view category = categoryFor(row);
    if (category == row.category) continue;
    // The row is rewritten as an update would write it, so it must pass the same checks.
    const Transaction t{std::string(row.id),
                        std::string(q->text(2)),
                        "debit",
                        q->number(3),
                        std::string(row.date),
                        std::string(q->text(5)),
                        std::string(row.description),
                        std::string(category)};
    validateTransaction(t);
    changes.push_back({q->integer(0), t.category});
  }
  q.reset();
  wrapping("update transaction", [&] {
    RawStatement update(*db_, "UPDATE account_transaction SET category = ? WHERE rowid = ?");
    for (const auto& change : changes) {
      update.bindOptional(1, change.category);
      update.bind(2, change.rowid);
      update.run();
    }
  });
  tx.commit();
  counts.updated = static_cast<int>(changes.size());
  return counts;
}

}  // namespace coffrely::account
