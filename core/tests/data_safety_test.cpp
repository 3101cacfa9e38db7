// What a household enters is never written where nobody looks: no store for a name that is no
// account, no write through a planted link, no amount the figures cannot add up, no leftover
// of a cut-short save in an export, no attachment written over another.
#include <SQLiteCpp/SQLiteCpp.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <set>
#include <atomic>
#include <thread>

#include "call_helpers.h"
#include "db/busy_wait.h"
#include "paths/new_file.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

Json bytesOf(const std::string& text) {
  Json out = Json::array();
  // Iterating as unsigned char keeps bytes above 127 in the range 128 to 255; a plain char may be
  // signed and would give negative numbers.
  for (unsigned char c : text) out.push_back(c);
  return out;
}

// Decodes standard Base64, six bits a character, putting out a byte whenever eight or more bits
// are waiting. The input must hold just the alphabet and padding, as other characters are not
// checked for.
std::string textOf(const Json& base64) {
  static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : base64.get<std::string>()) {
    if (c == '=') break;
    bits = (bits << 6) | static_cast<unsigned>(digits.find(c));
    // Here count is the number of bits not yet put out. For "b2" the values 27 and 54 make 1782 in
    // 12 bits; count drops to 4, and 1782 >> 4 is 111, the letter o. Bits already used are shifted
    // out of the top in time, which is harmless for an unsigned value.
    if ((count += 6) >= 8) out += static_cast<char>((bits >> (count -= 8)) & 0xff);
  }
  return out;
}

// Every file and folder under `root`, relative to it.
std::set<std::string> treeOf(const fs::path& root) {
  std::set<std::string> out;
  // Paths are made relative and kept in a set, so two snapshots compare equal whatever order the
  // file system lists them in.
  for (const auto& e : fs::recursive_directory_iterator(root)) out.insert(fs::relative(e.path(), root).string());
  return out;
}

// The entity id is the same for whichever account a test writes to; the tests choose the store by
// the account name they pass beside the row.
Json row(const std::string& description) {
  return Json{{"entityId", "acc-1"},  {"type", "debit"},    {"amount", 10},
              {"date", "2025-01-05"}, {"receiver", "Shop"}, {"description", description}};
}

// A file that cannot be opened reads as an empty text, not as an error.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class DataSafetyTest : public AppTest {
 protected:
  // The base class must start the app first, since creating the account is already a call into it.
  // Tests below rely on HDFC being there.
  void SetUp() override {
    AppTest::SetUp();
    call("CreateBankAccount", {"Guest", Json{{"name", "HDFC"}, {"bank", "HDFC"}, {"type", "savings"}}});
  }
  fs::path profileDir() const { return dir.path() / "profiles" / "Guest"; }
};

TEST_F(DataSafetyTest, AnUnknownAccountNameIsRefusedAndReadsCreateNothing) {
  call("ListAccountTransactions", {"Guest", "HDFC"});  // a known account's own folder may be made
  const auto before = treeOf(dir.path());
  const std::string notFound = "bank account or credit card not found";
  // One row for each kind of write, with arguments that are valid apart from the misspelt account
  // name, so the name is what gets refused.
  const struct {
    const char* method;
    Json args;
  } writes[] = {
      {"CreateAccountTransaction", {"Guest", "HDFX", row("tea")}},
      {"BulkCreateAccountTransactions", {"Guest", "HDFX", Json::array({row("tea")})}},
      {"CreateAccountStatement",
       {"Guest", "HDFX", Json{{"entityId", "acc-1"}, {"startMonthYear", "01/25"}, {"endMonthYear", "01/25"}}}},
      {"SaveAccountStatementAttachment", {"Guest", "HDFX", "01/25", "01/25", "s.pdf", bytesOf("x")}},
      {"UpdateAccountTransaction", {"Guest", "HDFX", row("tea")}},
      {"DeleteAccountTransaction", {"Guest", "HDFX", "some-id"}},
  };
  for (const auto& w : writes) {
    // Searched for and not compared whole, because the message may carry a prefix from the method
    // that failed.
    EXPECT_NE(callError(w.method, w.args).find(notFound), std::string::npos)
        << w.method << ": " << callError(w.method, w.args);
  }
  for (const char* read : {"ListAccountTransactions", "ListAccountStatements"}) {
    // An unknown name reads as nothing there; it is no reason to make its folder.
    EXPECT_EQ(call(read, {"Guest", "HDFX"}), Json::array()) << read;
  }
  // A single comparison at the end covers the refused writes and the two reads: any folder or
  // store made along the way would still be there.
  EXPECT_EQ(treeOf(dir.path()), before);
  // The account the writes were meant for is still reachable under its own name, and a card works too.
  call("CreateCreditCard", {"Guest", Json{{"name", "Visa"}, {"bank", "SBI"}, {"type", "visa"}, {"billingDay", 5}}});
  EXPECT_EQ(call("CreateAccountTransaction", {"Guest", "Visa", row("tea")})["description"], "tea");
  EXPECT_EQ(call("CreateAccountTransaction", {"Guest", "HDFC", row("tea")})["description"], "tea");
}

