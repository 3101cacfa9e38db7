// The daily copy of a profile: every store whole, the other files listed, one copy a day, and
// the last seven days and four weeks kept.
#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>

#include "call_helpers.h"
#include "profile/backup.h"

using coffrely::Json;
namespace fs = std::filesystem;

class BackupTest : public AppTest {};

TEST_F(BackupTest, ACopyHoldsEveryStoreAndListsTheFiles) {
  call("CreateBankAccount", {"Guest", Json{{"name", "HDFC"}, {"bank", "HDFC"}, {"type", "savings"}}});
  call("CreateAccountTransaction",
       {"Guest", "HDFC",
        Json{{"entityId", "x"}, {"type", "debit"}, {"amount", 5}, {"date", "2025-01-05"}, {"receiver", "Shop"}}});
  call("CreateExpense",
       {"Guest", Json{{"date", "2025-01-01"}, {"description", "milk"}, {"amount", 40}, {"accountId", "cash"}}});
  call("SaveVaultAttachment", {"Guest", "Home", "deed.pdf", Json::array({1, 2, 3})});
  const fs::path root = dir / "copies";
  // The result tells whether a copy was made: true for the first call of the day, false for the
  // second with the same date.
  EXPECT_TRUE(coffrely::profile::backUpProfileFolder(dir / "profiles" / "Guest", root, "2026-01-10"));
  EXPECT_FALSE(coffrely::profile::backUpProfileFolder(dir / "profiles" / "Guest", root, "2026-01-10"));
  const fs::path copy = root / "2026-01-10";
  SQLite::Database transactions((copy / "account" / "HDFC" / "transactions.db").string());
  // Opening the copy and counting its row shows that it is a usable database and not just a file
  // of the right name.
  EXPECT_EQ(transactions.execAndGet("SELECT count(*) FROM account_transaction").getInt(), 1);
  SQLite::Database expenses((copy / "db" / "expense.db").string());
  EXPECT_EQ(expenses.execAndGet("SELECT count(*) FROM expense").getInt(), 1);
  std::ifstream list(copy / "attachments.txt");
  const std::string listed((std::istreambuf_iterator<char>(list)), {});
  // One line per file: its path relative to the profile, a tab and the size in bytes, here 3 for
  // the array of three. The stores are copied, so they aren't listed.
  EXPECT_EQ(listed, "vault/Home/deed.pdf\t3\n");
  EXPECT_FALSE(fs::exists(copy / "vault"));
}

TEST(BackupPruning, KeepsSevenDaysAndTheNewestOfFourWeeks) {
  TempDir dir;
  // One copy a day for sixty days up to 2026-03-01.
  for (int day = 0; day < 60; ++day) {
    std::tm tm{};
    tm.tm_year = 126;
    tm.tm_mon = 2;
    // Runs to zero and below, and timegm carries it into earlier months: day 1 gives March 0,
    // which becomes 2026-02-28. Years count from 1900 and months from 0.
    tm.tm_mday = 1 - day;
    tm.tm_hour = 12;
    const std::time_t t = timegm(&tm);
    std::tm norm{};
    gmtime_r(&t, &norm);
    char name[16];
    std::strftime(name, sizeof name, "%Y-%m-%d", &norm);
    fs::create_directories(dir / name);
  }
  fs::create_directories(dir / "not-a-date");
  coffrely::profile::pruneBackups(dir.path(), "2026-03-01");
  std::vector<std::string> kept;
  for (const auto& e : fs::directory_iterator(dir.path())) kept.push_back(e.path().filename().string());
  // Directory iteration has no fixed order; for this date form, sorting by text is sorting by
  // date.
  std::sort(kept.begin(), kept.end());
  // The seven days 2026-02-23 to 2026-03-01 stay whole. Before them the newest of each of four
  // seven-day stretches stays: 02-22, 02-15, 02-08 and 02-01. A name that isn't a date is left
  // alone.
  EXPECT_EQ(kept, (std::vector<std::string>{"2026-02-01", "2026-02-08", "2026-02-15", "2026-02-22", "2026-02-23",
                                            "2026-02-24", "2026-02-25", "2026-02-26", "2026-02-27", "2026-02-28",
                                            "2026-03-01", "not-a-date"}));
}
