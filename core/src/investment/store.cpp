/*
 * Keeps holdings and their redemptions in a single SQLite table, where a redemption is a row whose
 * parent_id names its holding. Opening a store hands the table's migration steps to the database
 * layer. Reads share one column list and one row reader, and inserts and updates validate the row
 * before writing it. Status is kept out of the general update, so that it moves only with the
 * operations that close or reopen a holding.
 */
#include "investment/store.h"

#include <optional>

#include "base/error.h"
#include "base/ids.h"
#include "db/path_column.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "db/values.h"
#include "db/write_transaction.h"
#include "investment/validate.h"

namespace coffrely::investment {
namespace fs = std::filesystem;

namespace {

// Shared by the new table and the added column, so old and new files get the same rule. SQLite
// accepts an added NOT NULL column only with a non-null default, and that default makes existing
// rows "active".
constexpr const char* kStatusColumn =
    "status TEXT NOT NULL DEFAULT 'active' CHECK (status IN ('active','matured','withdrawn'))";

const db::StoreSpec& storeSpec() {
  static const db::StoreSpec spec{
      .migratePrefix = "migrate investment db",
      .steps = {[](db::Tx& tx) {
        tx.exec(std::string("CREATE TABLE IF NOT EXISTS investment ("
                            "id TEXT PRIMARY KEY NOT NULL, "
                            "category TEXT NOT NULL CHECK (category IN "
                            "('fixed_deposit','equity_mf','gold','retirement')), "
                            "type TEXT NOT NULL CHECK (type IN ('invest','redemption','renewal')), "
                            "name TEXT NOT NULL, account_id TEXT NOT NULL, invested_amount REAL NOT NULL, "
                            "current_value REAL NOT NULL, investment_date TEXT NOT NULL, maturity_date TEXT, "
                            "attachment_path TEXT, ") +
                kStatusColumn + ", parent_id TEXT, value_date TEXT)");
        // Files made before redemptions and valuations were kept gain their columns here.
        db::addColumns(tx, "investment", {kStatusColumn, "parent_id TEXT", "value_date TEXT"});
        // IF NOT EXISTS here and on the table lets the step run on a file that already has them.
        tx.exec("CREATE INDEX IF NOT EXISTS idx_investment_date ON investment(investment_date)");
      }},
  };
  return spec;
}

// The order of these columns is fixed by readRow, which reads them by position. A new column
// belongs at the end, with a matching index there.
constexpr const char* kColumns =
    "SELECT id, category, type, name, account_id, invested_amount, current_value, investment_date, "
    "maturity_date, attachment_path, status, parent_id, value_date FROM investment";

// Expects a statement built from kColumns and already standing on a row.
Investment readRow(SQLite::Statement& q) {
  Investment i;
  i.id = q.getColumn(0).getString();
  i.category = q.getColumn(1).getString();
  i.type = q.getColumn(2).getString();
  i.name = q.getColumn(3).getString();
  i.accountId = q.getColumn(4).getString();
  i.investedAmount = q.getColumn(5).getDouble();
  i.currentValue = q.getColumn(6).getDouble();
  i.investmentDate = q.getColumn(7).getString();
  // Maturity date, attachment, parent and value date are the columns that may be NULL; the rest
  // are declared NOT NULL and are read directly.
  i.maturityDate = db::readOptionalText(q.getColumn(8));
  i.attachment = db::readOptionalText(q.getColumn(9));
  i.status = q.getColumn(10).getString();
  i.parentId = db::readOptionalText(q.getColumn(11));
  i.valueDate = db::readOptionalText(q.getColumn(12));
  return i;
}

}  // namespace

db::StoreFile InvestmentStore::fileIn(const fs::path& dbDir) { return db::StoreFile(dbDir / kStoreFileName); }

InvestmentStore InvestmentStore::open(const db::StoreFile& file) {
  return InvestmentStore(db::openStore(file.path(), storeSpec()));
}

std::vector<Investment> InvestmentStore::list() {
  return wrapping("list investments", [&] {
    // Dates are stored as YYYY-MM-DD, so sorting them as text sorts them by time. The name settles
    // the order within one day.
    return db::readRows(*db_, readRow, std::string(kColumns) + " ORDER BY investment_date DESC, name");
  });
}

Investment InvestmentStore::get(const std::string& id) {
  return db::readOne(*db_, {}, "investment not found", readRow, std::string(kColumns) + " WHERE id = ?", id);
}

// Finds the redemptions of a holding, in no set order; a row without any gives an empty list.
std::vector<Investment> InvestmentStore::children(const std::string& parentId) {
  return db::readRows(*db_, readRow, std::string(kColumns) + " WHERE parent_id = ?", parentId);
}

// Any id the caller set is replaced. The returned row is the one to keep using, since it has the
// new id, the trimmed name and account, and the status that validation fills in when it is empty.
Investment InvestmentStore::insert(Investment row) {
  validate(row);
  row.id = newId();
  wrapping("insert investment", [&] {
    db::execute(*db_,
                "INSERT INTO investment (id, category, type, name, account_id, invested_amount, "
                "current_value, investment_date, maturity_date, attachment_path, status, parent_id, "
                "value_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                row.id, row.category, row.type, row.name, row.accountId, row.investedAmount, row.currentValue,
                row.investmentDate, db::OptionalText{row.maturityDate}, db::OptionalText{row.attachment}, row.status,
                db::OptionalText{row.parentId}, db::OptionalText{row.valueDate});
  });
  return row;
}

// The first read refuses an unknown id and supplies the stored status and parent. They are copied
// into the row because the UPDATE leaves both columns alone, and the returned record must agree
// with what is stored.
Investment InvestmentStore::update(Investment row) {
  const Investment stored = get(row.id);
  row.status = stored.status;
  row.parentId = stored.parentId;
  validate(row);
  db::changeOne(*db_, "update investment", "investment not found",
                "UPDATE investment SET category=?, type=?, name=?, account_id=?, invested_amount=?, "
                "current_value=?, investment_date=?, maturity_date=?, attachment_path=?, value_date=? "
                "WHERE id=?",
                row.category, row.type, row.name, row.accountId, row.investedAmount, row.currentValue,
                row.investmentDate, db::OptionalText{row.maturityDate}, db::OptionalText{row.attachment},
                db::OptionalText{row.valueDate}, row.id);
  return row;
}

// The rows are read before the DELETE, because the caller needs their contents afterwards.
// Reading, deleting and reopening share one transaction, so a holding can't lose a redemption
// without being reopened.
std::vector<Investment> InvestmentStore::remove(const std::string& id) {
  db::WriteTransaction tx(*db_, "begin tx");
  std::vector<Investment> removed{get(id)};
  for (auto& child : children(id)) removed.push_back(std::move(child));
  db::execute(*db_, "DELETE FROM investment WHERE id = ? OR parent_id = ?", id, id);
  // Taking back a redemption gives the money back to its holding, so it is open again.
  if (!removed.front().parentId.empty()) {
    // A holding that was only partly redeemed is already active, so this leaves it as it was.
    db::execute(*db_, "UPDATE investment SET status='active' WHERE id = ?", removed.front().parentId);
  }
  tx.commit();
  return removed;
}

// Changes the attachment column alone, without validating the rest of the row, then reads the row
// back so that the caller gets the full stored record.
Investment InvestmentStore::setAttachment(const std::string& id, const std::string& path) {
  db::changeOne(*db_, {}, "investment not found", "UPDATE investment SET attachment_path=? WHERE id=?",
                db::OptionalText{path}, id);
  return get(id);
}

// Writes the valuation and, on request, the status and maturity date, which lets it close a
// holding where update() would put the stored status back. It does not validate, so callers do
// that first. An id that matches no row changes nothing and raises no error here; both callers
// have just read the row in the same transaction.
void InvestmentStore::saveValuation(const Investment& row, bool withStatus, bool withMaturity) {
  wrapping("update investment", [&] {
    std::string sql = "UPDATE investment SET current_value=?, value_date=?";
    if (withStatus) sql += ", status=?";
    if (withMaturity) sql += ", maturity_date=?";
    SQLite::Statement q(*db_, sql + " WHERE id=?");
    // The binds must follow the order in which the SQL was put together. With both flags set,
    // status is 3, maturity date 4 and id 5; with status alone, id is 4.
    int index = 1;
    q.bind(index++, row.currentValue);
    db::bindOptionalText(q, index++, row.valueDate);
    if (withStatus) q.bind(index++, row.status);
    if (withMaturity) db::bindOptionalText(q, index++, row.maturityDate);
    q.bind(index, row.id);
    q.exec();
  });
}

int InvestmentStore::rewritePathPrefix(const std::string& fromPrefix, const std::string& toPrefix) {
  return db::rewritePathColumn(*db_, "investment", "attachment_path", fromPrefix, toPrefix,
                               "rewrite investment attachment paths");
}

}  // namespace coffrely::investment
