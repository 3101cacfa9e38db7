// A stored attachment path names one file of its own profile and never a store file: refused
// when sent, and held to that again when a file is read or deleted, however the row came to hold it.
#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>
#include <map>

#include "byte_arrays.h"
#include "call_helpers.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

// Sets one text column of one row, as someone editing a store by hand could.
void plant(const fs::path& file, const std::string& table, const std::string& column, const std::string& id,
           const std::string& value) {
  // Opened without the create flag, so a wrong path throws instead of leaving a new empty database
  // behind.
  SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
  // SQL parameters can stand for values but not for table or column names, so those two are joined
  // into the text and must come from literals in the tests.
  SQLite::Statement update(db, "UPDATE " + table + " SET " + column + " = ? WHERE id = ?");
  update.bind(1, value);
  update.bind(2, id);
  // Exactly one row must change. With a wrong id the update would match nothing, and the tests
  // would go on to pass without a planted path.
  ASSERT_EQ(update.exec(), 1);
}

}  // namespace

// Gives each test two profiles, Guest and Other. Guest has a bank account with one transaction,
// one saved attachment and one statement without a path; Other has one vault file of its own.
class AttachmentPathTest : public AppTest {
 protected:
  // The base set-up runs first because the calls below need its app and data folder. The account
  // must exist before the transaction, attachment and statement that are filed under it.
  void SetUp() override {
    AppTest::SetUp();
    call("CreateProfile", {Json{{"name", "Other"}}});
    call("CreateBankAccount", {"Guest", Json{{"name", "HDFC"}, {"bank", "HDFC"}, {"type", "savings"}}});
    call("CreateAccountTransaction",
         {"Guest", "HDFC",
          Json{{"entityId", "HDFC"}, {"type", "debit"}, {"amount", 5}, {"date", "2025-01-02"}, {"receiver", "Shop"}}});
    // A good path inside Guest, used as the counterpart to the refused ones; its single byte "S"
    // is what readers must return.
    own = call("SaveAccountStatementAttachment", {"Guest", "HDFC", "2025-01-01", "2025-01-31", "s.pdf", bytesOf("S")});
    // Stored with an empty path, so that a test can plant one in this row later.
    statementId = call("CreateAccountStatement", {"Guest", "HDFC", statement("")})["id"];
    otherProfiles = call("SaveVaultAttachment", {"Other", "F", "o.pdf", bytesOf("O")});
  }

  Json statement(const std::string& path) {
    return Json{{"entityId", "HDFC"}, {"startMonthYear", "01/25"}, {"filePath", path}};
  }
  fs::path entityFolder() { return dir / "profiles" / "Guest" / "account" / "HDFC"; }

  std::string own, statementId, otherProfiles;
};

