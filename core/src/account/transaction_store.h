#pragma once
// transactions.db in an entity folder: one store object per call.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/store_file.h"
#include "account/transaction_record.h"

namespace coffrely::account {

// Rewrites an incoming row before it is validated (the rules' import transform).
using TransactionTransform = std::function<void(Transaction&)>;

// What deciding a stored debit's category needs; the texts live only during the call.
struct DebitView {
  std::string_view id;
  std::string_view date;
  std::string_view description;
  std::string_view category;
};
// Answers the category the debit should have; the text must stay valid until the next call.
using DebitCategory = std::function<std::string_view(const DebitView&)>;

// One stored row as a summary reads it; the texts live only during the visit.
struct SummaryRow {
  std::int64_t rowid = 0;
  std::string_view type;
  double amount = 0;
  std::string_view date;
};
using SummaryVisitor = std::function<void(const SummaryRow&)>;

// The texts a search looks at, borrowed from the statement for the visit only.
struct SearchRow {
  std::string_view id;
  std::string_view type;
  double amount = 0;
  std::string_view date;
  std::string_view receiver;
  std::string_view description;
};
using SearchVisitor = std::function<void(const SearchRow&)>;

struct RecategorizeCounts {
  int checked = 0;
  int updated = 0;
};

class TransactionStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& accountDir, const std::string& entityName);
  // Creates the entity folder when missing, then opens (creating and migrating) the file.
  static TransactionStore open(const db::StoreFile& file);

  std::vector<Transaction> list();  // newest date first, then the row added last first

  // Visits the entity's rows in storage order (sorting is cheaper in memory than in SQLite),
  // reading only what balances and money flows need.
  void visitSummaryRows(const std::string& entityId, const SummaryVisitor& visit);
  void visitSearchRows(const std::string& entityId, const SearchVisitor& visit);
  Transaction getByRowid(std::int64_t rowid);
  // The row count when rows are only ever added (an upper bound otherwise), without a scan.
  std::int64_t highestRowid();
  Transaction get(const std::string& id);
  Transaction insert(Transaction t);
  Transaction update(const Transaction& t);
  void remove(const std::string& id);

  // Validates every row first (after the transform), then, in one transaction, inserts the rows
  // whose duplicate key is not already stored; each stored row absorbs one incoming row.
  TransactionBulkResult bulkInsert(std::vector<Transaction> rows, const TransactionTransform& transform = {});

  // Gives every stored debit the category `categoryFor` answers, writing the changed rows in
  // one transaction.
  RecategorizeCounts recategorizeDebits(const DebitCategory& categoryFor);

 private:
  explicit TransactionStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
  std::unique_ptr<SQLite::Database> db_;
};

}  // namespace coffrely::account
