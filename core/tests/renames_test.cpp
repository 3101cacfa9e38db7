// Stored attachment paths name the folders they sit in; renaming a profile, an income stream or
// an account moves those folders, and every file saved before must still read back.
#include <SQLiteCpp/SQLiteCpp.h>

#include <map>

#include "byte_arrays.h"
#include "call_helpers.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

// The entry points at its stream by id, not by name, so a stream rename leaves this link alone and
// only the paths in "directories" have to follow the folder.
Json incomeEntry(const Json& stream, const std::string& name, const std::vector<std::string>& paths) {
  return Json{{"name", name},         {"incomeStreamId", stream["id"]}, {"monthYear", "04/25"},
              {"sourceType", "cash"}, {"taxStatus", "non_taxed"},       {"amount", 500},
              {"directories", paths}};
}

// Marks a store file as written by a newer program, so it can be neither opened nor rewritten.
void makeUnopenable(const fs::path& file) {
  // SQLite creates a missing file but not missing folders, and the entity folder may not exist
  // yet: the Zeta one below belongs to no account.
  fs::create_directories(file.parent_path());
  SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // user_version is kept in the database file itself, so the mark outlives this connection, which
  // closes when db goes out of scope.
  db.exec("PRAGMA user_version = 99");
}

}  // namespace

