/*
 * Drives income streams, their entries and their attachments through named calls for the profile
 * Guest, then checks the returned JSON, the error texts and the folders on disk. A stream has a
 * folder below profiles/Guest/income, an entry points at its stream by id, and an entry's
 * directories field lists the paths of its attachments. Tests therefore create the stream first,
 * save files next and pass the returned paths into an entry. Some tests also open income.db
 * directly, to read the stored form or to plant rows that the calls would not produce.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "byte_arrays.h"
#include "call_helpers.h"
#include "income/records.h"
#include "income/store.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

Json stream(const std::string& name, const std::string& source = "cash", const std::string& bank = "",
            const std::string& tax = "taxed") {
  return Json{
      {"profileId", "Guest"}, {"name", name}, {"sourceType", source}, {"taxStatus", tax}, {"bankAccount", bank}};
}

// The defaults form a valid entry: a cash source needs no bank account and the amount is above
// zero. A test that spoils one field therefore gets the error for that field.
Json entry(const std::string& streamId, const std::string& name, const std::string& monthYear = "04/25",
           const std::string& day = "") {
  return Json{{"name", name},         {"incomeStreamId", streamId}, {"monthYear", monthYear}, {"day", day},
              {"sourceType", "cash"}, {"taxStatus", "non_taxed"},   {"amount", 1000}};
}

}  // namespace

// Holds the helpers for Guest's income data. They set up through the same calls that are under
// test, so their records pass the normal validation and get real ids.
class IncomeTest : public AppTest {
 protected:
  fs::path incomeDir() { return dir / "profiles" / "Guest" / "income"; }
  Json newStream(const std::string& name) { return call("CreateIncomeStream", {stream(name)}); }
  // Returns the stored path relative to the data directory. Tests join it with dir to look at the
  // disk and hand it back unchanged to the calls that read or delete attachments.
  std::string save(const std::string& streamName, const std::string& year, const std::string& file,
                   const std::string& content) {
    return call("SaveIncomeAttachment", {"Guest", streamName, year, file, bytesOf(content)});
  }
  // An entry of `s` listing the given attachment paths.
  Json entryWith(const Json& s, const std::string& name, const std::vector<std::string>& paths) {
    Json e = entry(s["id"], name);
    e["directories"] = paths;
    return call("CreateIncomeEntry", {"Guest", e});
  }
};

TEST_F(IncomeTest, StreamValidationMessagesInOrder) {
  // The last record also lacks a source type and a tax status, yet the unknown profile is the
  // error that comes back.
  const struct {
    Json record;
    std::string error;
  } cases[] = {
      {stream(""), "income stream name is required"},
      {stream("S", "bank"), "invalid source type \"bank\""},
      {stream("S", "cash", "", "exempt"), "invalid tax status \"exempt\""},
      {stream("S", "both"), "bank account is required for source type \"both\""},
      {stream("S", "account", "   "), "bank account is required for source type \"account\""},
      {Json{{"profileId", "Nobody"}, {"name", "S"}}, "profile not found"},
  };
  for (const auto& c : cases) EXPECT_EQ(callError("CreateIncomeStream", Json::array({c.record})), c.error);

  // A stream may have the tax status "both", which an entry may not, as the entry validation test
  // shows.
  Json cash = call("CreateIncomeStream", {stream("Rent", "cash", "", "both")});
  EXPECT_EQ(cash["taxStatus"], "both");
  EXPECT_EQ(cash["profileId"], "Guest");
  EXPECT_EQ(cash["id"].get<std::string>().size(), 36u);
  EXPECT_TRUE(fs::is_directory(incomeDir() / "Rent"));

  // The profile id is checked by the store itself (a bound call never gets that far without one).
  auto store = coffrely::income::IncomeStore::open(coffrely::income::IncomeStore::fileIn(dir.path()));
  coffrely::income::Stream noProfile;
  noProfile.name = "S";
  noProfile.sourceType = "cash";
  noProfile.taxStatus = "taxed";
  // Without the explicit failure, a createStream that throws nothing would let the test pass.
  // ADD_FAILURE does not throw, so the handler below cannot swallow it.
  try {
    store.createStream(noProfile);
    ADD_FAILURE() << "created a stream without a profile";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "income stream profile id is required");
  }
}

TEST_F(IncomeTest, EntryValidationAndMonthHandling) {
  Json s = newStream("Salary");
  // Starts from a valid entry and replaces one field, so the message can be put down to that field
  // alone.
  auto with = [&](const char* key, Json value) {
    Json e = entry(s["id"], "E");
    e[key] = value;
    return e;
  };
  // Months and days have two kinds of error: "1/25" has the wrong shape, while "13/25" has the
  // right shape but a month out of range. "both" is refused here for source and tax, although a
  // stream accepts it.
  const struct {
    Json record;
    std::string error;
  } cases[] = {
      {with("name", ""), "income entry name is required"},
      {with("incomeStreamId", ""), "income entry stream id is required"},
      {with("sourceType", "both"), "invalid source type \"both\""},
      {with("taxStatus", "both"), "invalid tax status \"both\""},
      {with("sourceType", "account"), "bank account is required for source type \"account\""},
      {with("amount", 0), "income entry amount must be greater than zero"},
      {with("amount", -5), "income entry amount must be greater than zero"},
      {with("monthYear", "13/25"), "invalid month in \"13/25\""},
      {with("monthYear", "00/25"), "invalid month in \"00/25\""},
      {with("monthYear", "1/25"), "month/year \"1/25\" must be MM/YY"},
      {with("monthYear", "01/2025"), "month/year \"01/2025\" must be MM/YY"},
      {with("day", "00"), "invalid day \"00\""},
      {with("day", "32"), "invalid day \"32\""},
      {with("day", "7"), "day \"7\" must be DD"},
      {with("incomeStreamId", "no-such-stream"), "income stream not found"},
  };
  // The refused entries after the first are named "E", and names must be unique. The create of "E"
  // that succeeds after this loop would fail if one of them had been stored.
  for (const auto& c : cases) {
    EXPECT_EQ(callError("CreateIncomeEntry", Json::array({"Guest", c.record})), c.error) << c.record.dump();
  }

  // Day 31 is taken for any month; the year digits are not checked further.
  Json stored = call("CreateIncomeEntry", {"Guest", with("day", "31")});
  EXPECT_EQ(stored["monthYear"], "04/25");
  EXPECT_EQ(stored["day"], "31");
  // An entry sent without attachment paths reads back null here, not an empty array.
  EXPECT_EQ(stored["directories"], nullptr);
  EXPECT_EQ(call("CreateIncomeEntry", {"Guest", entry(s["id"], "Feb", "02/99", "31")})["day"], "31");

  // Entry names are unique across streams.
  Json other = newStream("Bonus");
  EXPECT_EQ(callError("CreateIncomeEntry", Json::array({"Guest", entry(other["id"], "E")})),
            "income entry name already in use");

  // An update validates the same way, needs an id and a known entry, and may move the entry.
  stored["monthYear"] = "4/25";
  EXPECT_EQ(callError("UpdateIncomeEntry", Json::array({"Guest", stored})), "month/year \"4/25\" must be MM/YY");
  // The same record is changed step by step. The bad month has to be corrected before the move, or
  // the update would stop at validation again.
  stored["monthYear"] = "05/25";
  stored["incomeStreamId"] = other["id"];
  stored["taxAmount"] = 120.5;
  Json moved = call("UpdateIncomeEntry", {"Guest", stored});
  EXPECT_EQ(moved["incomeStreamId"], other["id"]);
  EXPECT_EQ(moved["taxAmount"], 120.5);
  // An empty id and an unknown id give different errors, so both are tried on a record that is
  // otherwise valid.
  stored["id"] = "";
  EXPECT_EQ(callError("UpdateIncomeEntry", Json::array({"Guest", stored})), "income entry id is required");
  stored["id"] = "missing";
  EXPECT_EQ(callError("UpdateIncomeEntry", Json::array({"Guest", stored})), "income entry not found");
}

TEST_F(IncomeTest, ListsKeepTheirOrderAndFiltersAreExact) {
  Json salary = newStream("Salary");
  Json rent = newStream("Rent");
  // Streams come back in the order they were created. Sorting by name would have put Rent first.
  EXPECT_EQ(call("ListIncomeStreams", {"Guest"})[1]["name"], "Rent");
  call("CreateIncomeEntry", {"Guest", entry(salary["id"], "s-apr", "04/25")});
  call("CreateIncomeEntry", {"Guest", entry(rent["id"], "r-apr", "04/25")});
  call("CreateIncomeEntry", {"Guest", entry(salary["id"], "s-may", "05/25")});

  // An empty stream id or month switches that filter off. Both filters apply together when both
  // are given.
  auto names = [&](const std::string& streamId, const std::string& month) {
    std::vector<std::string> out;
    for (const auto& e : call("ListIncomeEntries", {"Guest", streamId, month})) out.push_back(e["name"]);
    return out;
  };
  // Entries come back in the reverse of the order they were created, unlike streams. The filters
  // below keep that order.
  EXPECT_EQ(names("", ""), (std::vector<std::string>{"s-may", "r-apr", "s-apr"}));
  EXPECT_EQ(names(salary["id"], ""), (std::vector<std::string>{"s-may", "s-apr"}));
  EXPECT_EQ(names("", "04/25"), (std::vector<std::string>{"r-apr", "s-apr"}));
  EXPECT_EQ(names(salary["id"], "04/25"), (std::vector<std::string>{"s-apr"}));
  // The month is compared as it was sent: the leading space is not trimmed, so nothing matches.
  EXPECT_EQ(names("", " 04/25"), std::vector<std::string>{});
}

TEST_F(IncomeTest, StampsAreStoredInTheirTextFormAndSentAsRfc3339) {
  Json s = newStream("Salary");
  const std::string sent = s["lastUpdated"];
  EXPECT_TRUE(sent.ends_with("Z")) << sent;
  // A second connection, read-only by default, shows the raw column text that the calls convert
  // before they send it.
  SQLite::Database db((incomeDir() / "income.db").string());
  const std::string stored = db.execAndGet("SELECT last_updated FROM income_streams").getString();
  EXPECT_EQ(stored, coffrely::income::storedStamp(sent));
  EXPECT_TRUE(stored.ends_with(" +0000 UTC")) << stored;
  EXPECT_EQ(call("ListIncomeStreams", {"Guest"})[0]["lastUpdated"], sent);

  // The date and time stay as they are, "T" turns into a space and "Z" into " +0000 UTC". The
  // fraction keeps its digits, be it none, four or nine, so both directions give back exactly the
  // other text.
  const struct {
    std::string page, stored;
  } forms[] = {
      {"2025-03-05T08:30:00.1234Z", "2025-03-05 08:30:00.1234 +0000 UTC"},
      {"2025-03-05T08:30:00Z", "2025-03-05 08:30:00 +0000 UTC"},
      {"2025-03-05T08:30:00.123456789Z", "2025-03-05 08:30:00.123456789 +0000 UTC"},
  };
  for (const auto& f : forms) {
    EXPECT_EQ(coffrely::income::storedStamp(f.page), f.stored);
    EXPECT_EQ(coffrely::income::pageStamp(f.stored), f.page);
  }
  // Text that is not a stored stamp passes through unchanged and raises no error.
  EXPECT_EQ(coffrely::income::pageStamp("yesterday"), "yesterday");
}

TEST_F(IncomeTest, UpdateChangesSourceTaxAndBankAndAnEmptyNameKeepsTheName) {
  Json s = call("CreateIncomeStream", {stream("Salary", "account", "HDFC Bank")});
  // The bank account can be emptied in this update because the source changes to cash at the same
  // time.
  Json change = s;
  change["name"] = "";
  change["sourceType"] = "cash";
  change["taxStatus"] = "non_taxed";
  change["bankAccount"] = "";
  Json updated = call("UpdateIncomeStream", {change});
  EXPECT_EQ(updated["name"], "Salary");
  EXPECT_EQ(updated["sourceType"], "cash");
  EXPECT_EQ(updated["taxStatus"], "non_taxed");
  EXPECT_EQ(updated["bankAccount"], "");
  EXPECT_TRUE(fs::is_directory(incomeDir() / "Salary"));

  // The record still carries the empty bank account from above, so going back to "account" breaks
  // the rule again.
  change["sourceType"] = "account";
  EXPECT_EQ(callError("UpdateIncomeStream", Json::array({change})),
            "bank account is required for source type \"account\"");
  // The bank account is still missing at this point, yet the unknown id is reported, so the lookup
  // of the stream comes before that check.
  change["id"] = "missing";
  EXPECT_EQ(callError("UpdateIncomeStream", Json::array({change})), "income stream not found");
}

TEST_F(IncomeTest, RenameMovesTheFolderOrMakesOneAndRefusesTakenNames) {
  // The name is kept as typed, while the folder gets "_" for the slash and for the colon: "A/B: C"
  // lives in "A_B_ C".
  Json s = newStream("A/B: C");
  EXPECT_EQ(s["name"], "A/B: C");
  EXPECT_TRUE(fs::is_directory(incomeDir() / "A_B_ C"));
  // A file in a subfolder shows that the rename carries the whole content along and does not just
  // make a new folder.
  writeFile(incomeDir() / "A_B_ C" / "2025" / "slip.pdf", "slip");

  s["name"] = "  Salary  ";
  EXPECT_EQ(call("UpdateIncomeStream", {s})["name"], "Salary");
  EXPECT_FALSE(fs::exists(incomeDir() / "A_B_ C"));
  EXPECT_EQ(readFile(incomeDir() / "Salary" / "2025" / "slip.pdf"), "slip");

  // Without a folder, the renamed stream gets a new one.
  fs::remove_all(incomeDir() / "Salary");
  s["name"] = "Pay";
  call("UpdateIncomeStream", {s});
  EXPECT_TRUE(fs::is_directory(incomeDir() / "Pay"));

  // Taken names, exactly or through the folder they would get, change nothing.
  newStream("Rent");
  // "rent" differs from the stored name in case, "Rent." in a trailing dot, and "income.db" is the
  // store's own file, which lies beside the stream folders.
  for (const std::string taken : {"Rent", "rent", "Rent.", "income.db"}) {
    s["name"] = taken;
    EXPECT_EQ(callError("UpdateIncomeStream", Json::array({s})), "income stream name already in use") << taken;
    EXPECT_EQ(callError("CreateIncomeStream", Json::array({stream(taken)})), "income stream name already in use");
  }
  // The renamed stream is still first in the list under its last accepted name, so the refused
  // updates left the record alone as well as the folder.
  EXPECT_EQ(call("ListIncomeStreams", {"Guest"})[0]["name"], "Pay");
  EXPECT_TRUE(fs::is_directory(incomeDir() / "Pay"));
  EXPECT_TRUE(fs::is_regular_file(incomeDir() / "income.db"));
}

TEST_F(IncomeTest, AFailedFolderMoveLeavesNameAndPathsAsTheyWere) {
  Json s = newStream("Salary");
  const std::string path = save("Salary", "2025", "slip.pdf", "slip");
  Json e = entryWith(s, "April", {path});
  // No stream is called Pay, so the name check lets the rename through. The plain file at the
  // target is what makes the folder move fail.
  writeFile(incomeDir() / "Pay", "a file in the way");

  s["name"] = "Pay";
  const std::string error = callError("UpdateIncomeStream", Json::array({s}));
  // rfind with position 0 can match only at the start, which makes this a prefix check. The rest
  // of the message is left open.
  EXPECT_EQ(error.rfind("rename income stream directory: ", 0), 0u) << error;
  EXPECT_EQ(call("ListIncomeStreams", {"Guest"})[0]["name"], "Salary");
  // The stored path contains the folder name "Salary", so it has to stay in step with the folder.
  // The read below proves that path and file still match.
  EXPECT_EQ(call("ListIncomeEntries", {"Guest", "", ""})[0]["directories"], Json::array({path}));
  EXPECT_EQ(call("ReadIncomeAttachment", {path}), base64Of("slip"));
}

TEST_F(IncomeTest, SavedFilesLandInStreamAndYearFoldersAndReadBackByteForByte) {
  // The explicit length is needed because of the zero byte: 4 characters of "%PDF" plus 3 bytes
  // make 7. Without it the string would end after "%PDF".
  const std::string content("%PDF\x00\xff\x80", 7);
  // No stream was created in this test. Saving goes by the stream name alone and makes the folders
  // it needs.
  const std::string path = save("Salary", "2025", "Salary_05-04-25_2.pdf", content);
  EXPECT_EQ(path, "profiles/Guest/income/Salary/2025/Salary_05-04-25_2.pdf");
  EXPECT_EQ(call("ReadIncomeAttachment", {path}), base64Of(content));
  // The same name again replaces the file; odd folder names fall back.
  EXPECT_EQ(save("Salary", "2025", "Salary_05-04-25_2.pdf", "second"), path);
  EXPECT_EQ(readFile(dir / path), "second");
  // An empty stream name becomes "stream" and the year ".." becomes "unknown-year", so neither
  // part can shift the file to another level.
  EXPECT_EQ(save("", "..", "x.png", "x"), "profiles/Guest/income/stream/unknown-year/x.png");
}

TEST_F(IncomeTest, UnsafeFileNamesAndPathsAreRefused) {
  // Folder names fall back to a substitute, but a file name with a separator, a dot name or an
  // empty one is refused outright.
  for (const std::string bad : {"", ".", "..", "a/b.pdf", "/etc/passwd", "..\\up.pdf"}) {
    const std::string error =
        callError("SaveIncomeAttachment", Json::array({"Guest", "Salary", "2025", bad, Json::array()}));
    EXPECT_EQ(error.rfind("save income attachment: invalid file name", 0), 0u) << bad << ": " << error;
  }
  // The file name has to be checked before folders are made, or a refused save would leave an
  // empty Salary folder behind.
  EXPECT_FALSE(fs::exists(incomeDir() / "Salary")) << "nothing is made for a refused name";

  // The file really exists next to the data directory, so the refusal cannot come from a missing
  // file. The second path lies inside the data directory but is absolute, which is refused too.
  writeFile(dir.path().parent_path() / (dir.path().filename().string() + "-outside"), "secret");
  for (const std::string& bad : {"../" + dir.path().filename().string() + "-outside", (dir / "profiles.db").string()}) {
    EXPECT_EQ(callError("ReadIncomeAttachment", Json::array({bad})), "invalid attachment path") << bad;
  }
  // The file lies outside the test's own directory, so the test removes it itself.
  fs::remove(dir.path().parent_path() / (dir.path().filename().string() + "-outside"));
}

TEST_F(IncomeTest, DeletingAStreamTakesEntriesFilesAndFolderEvenWithFilesAlreadyGone) {
  Json s = newStream("Salary");
  Json keep = newStream("Rent");
  const std::string first = save("Salary", "2025", "a.pdf", "a");
  const std::string gone = save("Salary", "2025", "b.pdf", "b");
  entryWith(s, "April", {first, gone});
  entryWith(keep, "Rent April", {});
  // Removes the file behind the entry's back, so the delete below meets a listed path with nothing
  // there and must still finish.
  fs::remove(dir / gone);

  call("DeleteIncomeStream", {"Guest", s["id"]});
  EXPECT_FALSE(fs::exists(incomeDir() / "Salary"));
  EXPECT_EQ(call("ListIncomeStreams", {"Guest"}).size(), 1u);
  ASSERT_EQ(call("ListIncomeEntries", {"Guest", "", ""}).size(), 1u);
  EXPECT_TRUE(fs::is_directory(incomeDir() / "Rent"));
  EXPECT_EQ(callError("DeleteIncomeStream", Json::array({"Guest", s["id"]})), "income stream not found");
}

TEST_F(IncomeTest, DeletingRemovesOnlyFilesInsideStreamFolders) {
  Json s = newStream("Salary");
  const std::string own = save("Salary", "2025", "a.pdf", "a");
  // Paths that name the store's own files or another profile's data are refused when sent, but a
  // store edited by hand can still hold them.
  Json e = entryWith(s, "April", {own});
  {
    // The block closes this connection before the next call works on the same file. The statement
    // is declared after the database and so is destroyed first.
    SQLite::Database db((incomeDir() / "income.db").string(), SQLite::OPEN_READWRITE);
    SQLite::Statement plant(db, "UPDATE income_entries SET directories = ? WHERE id = ?");
    // Of the four paths only the first lies in a stream folder. The second is in the data
    // directory itself, the third sits beside the stream folders and the last points outside, so
    // deleting the entry must skip those three.
    plant.bind(1, Json::array({own, "profiles.db", "profiles/Guest/income/income.db", "../elsewhere"}).dump());
    plant.bind(2, e["id"].get<std::string>());
    plant.exec();
  }
  call("DeleteIncomeEntry", {"Guest", e["id"]});
  EXPECT_FALSE(fs::exists(dir / own));
  EXPECT_TRUE(fs::exists(dir / "profiles.db"));
  EXPECT_TRUE(fs::exists(incomeDir() / "income.db"));
  EXPECT_EQ(call("ListProfiles").size(), 1u);
  EXPECT_EQ(callError("DeleteIncomeEntry", Json::array({"Guest", e["id"]})), "income entry not found");

  // A stream named like the store's file, in data saved before such names were refused, never
  // takes the file with it.
  {
    SQLite::Database db((incomeDir() / "income.db").string(), SQLite::OPEN_READWRITE);
    db.exec("INSERT INTO income_streams VALUES ('x', 'Guest', 'income.db', 'cash', 'taxed', NULL, '')");
  }
  // The folder derived from this stream's name would be the database file itself. The row goes,
  // the file stays, and Salary remains as the one stream.
  call("DeleteIncomeStream", {"Guest", "x"});
  EXPECT_TRUE(fs::is_regular_file(incomeDir() / "income.db"));
  EXPECT_EQ(call("ListIncomeStreams", {"Guest"}).size(), 1u);
}

TEST_F(IncomeTest, DeletingAnAttachmentDropsThePathThenTheFile) {
  Json s = newStream("Salary");
  const std::string a = save("Salary", "2025", "a.pdf", "a");
  const std::string b = save("Salary", "2025", "b.pdf", "b");
  // The first path is listed twice. Deleting it must drop both mentions, or the entry would still
  // name a file that is gone.
  Json e = entryWith(s, "April", {a, b, a});

  Json updated = call("DeleteIncomeAttachment", {"Guest", e["id"], a});
  EXPECT_EQ(updated["directories"], Json::array({b}));
  EXPECT_FALSE(fs::exists(dir / a));

  EXPECT_EQ(callError("DeleteIncomeAttachment", Json::array({"Guest", "missing", b})), "income entry not found");
  // With an unknown entry the call stops before it touches the disk, even though the path itself
  // is good.
  EXPECT_TRUE(fs::exists(dir / b));
}

TEST_F(IncomeTest, AnOlderFileGainsTheBreakdownColumn) {
  // SQLite creates the database file but not the folders above it.
  fs::create_directories(incomeDir());
  {
    SQLite::Database db((incomeDir() / "income.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Builds both tables without a breakdown column and fills in one row each. The entry leaves
    // day, amount and bank account unset, so they are NULL in the table.
    db.exec(
        "CREATE TABLE income_streams (id TEXT PRIMARY KEY NOT NULL, profile_id TEXT NOT NULL, name TEXT NOT NULL "
        "UNIQUE, source_type TEXT NOT NULL, tax_status TEXT NOT NULL, bank_account TEXT, last_updated TIMESTAMP "
        "NOT NULL);"
        "CREATE TABLE income_entries (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL UNIQUE, income_stream_id "
        "TEXT NOT NULL REFERENCES income_streams(id), month_year TEXT NOT NULL, day TEXT, source_type TEXT NOT "
        "NULL, tax_status TEXT NOT NULL, bank_account TEXT, amount REAL, tax_amount REAL, deductions REAL, "
        "directories TEXT, last_updated TIMESTAMP NOT NULL);"
        "INSERT INTO income_streams VALUES ('s1', 'Guest', 'Old', 'cash', 'taxed', NULL, "
        "'2024-01-02 03:04:05.5 +0000 UTC');"
        "INSERT INTO income_entries (id, name, income_stream_id, month_year, source_type, tax_status, directories, "
        "last_updated) VALUES ('e1', 'Old entry', 's1', '01/24', 'cash', 'taxed', '', "
        "'2024-01-02 03:04:05 +0000 UTC')");
  }
  // This first call has to add the missing column before it can read it. The NULL amount arrives
  // as 0, the empty directories text as null and the new breakdown as an empty string.
  Json old = call("ListIncomeEntries", {"Guest", "", ""})[0];
  EXPECT_EQ(old["amount"], 0.0);
  EXPECT_EQ(old["directories"], nullptr);
  EXPECT_EQ(old["breakdown"], "");
  EXPECT_EQ(old["lastUpdated"], "2024-01-02T03:04:05Z");
  EXPECT_EQ(call("ListIncomeStreams", {"Guest"})[0]["lastUpdated"], "2024-01-02T03:04:05.5Z");

  // Writing to the old file must work too, and the breakdown comes back as the same text, not as
  // parsed JSON.
  Json e = entry("s1", "New");
  e["breakdown"] = R"({"v":1,"gross":1000})";
  call("CreateIncomeEntry", {"Guest", e});
  EXPECT_EQ(call("ListIncomeEntries", {"Guest", "s1", "04/25"})[0]["breakdown"], R"({"v":1,"gross":1000})");
}