TEST_F(DataSafetyTest, AStoreFilePlantedAsALinkIsNeverWrittenThrough) {
  call("CreateAccountTransaction", {"Guest", "HDFC", row("first")});
  // A sibling of the temporary folder that borrows its name: outside the app's data, yet different
  // for each test run.
  const fs::path outside = dir.path().parent_path() / (dir.path().filename().string() + "-outside.db");
  const struct {
    std::string file;  // below the profile folder
    const char* method;
    Json args;
  } cases[] = {
      {"account/HDFC/transactions.db", "CreateAccountTransaction", {"Guest", "HDFC", row("second")}},
      {"account/account.db",
       "CreateBankAccount",
       {"Guest", Json{{"name", "ICICI"}, {"bank", "ICICI"}, {"type", "savings"}}}},
      {"db/expense.db",
       "CreateExpense",
       {"Guest", Json{{"date", "2025-01-01"}, {"description", "x"}, {"amount", 5}, {"accountId", "cash"}}}},
      {"db/taxes.db", "SaveTaxYear", {"Guest", Json{{"yearStart", 2025}, {"salary", 5}}}},
  };
  for (const auto& c : cases) {
    // SQLite keeps a rollback journal beside the store, and writing through a link in its place
    // would do the same damage, so both names are tried.
    for (const std::string suffix : {"", "-journal"}) {
      const fs::path file = profileDir() / (c.file + suffix);
      // Some stores have not been used yet, so their folder may not exist.
      fs::create_directories(file.parent_path());
      {
        // A real store outside, so that only the link stands between the write and that file.
        SQLite::Database db(outside.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      }
      const std::string outsideBefore = readText(outside);
      std::error_code ec;
      // Some cases already have a store at this place. It is moved aside and put back below, so
      // that later rounds find the profile intact. A journal is not there between writes and needs
      // no such care.
      const bool hadStore = suffix.empty() && fs::exists(file);
      if (hadStore) fs::rename(file, file.string() + ".real");
      // The journal link points at a file that does not exist. Following it would create that
      // file, which is what the check on the outside journal looks for.
      fs::create_symlink(suffix.empty() ? outside : fs::path(outside.string() + "-journal"), file);
      const std::string error = callError(c.method, c.args);
      EXPECT_NE(error.find("symbolic link"), std::string::npos) << c.file << suffix << ": " << error;
      EXPECT_EQ(readText(outside), outsideBefore) << c.file << suffix;
      EXPECT_FALSE(fs::exists(outside.string() + "-journal")) << c.file << suffix;
      fs::remove(file);
      if (hadStore) fs::rename(file.string() + ".real", file);
      // Removed after each round so that the next one begins with a new outside store.
      fs::remove(outside, ec);
    }
  }
}

TEST_F(DataSafetyTest, EveryMoneyFieldHasOneBound) {
  call("CreateCreditCard", {"Guest", Json{{"name", "Visa"}, {"bank", "SBI"}, {"type", "visa"}, {"billingDay", 5}}});
  Json stream =
      call("CreateIncomeStream",
           {Json{{"profileId", "Guest"}, {"name", "Salary"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
  // Still a finite number, but adding two of them overflows a double to infinity, which would
  // spoil any total.
  const double tooBig = 1.7e308;
  const Json income = Json{{"name", "April"},      {"incomeStreamId", stream["id"]}, {"monthYear", "04/25"},
                           {"sourceType", "cash"}, {"taxStatus", "taxed"},           {"amount", 100}};
  // Each record gets a name of its own, so that an accepted one never stands in a later one's way.
  int serial = 0;
  // Takes the record by value, so the templates below stay as they are. It sets one field and
  // gives a named record a new name: the first card becomes "Amex1", the next record with a name
  // ends in 2.
  auto with = [&serial](Json record, const std::string& key, double value) {
    record[key] = value;
    if (record.contains("name")) record["name"] = record["name"].get<std::string>() + std::to_string(++serial);
    return record;
  };
  // These templates are valid as they stand, so a refusal can be put down to the one field that a
  // case changes.
  const Json card{{"name", "Amex"}, {"bank", "Amex"}, {"type", "amex"}, {"billingDay", 5}};
  const Json expense{{"date", "2025-01-01"}, {"description", "x"}, {"amount", 5}, {"accountId", "cash"}};
  const Json statement{{"entityId", "card-1"}, {"startMonthYear", "01/25"}, {"endMonthYear", "01/25"}};
  const Json holding{{"category", "fixed_deposit"},
                     {"type", "invest"},
                     {"name", "FD"},
                     {"accountId", "a"},
                     {"investedAmount", 1},
                     {"currentValue", 1},
                     {"investmentDate", "2025-01-01"}};
  const struct {
    const char* method;
    // A function and not a fixed value, because the same call is made with several amounts and
    // needs fresh arguments each time.
    std::function<Json(double)> args;
    bool negativeMeaningless = true;
  } fields[] = {
      {"CreateCreditCard",
       [&](double v) {
         // This brace list becomes a JSON array. It would turn into an object if its elements were
         // all pairs starting with a string, and "Guest" is not a pair.
         return Json{"Guest", with(card, "limit", v)};
       }},
      {"CreateAccountStatement",
       [&](double v) {
         return Json{"Guest", "Visa", with(statement, "billingAmount", v)};
       }},
      {"CreateExpense",
       [&](double v) {
         return Json{"Guest", with(expense, "amount", v)};
       }},
      {"CreateIncomeEntry",
       [&](double v) {
         return Json{"Guest", with(income, "amount", v)};
       }},
      {"CreateIncomeEntry",
       [&](double v) {
         return Json{"Guest", with(income, "taxAmount", v)};
       }},
      {"CreateIncomeEntry",
       [&](double v) {
         return Json{"Guest", with(income, "deductions", v)};
       }},
      {"CreateInvestment",
       [&](double v) {
         return Json{"Guest", with(holding, "investedAmount", v)};
       }},
      {"CreateInvestment",
       [&](double v) {
         return Json{"Guest", with(holding, "currentValue", v)};
       }},
      {"SaveTaxYear",
       [&](double v) {
         return Json{"Guest", Json{{"yearStart", 2025}, {"salary", v}}};
       }},
      {"SaveTaxYear",
       [&](double v) {
         return Json{"Guest", Json{{"yearStart", 2025}, {"otherIncome", v}}};
       }},
      {"SaveTaxYear",
       [&](double v) {
         return Json{"Guest", Json{{"yearStart", 2025}, {"tdsProjected", v}}};
       }},
      {"SaveTaxYear",
       [&](double v) {
         return Json{"Guest", Json{{"yearStart", 2025}, {"advancePaid", v}}};
       }},
      {"SaveTaxDeduction",
       [&](double v) {
         return Json{"Guest", Json{{"yearStart", 2025}, {"section", "80C"}, {"label", "PPF"}, {"claimed", v}}};
       }},
      {"SetCategoryBudget",
       [&](double v) {
         return Json{"Guest", "misc", v};
       }},
      {"CreateAccountTransaction",
       [&](double v) {
         return Json{"Guest", "HDFC", with(row("x"), "amount", v)};
       }},
  };
  // Three values for each field: far above the bound, where the message must state the limit;
  // below zero, which must be refused; and exactly 1e12, which must be accepted, so the bound is
  // inclusive.
  for (const auto& f : fields) {
    const std::string big = callError(f.method, f.args(tooBig));
    EXPECT_NE(big.find("must be at most 1000000000000"), std::string::npos)
        << f.method << " " << f.args(1).dump() << ": " << big;
    const std::string negative = callError(f.method, f.args(-5));
    EXPECT_FALSE(negative.empty()) << f.method << " took a negative amount: " << f.args(-5).dump();
    // An empty text means the call succeeded.
    EXPECT_EQ(callError(f.method, f.args(1e12)), "") << f.method << " " << f.args(1e12).dump();
  }
}

TEST_F(DataSafetyTest, LeftoversOfACutShortSaveAreRemovedAtStartAndNeverExported) {
  std::string path = call("SaveVaultAttachment", {"Guest", "Home", "deed.pdf", bytesOf("deed")});
  // The save returns a path relative to the data folder, so it has to be joined to it before use.
  const fs::path folder = (dir.path() / path).parent_path();
  const fs::path leftover = folder / ".tmp-123-456";
  // The temporary stream is closed at the end of this line. That has to happen before the time is
  // set back, since a later flush would make the file look new again.
  std::ofstream(leftover) << "half a file";
  // As old as a crash before this start; a temporary of a save under way right now stays.
  fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const fs::path young = folder / ".tmp-789-012";
  std::ofstream(young) << "a save under way";
  Json exported = call("ExportProfileData", {"Guest"});
  EXPECT_EQ(exported.dump().find(".tmp-"), std::string::npos);
  // The first app gives up the folder before a second one starts on it; the clean-up under test
  // runs in startup.
  app.shutdown();
  coffrely::App again;
  again.startup(nullptr, dir.path());
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(young));
  EXPECT_TRUE(fs::exists(dir.path() / path));
  again.shutdown();
  // Starts the fixture's own app again, so that TearDown shuts down a running one.
  app.startup(nullptr, dir.path());
}

TEST_F(DataSafetyTest, AnExportThatMeetsSomethingItCannotCopyFailsAndSaysWhich) {
  std::string path = call("SaveVaultAttachment", {"Guest", "Home", "deed.pdf", bytesOf("deed")});
  const fs::path pipe = (dir.path() / path).parent_path() / "pipe";
  // A named pipe is no regular file, and opening it for reading would block until a writer came.
  // The export has to look at the type before it opens anything.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string error = callError("ExportProfileData", Json::array({"Guest"}));
  // The path in the message starts below the profile folder, enough to find the entry without
  // telling where the data lies.
  EXPECT_EQ(error, "zip profile directory: cannot export vault/Home/pipe: not a regular file");
}

TEST_F(DataSafetyTest, AnExportThatCannotReadAFileFailsAndSaysWhich) {
  std::string path = call("SaveVaultAttachment", {"Guest", "Home", "deed.pdf", bytesOf("deed")});
  fs::permissions(dir.path() / path, fs::perms::none);
  // A superuser can read the file whatever its permissions, and then the failure cannot be brought
  // about.
  if (std::ifstream(dir.path() / path).good()) GTEST_SKIP() << "running as a user who reads every file";
  const std::string error = callError("ExportProfileData", Json::array({"Guest"}));
  EXPECT_NE(error.find("deed.pdf"), std::string::npos) << error;
  // The name of the file may appear, the folder it lies in may not.
  EXPECT_EQ(error.find(dir.path().string()), std::string::npos) << error;
}

TEST_F(DataSafetyTest, ErrorTextsCutLongValuesAndNameNoAbsolutePaths) {
  // One mebibyte of text as a date, which an error that quotes its input in full would repeat.
  const std::string huge(1 << 20, 'x');
  const std::string error =
      callError("CreateExpense", Json{"Guest", Json{{"date", huge}, {"description", "x"}, {"amount", 5}}});
  EXPECT_FALSE(error.empty());
  EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
  // A rename the file system refuses (a name too long for it) says so without the folder's path.
  Json account = call("ListBankAccounts", {"Guest"}).at(0);
  // Common file systems allow 255 bytes in a name. An account's name is also the name of its
  // folder, so this change has to fail at the rename.
  account["name"] = std::string(300, 'n');
  const std::string rename = callError("UpdateBankAccount", Json{"Guest", account});
  EXPECT_FALSE(rename.empty());
  EXPECT_EQ(rename.find(dir.path().string()), std::string::npos) << rename;
  // The stored name must not change when the folder could not be renamed, or the account would
  // lose sight of its own transactions.
  EXPECT_EQ(call("ListBankAccounts", {"Guest"}).at(0)["name"], "HDFC");
}

TEST_F(DataSafetyTest, NoAttachmentSaveReplacesAnotherFile) {
  // Statements: two files for the same account and period.
  std::string first =
      call("SaveAccountStatementAttachment", {"Guest", "HDFC", "01/25", "01/25", "s.pdf", bytesOf("one")});
  std::string second =
      call("SaveAccountStatementAttachment", {"Guest", "HDFC", "01/25", "01/25", "s.pdf", bytesOf("two")});
  // Different paths alone do not prove that nothing was lost, so both files are read back as well.
  EXPECT_NE(first, second);
  EXPECT_EQ(textOf(call("ReadAccountStatementAttachment", {first})), "one");
  EXPECT_EQ(textOf(call("ReadAccountStatementAttachment", {second})), "two");

  // Payslips of one stream whose names coincide.
  call("CreateIncomeStream",
       {Json{{"profileId", "Guest"}, {"name", "Salary"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
  first = call("SaveIncomeAttachment", {"Guest", "Salary", "2025", "slip.pdf", bytesOf("april")});
  second = call("SaveIncomeAttachment", {"Guest", "Salary", "2025", "slip.pdf", bytesOf("may")});
  EXPECT_NE(first, second);
  EXPECT_EQ(textOf(call("ReadIncomeAttachment", {first})), "april");
  EXPECT_EQ(textOf(call("ReadIncomeAttachment", {second})), "may");

  // Investment proofs: two holdings' files never meet, and a holding's own earlier file is the
  // one thing a new save may replace.
  Json fd = call("CreateInvestment", {"Guest", Json{{"category", "fixed_deposit"},
                                                    {"type", "invest"},
                                                    {"name", "FD"},
                                                    {"accountId", "a"},
                                                    {"investedAmount", 1},
                                                    {"currentValue", 1},
                                                    {"investmentDate", "2025-01-01"}}});
  const std::string proof =
      call("SaveInvestmentAttachment", {"Guest", fd["id"], "advice.pdf", bytesOf("a")})["attachment"];
  // Put into the folder of the holding's own proof, under the name the next save asks for, without
  // the app knowing of it.
  const fs::path planted = (dir.path() / proof).parent_path() / "other.pdf";
  std::ofstream(planted) << "not ours";
  const std::string again =
      call("SaveInvestmentAttachment", {"Guest", fd["id"], "other.pdf", bytesOf("b")})["attachment"];
  // The new proof had to take another name, although replacing the holding's earlier file is
  // allowed.
  EXPECT_EQ(readText(planted), "not ours");
  EXPECT_EQ(textOf(call("ReadInvestmentAttachment", {again})), "b");

  // Tax documents and vault files already take a free name; they stay that way.
  Json doc1 = call("SaveTaxDocument", {"Guest", 2025, "ais", "ais.pdf", bytesOf("1")});
  Json doc2 = call("SaveTaxDocument", {"Guest", 2025, "ais", "ais.pdf", bytesOf("2")});
  EXPECT_NE(doc1["filePath"], doc2["filePath"]);
  EXPECT_EQ(textOf(call("ReadTaxDocument", {"Guest", doc1["id"]})), "1");
  first = call("SaveVaultAttachment", {"Guest", "Home", "deed.pdf", bytesOf("x")});
  second = call("SaveVaultAttachment", {"Guest", "Home", "deed.pdf", bytesOf("y")});
  EXPECT_NE(first, second);
  EXPECT_EQ(textOf(call("ReadVaultAttachment", {first})), "x");
}

TEST_F(DataSafetyTest, AWriteWaitsForAnImportThatIsMakingProgress) {
  // A short usual wait stands for the five seconds, so a modest import outlasts it.
  coffrely::db::setBusyTimeout(std::chrono::milliseconds(200));
  // The timeout applies to the whole process, so a destructor puts it back however the test ends;
  // otherwise later tests would run with the short wait.
  struct Restore {
    ~Restore() { coffrely::db::setBusyTimeout(std::chrono::milliseconds(5000)); }
  } restore;
  call("CreateAccountTransaction", {"Guest", "HDFC", row("before")});
  Json rows = Json::array();
  for (int i = 0; i < 60000; ++i) rows.push_back(row("import " + std::to_string(i)));
  // The rows are serialised before the thread starts, so that the import's time goes into the
  // import itself.
  const std::string args = Json::array({"Guest", "HDFC", rows}).dump();
  std::atomic<bool> importDone{false};
  std::string importError;
  std::thread import([&] {
    // An exception that left the thread's function would end the whole process, so it is kept as
    // text for the main thread.
    try {
      coffrely::callMethod(app, "BulkCreateAccountTransactions", args);
    } catch (const std::exception& e) {
      importError = e.what();
    }
    // Set last and on both outcomes, so the waiting loop below ends even when the import fails
    // before a journal appears.
    importDone = true;
  });
  // The journal appears once the import writes inside its transaction, holding the lock.
  const fs::path journal = profileDir() / "account" / "HDFC" / "transactions.db-journal";
  while (!importDone && !fs::exists(journal)) std::this_thread::yield();
  // Noted just before the competing write. If the import had already ended, the write would
  // succeed without waiting and the test would prove nothing.
  const bool overlapped = !importDone;
  const std::string error = callError("CreateAccountTransaction", Json::array({"Guest", "HDFC", row("during")}));
  import.join();
  // importError is read after the join, so the import thread can no longer be writing to it.
  EXPECT_TRUE(overlapped) << "the import ended before the write began";
  EXPECT_EQ(error, "");
  EXPECT_EQ(importError, "");
  // One row before, 60000 imported and one written during the import: 60002, so neither side lost
  // anything.
  EXPECT_EQ(call("ListAccountTransactions", {"Guest", "HDFC"}).size(), 60002u);
}

TEST(FreeFileName, TwoSavesOfOneNameAtOnceKeepBothFiles) {
  TempDir dir;
  std::vector<std::thread> threads;
  // Sized in advance so that each thread writes to its own element; growing the vector from
  // several threads would need a lock.
  std::vector<fs::path> saved(8);
  for (int i = 0; i < 8; ++i) {
    // The index is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, i] {
      saved[i] = coffrely::paths::writeNewFile(
          dir.path(), "a.pdf", coffrely::Bytes(std::vector<std::uint8_t>(1, static_cast<std::uint8_t>(i))));
    });
  }
  for (auto& t : threads) t.join();
  std::set<fs::path> distinct(saved.begin(), saved.end());
  EXPECT_EQ(distinct.size(), 8u);
  // Each file holds the single byte of its thread's index, so this also catches two saves that got
  // different names but mixed up their contents.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(readText(saved[i]), std::string(1, static_cast<char>(i)));
}