// Checks renames by a round trip: fill() saves files and remembers their contents, the test
// renames something, and expectAllReadBack() asks the stores for the current paths and reads the
// files through them. The keys "income", "investment", "HDFC Savings" and "Visa" tie the helpers
// together and must stay the same in all three.
class RenameTest : public AppTest {
 protected:
  // Fills `profile` with one file of each kind; returns the contents by where they were saved.
  std::map<std::string, std::string> fill(const std::string& profile) {
    std::map<std::string, std::string> byKind;
    Json stream =
        call("CreateIncomeStream",
             {Json{{"profileId", profile}, {"name", "Salary"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
    // The file is saved first because the entry has to store the path this call returns. The
    // trailing \x01 is a byte that is not printable text, so the content check covers more than
    // plain characters.
    std::string payslip = call("SaveIncomeAttachment", {profile, "Salary", "2025", "slip.pdf", bytesOf("payslip\x01")});
    call("CreateIncomeEntry", {profile, incomeEntry(stream, "April", {payslip})});
    byKind["income"] = "payslip\x01";

    Json fd = call("CreateInvestment", {profile, Json{{"category", "fixed_deposit"},
                                                      {"type", "invest"},
                                                      {"name", "FD"},
                                                      {"accountId", "a"},
                                                      {"investedAmount", 1},
                                                      {"currentValue", 1},
                                                      {"investmentDate", "2025-01-01"}}});
    // Unlike the other kinds, no path is handed back to a second call here: the file is attached
    // by the investment's id, and storedPaths() later reads the path from the record's
    // "attachment" field.
    call("SaveInvestmentAttachment", {profile, fd["id"], "advice.pdf", bytesOf("advice\xff")});
    byKind["investment"] = "advice\xff";

    call("CreateBankAccount", {profile, Json{{"name", "HDFC Savings"}, {"bank", "HDFC"}, {"type", "savings"}}});
    call("CreateCreditCard", {profile, Json{{"name", "Visa"}, {"bank", "SBI"}, {"type", "visa"}, {"billingDay", 5}}});
    for (const std::string entity : {"HDFC Savings", "Visa"}) {
      // Both files are called s.pdf, so only the content tells them apart: "statement of Visa"
      // read back for HDFC Savings would fail the comparison.
      std::string file = call("SaveAccountStatementAttachment", {profile, entity, "2025-01-01", "2025-01-31", "s.pdf",
                                                                 bytesOf("statement of " + entity)});
      call("CreateAccountStatement",
           {profile, entity, Json{{"entityId", entity}, {"startMonthYear", "01/25"}, {"filePath", file}}});
      byKind[entity] = "statement of " + entity;
    }
    return byKind;
  }

  // What the stores of `profile` now list, by the same kinds as fill().
  std::map<std::string, std::string> storedPaths(const std::string& profile) {
    std::map<std::string, std::string> byKind;
    // Takes the first path of the first entry, which relies on fill() having stored just one
    // income entry with one file.
    byKind["income"] = call("ListIncomeEntries", {profile, "", ""})[0]["directories"][0];
    for (const auto& row : call("ListInvestments", {profile})) {
      // Picked by name rather than by position, because the profile rename test adds a second
      // investment, "Coins", whose path must not be taken for this one.
      if (row["name"] == "FD") byKind["investment"] = row["attachment"];
    }
    for (const std::string entity : {"HDFC Savings", "Visa"}) {
      // Looks the statements up by the entity names fill() used, so this helper fits profile
      // renames only; the entity rename test does its own lookup under the new names.
      byKind[entity] = call("ListAccountStatements", {profile, entity})[0]["filePath"];
    }
    return byKind;
  }

  // Checks two things for each kind: that the stored path lies under the profile's present folder,
  // and that the file behind that path still has its old content. The first catches a path left on
  // the old name, the second a path that was rewritten without its file.
  void expectAllReadBack(const std::string& profile, const std::map<std::string, std::string>& contents) {
    const auto paths = storedPaths(profile);
    const std::map<std::string, std::string> readers = {{"income", "ReadIncomeAttachment"},
                                                        {"investment", "ReadInvestmentAttachment"},
                                                        {"HDFC Savings", "ReadAccountStatementAttachment"},
                                                        {"Visa", "ReadAccountStatementAttachment"}};
    for (const auto& [kind, content] : contents) {
      // at() throws when a kind is missing from the stores, so a lost record fails the test
      // instead of being skipped.
      const std::string& path = paths.at(kind);
      EXPECT_TRUE(path.starts_with("profiles/" + profile + "/")) << kind << ": " << path;
      EXPECT_EQ(call(readers.at(kind), {path}), base64Of(content)) << kind << ": " << path;
    }
  }
};

TEST_F(RenameTest, EveryAttachmentReadsBackAfterAProfileRename) {
  // The underscore matters: in an SQL LIKE pattern it matches any one character, so an unescaped
  // 'profiles/Asha_1/%' would also match profiles/AshaX1/coins.pdf, the path planted below.
  call("CreateProfile", {Json{{"name", "Asha_1"}}});
  const auto contents = fill("Asha_1");
  // A path that only looks like it is inside the folder ("_" is no wildcard) stays as it was. The
  // page cannot store a path outside the profile, so it is planted as a hand-edited store would hold it.
  Json other = call("CreateInvestment", {"Asha_1", Json{{"category", "gold"},
                                                        {"type", "invest"},
                                                        {"name", "Coins"},
                                                        {"accountId", "a"},
                                                        {"investmentDate", "2025-01-01"}}});
  {
    // The store is opened directly, without OPEN_CREATE, so a wrong path throws instead of making
    // an empty database. The enclosing block closes the connection before the rename moves the
    // folder.
    SQLite::Database db((dir / "profiles" / "Asha_1" / "db" / "investment.db").string(), SQLite::OPEN_READWRITE);
    SQLite::Statement plant(db, "UPDATE investment SET attachment_path = 'profiles/AshaX1/coins.pdf' WHERE id = ?");
    plant.bind(1, other["id"].get<std::string>());
    plant.exec();
  }

  EXPECT_EQ(call("RenameProfile", {"Asha_1", "Meera"})["name"], "Meera");
  EXPECT_FALSE(fs::exists(dir / "profiles" / "Asha_1"));
  expectAllReadBack("Meera", contents);
  for (const auto& row : call("ListInvestments", {"Meera"})) {
    if (row["id"] == other["id"]) {
      EXPECT_EQ(row["attachment"], "profiles/AshaX1/coins.pdf");
    }
  }

  // The streams carry the new name, so the page's next update of one finds its profile.
  Json stream = call("ListIncomeStreams", {"Meera"})[0];
  EXPECT_EQ(stream["profileId"], "Meera");
  stream["taxStatus"] = "non_taxed";
  EXPECT_EQ(call("UpdateIncomeStream", {stream})["taxStatus"], "non_taxed");
}

TEST_F(RenameTest, StreamRenameBringsAlongEveryPathIntoItsFolder) {
  Json salary =
      call("CreateIncomeStream",
           {Json{{"profileId", "Guest"}, {"name", "Salary"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
  Json rent = call("CreateIncomeStream",
                   {Json{{"profileId", "Guest"}, {"name", "Rent"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
  // Two years under one stream and one file under another: the rename has to carry both year
  // folders of Salary along and leave Rent alone.
  std::string a = call("SaveIncomeAttachment", {"Guest", "Salary", "2025", "a.pdf", bytesOf("a")});
  std::string b = call("SaveIncomeAttachment", {"Guest", "Salary", "2024", "b.pdf", bytesOf("b")});
  std::string r = call("SaveIncomeAttachment", {"Guest", "Rent", "2025", "r.pdf", bytesOf("r")});
  call("CreateIncomeEntry", {"Guest", incomeEntry(salary, "April", {a})});
  // Moved to another stream after its file was saved: the file stays in the Salary folder.
  call("CreateIncomeEntry", {"Guest", incomeEntry(rent, "Moved", {b, r})});

  salary["name"] = "Pay";
  call("UpdateIncomeStream", {salary});

  // Each key is also the content of its file, so the map serves both the path check and the
  // read-back. The Rent file expects r, the very path returned when it was saved.
  std::map<std::string, std::string> expected = {
      {"a", "profiles/Guest/income/Pay/2025/a.pdf"}, {"b", "profiles/Guest/income/Pay/2024/b.pdf"}, {"r", r}};
  std::vector<std::string> paths;
  for (const auto& e : call("ListIncomeEntries", {"Guest", "", ""})) {
    for (const auto& p : e["directories"]) paths.push_back(p);
  }
  // The order is part of the check: "Moved" is listed before "April" although it was created
  // later, and its two paths keep the order they were stored in, which gives b, r, a.
  EXPECT_EQ(paths, (std::vector<std::string>{expected["b"], expected["r"], expected["a"]}));
  for (const auto& [content, path] : expected) EXPECT_EQ(call("ReadIncomeAttachment", {path}), base64Of(content));
}

TEST_F(RenameTest, EntityRenameBringsAlongItsStatementPaths) {
  const auto contents = fill("Guest");
  Json account = call("ListBankAccounts", {"Guest"})[0];
  account["name"] = "HDFC Salary";
  call("UpdateBankAccount", {"Guest", account});
  Json card = call("ListCreditCards", {"Guest"})[0];
  card["name"] = "Visa Gold";
  call("UpdateCreditCard", {"Guest", card});

  // Pairs the new entity name with the content saved under the old one, since the keys of contents
  // still carry the names from before the rename.
  const struct {
    std::string entity, content;
  } cases[] = {{"HDFC Salary", contents.at("HDFC Savings")}, {"Visa Gold", contents.at("Visa")}};
  for (const auto& c : cases) {
    const std::string path = call("ListAccountStatements", {"Guest", c.entity})[0]["filePath"];
    EXPECT_TRUE(path.starts_with("profiles/Guest/account/" + c.entity + "/")) << path;
    EXPECT_EQ(call("ReadAccountStatementAttachment", {path}), base64Of(c.content)) << path;
  }
}

TEST_F(RenameTest, AProfileWhosePathsCannotAllBeRewrittenKeepsItsName) {
  call("CreateProfile", {Json{{"name", "Asha"}}});
  const auto contents = fill("Asha");
  // Zeta is a folder with a statement store but no account record, and the rename is still
  // expected to try its paths and stop there. The error text below names it by its folder.
  makeUnopenable(dir / "profiles" / "Asha" / "account" / "Zeta" / "statements.db");

  const std::string error = callError("RenameProfile", Json::array({"Asha", "Meera"}));
  // rfind with position 0 can match only at the start, so this is a prefix test; the text after
  // "Zeta: " is left open.
  EXPECT_EQ(error.rfind("update attachment paths: statements of Zeta: ", 0), 0u) << error;
  EXPECT_EQ(profileNames(), (std::vector<std::string>{"Guest", "Asha"}));
  EXPECT_FALSE(fs::exists(dir / "profiles" / "Meera"));
  // The stores rewritten before the failing one were pointed back with the folder.
  expectAllReadBack("Asha", contents);
  // The profile name kept in the stream records has to be undone as well, not just the folder and
  // the paths.
  EXPECT_EQ(call("ListIncomeStreams", {"Asha"})[0]["profileId"], "Asha");
}

TEST_F(RenameTest, AnAccountWhoseStatementsCannotBeRewrittenKeepsItsName) {
  Json account = call("CreateBankAccount", {"Guest", Json{{"name", "HDFC"}, {"bank", "HDFC"}, {"type", "savings"}}});
  // The store is planted in the account's own folder, so the rename meets it when it has to
  // rewrite the statement paths.
  makeUnopenable(dir / "profiles" / "Guest" / "account" / "HDFC" / "statements.db");
  account["name"] = "ICICI";
  const std::string error = callError("UpdateBankAccount", Json::array({"Guest", account}));
  EXPECT_EQ(error.rfind("update bank account statement paths: ", 0), 0u) << error;
  // A refused rename must leave record and folder agreeing: the list shows HDFC, its store is
  // still in the HDFC folder, and no ICICI folder remains.
  EXPECT_EQ(call("ListBankAccounts", {"Guest"})[0]["name"], "HDFC");
  EXPECT_TRUE(fs::exists(dir / "profiles" / "Guest" / "account" / "HDFC" / "statements.db"));
  EXPECT_FALSE(fs::exists(dir / "profiles" / "Guest" / "account" / "ICICI"));
}
