// Applying the rules to the 1M stored transactions, against a bare scan of the same rows. Before
// each run the first rule's category is switched, so every run rewrites the rows it files.
#include "harness.h"
#include "mapper/store.h"
#include "paths/folders.h"
#include "sqlite_baseline.h"
#include "synthetic.h"

namespace {

[[maybe_unused]] volatile std::size_t sink;

bench::Register apply([] {
  auto& p = bench::largeProfile();
  bench::restoreEntityFile();
  return bench::Comparison{
      .name = "apply rules to 1M stored transactions",
      .baselineName = "bare scan of the rows",
      .goalRatio = 0,
      .subject =
          [&p] {
            auto result = p.app->ApplyRulesToAccountTransactions(bench::kProfile);
            sink = static_cast<std::size_t>(result.updated);
          },
      .baseline =
          [&p] {
            bench::BareDb db(p.entityFile);
            sqlite3_stmt* q = db.prepare(
                "SELECT id, entity_id, type, amount, date, receiver, description, category FROM account_transaction");
            std::size_t total = 0;
            while (db.step(q)) {
              for (int column : {0, 1, 2, 4, 5, 6, 7}) total += bench::textSize(q, column);
              total += static_cast<std::size_t>(sqlite3_column_double(q, 3));
            }
            sqlite3_finalize(q);
            sink = total;
          },
      .rounds = 5,
      .prepareSubject =
          [&p] {
            auto store = coffrely::mapper::MapperStore::open(
                coffrely::mapper::MapperStore::fileIn(coffrely::paths::profileDir(p.dataDir, bench::kProfile) / "db"));
            auto rule = store.getRule(p.flipRuleId);
            rule.category = rule.category == "dining" ? "groceries" : "dining";
            store.updateRule(rule);
          },
  };
});

}  // namespace
