/*
 * Exercises account statements and their attached files end to end: requests go in by method name
 * through call and callError, and the tests check both the returned Json and the files on disk.
 * The fixture creates one account for the Guest profile, and the statements belong to it. Saving
 * an attachment writes a file and returns its path relative to the data folder; a statement takes
 * up that file when a create or update carries the path in filePath. From then on the file stays
 * for as long as some statement names it.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "byte_arrays.h"
#include "call_helpers.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

// An empty startDay counts as not given and passes validation, so tests that need only a month
// leave it out.
Json statement(const std::string& startMonthYear, const std::string& startDay = "") {
  return Json{{"entityId", "e1"}, {"startMonthYear", startMonthYear}, {"startDay", startDay}};
}

}  // namespace

class StatementTest : public AppTest {
 protected:
  // The account's name doubles as its folder name, so entityDir() and the literal paths in the
  // tests must change along with it.
  void SetUp() override {
    AppTest::SetUp();
    call("CreateBankAccount", {"Guest", Json{{"name", "HDFC Savings"}, {"bank", "HDFC"}, {"type", "savings"}}});
  }
  fs::path entityDir() { return dir / "profiles" / "Guest" / "account" / "HDFC Savings"; }
  // Start and end go into the file name as free labels, not as checked dates, and fileName
  // supplies only the extension. The result is relative to the data folder, so tests put dir in
  // front of it before touching the disk.
  std::string save(const std::string& start, const std::string& end, const std::string& fileName,
                   const std::string& content) {
    return call("SaveAccountStatementAttachment", {"Guest", "HDFC Savings", start, end, fileName, bytesOf(content)});
  }
};

TEST_F(StatementTest, ValidationMessages) {
  // A wrong shape and a wrong value get different messages: "3/24" lacks a digit and must be
  // MM/YY, while "13/24" has the right shape but no such month. The prefix tells which of the four
  // fields is at fault.
  const struct {
    Json record;
    std::string error;
  } cases[] = {
      {Json{{"startMonthYear", "01/24"}}, "statement entity id is required"},
      {statement("13/24"), "start month/year: invalid month in \"13/24\""},
      {statement("3/24"), "start month/year: \"3/24\" must be MM/YY"},
      {statement("00/24"), "start month/year: invalid month in \"00/24\""},
      {statement("01/24", "00"), "start day: invalid day \"00\""},
      {statement("01/24", "1"), "start day: \"1\" must be DD"},
      {Json{{"entityId", "e"}, {"startMonthYear", "01/24"}, {"endMonthYear", "1/2"}},
       "end month/year: \"1/2\" must be MM/YY"},
      {Json{{"entityId", "e"}, {"startMonthYear", "01/24"}, {"endDay", "32"}}, "end day: invalid day \"32\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(callError("CreateAccountStatement", Json::array({"Guest", "HDFC Savings", c.record})), c.error);
  }
  // Month 12 and day 31 are the highest values that still pass.
  EXPECT_EQ(call("CreateAccountStatement", {"Guest", "HDFC Savings", statement("12/99", "31")})["startDay"], "31");
}

TEST_F(StatementTest, ListNewestFirstUpdateAndNotFound) {
  Json first = call("CreateAccountStatement", {"Guest", "HDFC Savings", statement("01/24")});
  Json second = call("CreateAccountStatement", {"Guest", "HDFC Savings", statement("02/24")});
  Json list = call("ListAccountStatements", {"Guest", "HDFC Savings"});
  ASSERT_EQ(list.size(), 2u);
  // The second statement has the later month and was also created later, so sorting by either one
  // satisfies this check.
  EXPECT_EQ(list[0]["id"], second["id"]);
  first["billingAmount"] = 1234.5;
  first["endMonthYear"] = "01/24";
  EXPECT_EQ(call("UpdateAccountStatement", {"Guest", "HDFC Savings", first}), first);
  first["billingAmount"] = 0;
  // A zero amount must come back as a number: a dropped field would read as null here and not
  // equal 0.0.
  EXPECT_EQ(call("UpdateAccountStatement", {"Guest", "HDFC Savings", first})["billingAmount"], 0.0);
  Json missing = statement("01/24");
  missing["id"] = "nope";
  EXPECT_EQ(callError("UpdateAccountStatement", Json::array({"Guest", "HDFC Savings", missing})),
            "statement not found");
  // An empty id gets its own message, apart from an id that matches no row.
  missing["id"] = "";
  EXPECT_EQ(callError("UpdateAccountStatement", Json::array({"Guest", "HDFC Savings", missing})),
            "statement id is required");
}

TEST_F(StatementTest, FileNamingFromEntityLabelsAndExtension) {
  const struct {
    std::string start, end, userFile, expected;
  } cases[] = {
      {"2024-01-01", "2024-01-31", "Jan.statement.PDF", "HDFC_Savings_2024-01-01_2024-01-31.PDF"},
      {"2024-02", "", "feb", "HDFC_Savings_2024-02"},
      {"", "2024-03", "dir.v2/march", "HDFC_Savings_2024-03"},
      {" a:b ", "", "x.csv", "HDFC_Savings_a_b.csv"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(save(c.start, c.end, c.userFile, "x"), "profiles/Guest/account/HDFC Savings/" + c.expected);
    EXPECT_TRUE(fs::exists(entityDir() / c.expected)) << c.expected;
  }
}

TEST_F(StatementTest, SavingAgainKeepsTheFirstFileAndReadsBackByteForByte) {
  // The explicit length is needed because the fifth byte is zero and would end a plain C string: 4
  // + 3 + 4 = 11 bytes.
  std::string content("%PDF\x00\xff\x80 end", 11);
  std::string path = save("2024-01-01", "2024-01-31", "a.pdf", "first");
  const std::string second = save("2024-01-01", "2024-01-31", "b.pdf", content);
  // Dropping the four characters of ".pdf" puts the counter before the extension.
  EXPECT_EQ(second, path.substr(0, path.size() - 4) + " (2).pdf");
  EXPECT_EQ(call("ReadAccountStatementAttachment", {path}), "Zmlyc3Q=");  // "first", untouched
  Json read = call("ReadAccountStatementAttachment", {second});
  EXPECT_EQ(read, "JVBERgD/gCBlbmQ=");  // Base64 of the bytes sent
  // No temporary file is left beside them.
  int files = 0;
  // A leftover temporary file adds 100, so it cannot pass for one of the two expected files. No
  // statement is created in this test, since statements.db is kept in this same folder and would
  // be counted too.
  for (auto& e : fs::directory_iterator(entityDir()))
    files += e.path().filename().string().starts_with(".tmp") ? 100 : 1;
  EXPECT_EQ(files, 2);
}

TEST_F(StatementTest, ASecondStatementOfThePeriodKeepsTheFirstOnesFile) {
  std::string first = save("2024-01-01", "2024-01-31", "a.pdf", "first");
  Json s = statement("01/24");
  s["filePath"] = first;
  Json one = call("CreateAccountStatement", {"Guest", "HDFC Savings", s});

  // The first file is kept: the second gets a free name of its own, and a third the next one.
  std::string second = save("2024-01-01", "2024-01-31", "b.pdf", "second");
  EXPECT_EQ(second, "profiles/Guest/account/HDFC Savings/HDFC_Savings_2024-01-01_2024-01-31 (2).pdf");
  EXPECT_EQ(call("ReadAccountStatementAttachment", {first}), "Zmlyc3Q=");  // "first", untouched
  s["filePath"] = second;
  call("CreateAccountStatement", {"Guest", "HDFC Savings", s});
  // Without an extension this is a different file name, so it is free and gets no counter. The
  // next call asks for ".pdf" again and finds both the plain name and " (2)" taken.
  EXPECT_EQ(save("2024-01-01", "2024-01-31", "c", "third"),
            "profiles/Guest/account/HDFC Savings/HDFC_Savings_2024-01-01_2024-01-31");
  const std::string third = save("2024-01-01", "2024-01-31", "c.pdf", "third");
  EXPECT_EQ(third, "profiles/Guest/account/HDFC Savings/HDFC_Savings_2024-01-01_2024-01-31 (3).pdf");

  // A new file for the first statement leaves its old one unused, and it goes.
  one["filePath"] = third;
  // The record from the create call carries the id, so this update moves the first statement from
  // its old file to the third.
  call("UpdateAccountStatement", {"Guest", "HDFC Savings", one});
  EXPECT_FALSE(fs::exists(dir / first));
  EXPECT_TRUE(fs::exists(dir / second));
}

TEST_F(StatementTest, ReadingRefusesPathsThatLeaveTheDataFolder) {
  // The target really exists beside the data folder, so a refusal cannot be put down to a missing
  // file.
  writeFile(dir.path().parent_path() / (dir.path().filename().string() + "-outside.txt"), "secret");
  fs::create_directories(entityDir());
  fs::create_directory_symlink(dir.path().parent_path(), entityDir() / "up");
  // Three ways out are tried: a ".." step, an absolute path, which is refused even though it
  // points inside the data folder, and a symlink within the account folder that leads to the
  // parent.
  for (const std::string& bad : std::vector<std::string>{
           "../" + dir.path().filename().string() + "-outside.txt", (dir.path() / "profiles.db").string(),
           "profiles/Guest/account/HDFC Savings/up/" + dir.path().filename().string() + "-outside.txt"}) {
    EXPECT_EQ(callError("ReadAccountStatementAttachment", Json::array({bad})), "invalid attachment path") << bad;
  }
  // The file lies outside dir, so the test removes it itself; EXPECT_EQ above lets the loop run on
  // to this point after a mismatch.
  fs::remove(dir.path().parent_path() / (dir.path().filename().string() + "-outside.txt"));
}

TEST_F(StatementTest, DeletingRemovesTheFileUnlessAnotherStatementUsesIt) {
  std::string path = save("2024-01-01", "2024-01-31", "a.pdf", "pdf");
  Json s = statement("01/24");
  s["filePath"] = path;
  Json one = call("CreateAccountStatement", {"Guest", "HDFC Savings", s});
  Json two = call("CreateAccountStatement", {"Guest", "HDFC Savings", s});

  // Detaching clears filePath on this one statement and returns the record; the file stays because
  // the other row still names it.
  Json cleared = call("DeleteAccountStatementAttachment", {"Guest", "HDFC Savings", one["id"]});
  EXPECT_EQ(cleared["filePath"], "");
  EXPECT_TRUE(fs::exists(dir / path)) << "still used by the second statement";

  // With the first statement already cleared, this was the last row naming the file, so the file
  // goes as well.
  call("DeleteAccountStatement", {"Guest", "HDFC Savings", two["id"]});
  EXPECT_FALSE(fs::exists(dir / path));
  // A statement whose file is already gone deletes quietly.
  Json three = call("CreateAccountStatement", {"Guest", "HDFC Savings", s});
  call("DeleteAccountStatement", {"Guest", "HDFC Savings", three["id"]});
  EXPECT_EQ(callError("DeleteAccountStatement", Json::array({"Guest", "HDFC Savings", three["id"]})),
            "statement not found");
}

TEST_F(StatementTest, DeletingNeverRemovesFilesOutsideTheAccountFolder) {
  // Refused when sent, so planted the way a store edited by hand would hold it.
  Json created = call("CreateAccountStatement", {"Guest", "HDFC Savings", statement("01/24")});
  {
    // The inner block closes this connection before the delete call opens its own work on the same
    // store.
    SQLite::Database db((dir / "profiles" / "Guest" / "account" / "HDFC Savings" / "statements.db").string(),
                        SQLite::OPEN_READWRITE);
    // Taken relative to the data folder, this path names the profile store, which must outlive the
    // statement.
    SQLite::Statement plant(db, "UPDATE statement SET file_path = 'profiles.db' WHERE id = ?");
    plant.bind(1, created["id"].get<std::string>());
    plant.exec();
  }
  call("DeleteAccountStatement", {"Guest", "HDFC Savings", created["id"]});
  EXPECT_TRUE(fs::exists(dir / "profiles.db"));
  EXPECT_EQ(call("ListProfiles").size(), 1u);
}

TEST_F(StatementTest, UnsafeFileNamesAreRefusedBeforeWriting) {
  // ".." is no account's name, and is refused as such before its file name is even made.
  EXPECT_EQ(callError("SaveAccountStatementAttachment", Json::array({"Guest", "..", "", "", "noext", Json::array()})),
            "bank account or credit card not found");
  // Arguments are decoded before the account is looked up: "HDFC" is the bank and not an account
  // name, yet the error is about the data. Arguments count from 1 and bytes from 0, so the 256 is
  // byte 1 of argument 6.
  EXPECT_EQ(
      callError("SaveAccountStatementAttachment", Json::array({"Guest", "HDFC", "", "", "x", Json::array({1, 256})})),
      "SaveAccountStatementAttachment: argument 6 (data): byte 1: expected a whole number from 0 to 255");
}
