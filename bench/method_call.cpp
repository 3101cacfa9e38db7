// One read call through the method table, against opening the file, reading its schema version
// and running the one query by hand; 200 calls per run, as a screen makes many small calls.
#include "app/methods.h"
#include "harness.h"
#include "sqlite_baseline.h"
#include "synthetic.h"

namespace {

[[maybe_unused]] volatile std::size_t sink;
constexpr int kCalls = 200;

bench::Register activity([] {
  auto& p = bench::largeProfile();
  static const std::string args = std::string("[\"") + bench::kSmallProfile + "\"]";
  return bench::Comparison{
      .name = "200 ListCategoryActivity calls (small profile)",
      .baselineName = "open, user_version, one query",
      .goalRatio = 2.0,
      .subject =
          [&p] {
            std::size_t total = 0;
            for (int i = 0; i < kCalls; ++i) total += coffrely::callMethod(*p.app, "ListCategoryActivity", args).size();
            sink = total;
          },
      .baseline =
          [&p] {
            std::size_t total = 0;
            for (int i = 0; i < kCalls; ++i) {
              bench::BareDb db(p.smallExpenseFile);
              sqlite3_stmt* version = db.prepare("PRAGMA user_version");
              db.step(version);
              total += static_cast<std::size_t>(sqlite3_column_int(version, 0));
              sqlite3_finalize(version);
              sqlite3_stmt* q = db.prepare("SELECT category, MAX(date), COUNT(*) FROM expense GROUP BY category");
              while (db.step(q)) total += bench::textSize(q, 0) + bench::textSize(q, 1) + sqlite3_column_int(q, 2);
              sqlite3_finalize(q);
            }
            sink = total;
          },
  };
});

}  // namespace