TEST_F(AttachmentPathTest, APathNamingAStoreOrLeavingTheProfileIsRefusedWhenStored) {
  Json stream =
      call("CreateIncomeStream",
           {Json{{"profileId", "Guest"}, {"name", "Salary"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
  const std::string shelf = call("CreateVaultFolder", {"Guest", "F"})["id"];
  // Each entry wraps one method that stores a path and returns its error text, empty on success,
  // so that the loop below can try every path against every method.
  const std::map<std::string, std::function<std::string(const std::string&)>> storers = {
      {"CreateAccountStatement",
       [&](const std::string& p) {
         return callError("CreateAccountStatement", Json::array({"Guest", "HDFC", statement(p)}));
       }},
      {"UpdateAccountStatement",
       [&](const std::string& p) {
         Json s = statement(p);
         // The id of an existing row, so a refusal comes from the path and not from a statement
         // that can't be found.
         s["id"] = statementId;
         return callError("UpdateAccountStatement", Json::array({"Guest", "HDFC", s}));
       }},
      {"CreateIncomeEntry",
       [&](const std::string& p) {
         // The good path goes first in the list: a check that looked at the first entry alone
         // would let the second through.
         return callError("CreateIncomeEntry", Json::array({"Guest", Json{{"name", "April"},
                                                                          {"incomeStreamId", stream["id"]},
                                                                          {"monthYear", "04/25"},
                                                                          {"sourceType", "cash"},
                                                                          {"taxStatus", "taxed"},
                                                                          {"amount", 1},
                                                                          {"directories", {own, p}}}}));
       }},
      {"CreateInvestment",
       [&](const std::string& p) {
         return callError("CreateInvestment", Json::array({"Guest", Json{{"category", "gold"},
                                                                         {"type", "invest"},
                                                                         {"name", "Coins"},
                                                                         {"accountId", "a"},
                                                                         {"investmentDate", "2025-01-01"},
                                                                         {"attachment", p}}}));
       }},
      {"CreateVaultDoc",
       [&](const std::string& p) {
         return callError("CreateVaultDoc",
                          Json::array({"Guest", Json{{"folderId", shelf}, {"title", "T"}, {"filePath", p}}}));
       }},
  };
  // Covers the databases themselves and their SQLite side files (-wal, -shm, -journal), also with
  // the extension in capitals. The last three leave the profile: directly, through ".." from a
  // path that starts inside Guest, and out of the data folder altogether.
  const std::string refused[] = {
      "profiles/Guest/account/HDFC/transactions.db",
      "profiles/Guest/account/HDFC/statements.db",
      "profiles/Guest/db/expense.db-wal",
      "profiles/Guest/db/vault.DB-journal",
      "profiles/Guest/income/income.db-shm",
      "profiles.db",
      otherProfiles,
      "profiles/Guest/../Other/vault/F/o.pdf",
      "../outside.pdf",
  };
  for (const auto& [method, store] : storers) {
    for (const auto& path : refused) EXPECT_EQ(store(path), "invalid attachment path") << method << " " << path;
    // The same record with a good path is accepted, which shows that the refusals above were about
    // the path and not another field.
    EXPECT_EQ(store(own), "") << method;
  }
}

TEST_F(AttachmentPathTest, DeletingARowWhosePathNamesAStoreKeepsTheStore) {
  const fs::path taxesDb = dir / "profiles" / "Guest" / "db" / "taxes.db";
  const std::string taxDoc = call("SaveTaxDocument", {"Guest", 2025, "form16", "f.pdf", bytesOf("F")})["id"];
  // The first case deletes statementId's row, so the second case needs a row of its own.
  const std::string second = call("CreateAccountStatement", {"Guest", "HDFC", statement("")})["id"];
  // The plant step is a function so that it runs just before its own delete and not while the
  // table is being built. Each case names the store file that has to survive.
  const struct {
    std::function<void()> plantPath;
    std::string method;
    Json args;
    fs::path kept;
  } cases[] = {
      {[&] {
         plant(entityFolder() / "statements.db", "statement", "file_path", statementId,
               "profiles/Guest/account/HDFC/transactions.db");
       },
       "DeleteAccountStatement", Json::array({"Guest", "HDFC", statementId}), entityFolder() / "transactions.db"},
      {[&] {
         plant(entityFolder() / "statements.db", "statement", "file_path", second,
               "profiles/Guest/account/HDFC/statements.db");
       },
       "DeleteAccountStatementAttachment", Json::array({"Guest", "HDFC", second}), entityFolder() / "statements.db"},
      {[&] { plant(taxesDb, "tax_document", "file_path", taxDoc, "profiles.db"); }, "DeleteTaxDocument",
       Json::array({"Guest", taxDoc}), dir / "profiles.db"},
  };
  for (const auto& c : cases) {
    c.plantPath();
    // The delete itself must succeed: a bad path in the row doesn't block it, the named file is
    // just left in place.
    EXPECT_EQ(callError(c.method, c.args), "") << c.method;
    EXPECT_TRUE(fs::is_regular_file(c.kept)) << c.method << " removed " << c.kept;
  }
  // The files must still work as stores, not merely exist: the one transaction from SetUp and the
  // two profiles, Guest and Other, are read back through them.
  EXPECT_EQ(call("ListAccountTransactions", {"Guest", "HDFC"}).size(), 1u);
  EXPECT_EQ(call("ListProfiles").size(), 2u);
}

TEST_F(AttachmentPathTest, ReadersReadOnlyFilesOfTheirProfile) {
  // The file really exists, so its refusal can't be put down to a failed read; what counts is that
  // Ghost was never created as a profile.
  writeFile(dir / "profiles" / "Ghost" / "vault" / "x.pdf", "not a listed profile's file");
  const std::string taxDoc = call("SaveTaxDocument", {"Guest", 2025, "form16", "f.pdf", bytesOf("F")})["id"];
  const std::string readers[] = {"ReadAccountStatementAttachment", "ReadIncomeAttachment", "ReadInvestmentAttachment",
                                 "ReadVaultAttachment"};
  // "profiles/Guest" lies within a listed profile but is a folder, and a path has to name a file.
  const std::string refused[] = {"profiles.db",
                                 "profiles/Guest/account/HDFC/statements.db",
                                 "profiles/Guest/account/HDFC/transactions.db",
                                 "profiles/Ghost/vault/x.pdf",
                                 "profiles/Guest",
                                 "../outside.pdf"};
  for (const auto& reader : readers) {
    for (const auto& path : refused) {
      EXPECT_EQ(callError(reader, Json::array({path})), "invalid attachment path") << reader << " " << path;
    }
    // These readers get a path and no profile, so files of both Guest and Other are readable. They
    // also don't tie a path to a kind of record: the statement file and the vault file come back
    // through all four.
    EXPECT_EQ(call(reader, {own}), base64Of("S")) << reader;
    EXPECT_EQ(call(reader, {otherProfiles}), base64Of("O")) << reader;
  }

  // A tax document is read for the profile it is asked for: a path into another profile's
  // folder or at a store is refused.
  const fs::path taxesDb = dir / "profiles" / "Guest" / "db" / "taxes.db";
  for (const auto& path : {otherProfiles, std::string("profiles/Guest/db/taxes.db")}) {
    // Written straight into the database, so that the check made when a path is stored is passed
    // by and the one made on reading is put to the test.
    plant(taxesDb, "tax_document", "file_path", taxDoc, path);
    EXPECT_EQ(callError("ReadTaxDocument", Json::array({"Guest", taxDoc})), "invalid attachment path") << path;
  }
}
