// Bulk import into an entity that already holds 1M rows: new rows against a bare INSERT of the
// same rows, and a re-import (everything skipped) against a bare read of the stored keys.
#include <cstdio>

#include "base/ids.h"
#include "harness.h"
#include "sqlite_baseline.h"
#include "synthetic.h"

namespace {
namespace fs = std::filesystem;
using coffrely::account::Transaction;

// Results are written here because a volatile store cannot be optimised away, which keeps the
// measured work alive.
[[maybe_unused]] volatile std::size_t sink;

fs::path baselineFile() { return bench::largeProfile().dataDir / "baseline-transactions.db"; }

// Inserts everything in one transaction with one prepared statement. The texts are bound without
// copying, so the rows must stay unchanged until each step has run.
void bareInsert(const fs::path& file, const std::vector<Transaction>& rows) {
  bench::BareDb db(file);
  db.exec("BEGIN");
  sqlite3_stmt* insert = db.prepare(
      "INSERT INTO account_transaction (id, entity_id, type, amount, date, receiver, description, category) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  for (const auto& t : rows) {
    bench::bindText(insert, 1, t.id);
    bench::bindText(insert, 2, t.entityId);
    bench::bindText(insert, 3, t.type);
    sqlite3_bind_double(insert, 4, t.amount);
    bench::bindText(insert, 5, t.date);
    bench::bindText(insert, 6, t.receiver);
    bench::bindText(insert, 7, t.description);
    if (t.category.empty()) {
      sqlite3_bind_null(insert, 8);
    } else {
      bench::bindText(insert, 8, t.category);
    }
    db.step(insert);
    // SQLite refuses new bindings on a statement that has been stepped but not reset, so this must
    // come before the next row's binds.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  db.exec("COMMIT");
}

bench::Register importNew([] {
  auto& p = bench::largeProfile();
  // The ids are made once, ahead of the inserts, so the baseline does not spend its time on
  // generating them. Being static also lets the captureless baseline lambda use the rows.
  static std::vector<Transaction> withIds = [&] {
    auto rows = p.newRows;
    for (auto& t : rows) t.id = coffrely::newId();
    return rows;
  }();
  return bench::Comparison{
      .name = "import 100k new rows into 1M (100 rules)",
      .baselineName = "bare INSERT of the rows, one tx",
      .goalRatio = 2.0,
      .subject =
          [&p] {
            auto result = p.app->BulkCreateAccountTransactions(bench::kProfile, bench::kEntity, p.newRows);
            // A skipped row would mean less work than the baseline does, so the comparison would
            // no longer be like for like.
            if (result.created.size() != p.newRows.size()) std::fprintf(stderr, "import: rows were skipped\n");
            sink = result.created.size();
          },
      .baseline = [] { bareInsert(baselineFile(), withIds); },
      .rounds = 5,
      .prepareSubject = [] { bench::restoreEntityFile(); },
      .prepareBaseline = [&p] { fs::copy_file(p.pristineFile, baselineFile(), fs::copy_options::overwrite_existing); },
  };
});

bench::Register reimport([] {
  auto& p = bench::largeProfile();
  // The import benchmark may have left extra rows in the entity file; this brings back the
  // generated one million. Removing the baseline copy is harmless if it does not exist.
  bench::restoreEntityFile();
  fs::remove(baselineFile());
  return bench::Comparison{
      .name = "re-import 100k stored rows (all skipped)",
      .baselineName = "bare SELECT of the 3 key columns",
      .goalRatio = 2.5,
      .subject =
          [&p] {
            auto result = p.app->BulkCreateAccountTransactions(bench::kProfile, bench::kEntity, p.storedRows);
            if (result.skipped != static_cast<int>(p.storedRows.size())) {
              std::fprintf(stderr, "re-import: %d rows were not skipped\n",
                           static_cast<int>(p.storedRows.size()) - result.skipped);
            }
            sink = static_cast<std::size_t>(result.skipped);
          },
      .baseline =
          [&p] {
            bench::BareDb db(p.entityFile);
            // There is no WHERE clause, so this reads the keys of all the stored rows, not just
            // those of the 100k being re-imported.
            sqlite3_stmt* q = db.prepare("SELECT date, amount, description FROM account_transaction");
            std::size_t total = 0;
            while (db.step(q)) {
              // Asking for each text and its size makes SQLite produce the values, and the running
              // total gives the loop a result to keep.
              total += bench::textSize(q, 0) + bench::textSize(q, 2);
              total += static_cast<std::size_t>(sqlite3_column_double(q, 1));
            }
            sqlite3_finalize(q);
            sink = total;
          },
  };
});

}  // namespace
