/*
 * Covers tax records at two levels: plain functions for folder names, file names, path rebasing
 * and auto-fill figures are called directly, while the TaxesTest cases send requests by method
 * name against the Guest profile's stores and files. Years, deductions and documents are tied
 * together by yearStart, so deleting a year takes all three with it. Auto-fill works the other way
 * round: it derives a year's figures from income entries and investments, with stream kinds
 * deciding where each stream's money is counted. Some tests open taxes.db themselves, to plant a
 * row or to look at what was stored.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "byte_arrays.h"
#include "call_helpers.h"
#include "db/path_column.h"
#include "dashboard/tax_autofill.h"
#include "taxes/dirs.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

// All five fields are filled in so that a saved or listed year can be compared whole with the
// record that was sent.
Json year(int start, double salary = 0) {
  return Json{{"yearStart", start}, {"salary", salary}, {"otherIncome", 0}, {"tdsProjected", 0}, {"advancePaid", 0}};
}

// The record has no id, which makes SaveTaxDeduction add a row; sending back a saved record with
// its id updates that row instead.
Json deduction(int start, const std::string& section, double claimed = 0, double limit = 0) {
  return Json{{"yearStart", start}, {"section", section}, {"claimed", claimed}, {"limit", limit}};
}

}  // namespace

class TaxesTest : public AppTest {
 protected:
  fs::path taxesDir(const std::string& profile = "Guest") { return dir / "profiles" / profile / "taxes"; }
  // Returns the stored record, whose id is what reading and deleting need and whose filePath shows
  // the name that was chosen.
  Json saveDoc(int start, const std::string& kind, const std::string& name, const std::string& content) {
    return call("SaveTaxDocument", {"Guest", start, kind, name, bytesOf(content)});
  }
  // The content comes back as Base64 text, so callers compare it with encoded bytes.
  std::string readDoc(const std::string& profile, const Json& doc) {
    return call("ReadTaxDocument", {profile, doc["id"]}).get<std::string>();
  }
};

TEST(TaxYearFolder, NamesTheStartYearAndTheNextYearsLastTwoDigits) {
  // The second part is the following year modulo 100, padded to two digits: 1999 gives 2000 and so
  // "00", and 2000 gives 2001 and so "01".
  const std::pair<int, const char*> cases[] = {
      {2025, "FY2025-26"}, {1999, "FY1999-00"}, {2099, "FY2099-00"}, {2000, "FY2000-01"}, {1900, "FY1900-01"}};
  for (const auto& [start, name] : cases) EXPECT_EQ(coffrely::taxes::yearDirName(start), name);
}

TEST(TaxDocumentName, KindAndNameCannotLeaveTheYearFolder) {
  using coffrely::taxes::documentFileName;
  // Counter 1 is left out of the name and higher ones go between kind and name. Characters such as
  // "?" and "/" become underscores and trailing dots are dropped, so the kind "../.." ends up as
  // ".._". A name with nothing left, such as "..." or a blank, falls back to "document"; an empty
  // kind has no such fallback and leaves a leading dash.
  const struct {
    std::string kind, name;
    int counter;
    std::string expected;
  } cases[] = {
      {"form16", "a.pdf", 1, "form16-a.pdf"}, {"form16", "a.pdf", 2, "form16-2-a.pdf"}, {"ais", "?*:", 1, "ais-___"},
      {"ais", "...", 1, "ais-document"},      {"ais", " ", 3, "ais-3-document"},        {"", "a.pdf", 1, "-a.pdf"},
      {"../..", "x/../y", 1, ".._-x_.._y"},
  };
  for (const auto& c : cases) EXPECT_EQ(documentFileName(c.kind, c.name, c.counter), c.expected) << c.kind << c.name;
}

TEST(TaxDocumentName, ProbingStopsWithAClearErrorWhenEveryCandidateIsTaken) {
  TempDir dir;
  writeFile(dir / "itr-a.pdf", "1");
  fs::create_directory(dir / "itr-2-a.pdf");  // a folder takes the name as much as a file does
  // The last argument is the highest counter tried. The plain name and number 2 are taken, so
  // number 3 is the last chance and still succeeds.
  EXPECT_EQ(coffrely::taxes::freeDocumentFile(dir.path(), "itr", "a.pdf", 3), dir / "itr-3-a.pdf");
  writeFile(dir / "itr-3-a.pdf", "3");
  try {
    coffrely::taxes::freeDocumentFile(dir.path(), "itr", "a.pdf", 3);
    // FAIL() records the failure and returns from the test, so the handler below sees only what
    // freeDocumentFile throws.
    FAIL() << "no error";
  } catch (const std::exception& e) {
    // The message quotes the name without a counter, which is the one the user would recognise.
    EXPECT_STREQ(e.what(), "no free file name for \"itr-a.pdf\" after 3 tries");
  }
}

TEST(RebasedPath, MovesOnlyPathsInsideTheFolder) {
  using coffrely::db::rebasedPath;
  EXPECT_EQ(rebasedPath("profiles/Ann/taxes/FY2025-26/a", "profiles/Ann", "profiles/Bea"),
            "profiles/Bea/taxes/FY2025-26/a");
  // A trailing slash on both folders changes nothing: no separator is doubled or lost.
  EXPECT_EQ(rebasedPath("profiles/Ann/x", "profiles/Ann/", "profiles/Bea/"), "profiles/Bea/x");
  // The match is by whole path parts, so "Anna" is not inside "Ann" although the text starts the
  // same. Renaming one profile must not touch the paths of another.
  EXPECT_EQ(rebasedPath("profiles/Anna/x", "profiles/Ann", "profiles/Bea"), std::nullopt);
  // The folder itself is not a path inside it, and in the next case the folder must stand at the
  // very start of the path; both give no result.
  EXPECT_EQ(rebasedPath("profiles/Ann", "profiles/Ann", "profiles/Bea"), std::nullopt);
  EXPECT_EQ(rebasedPath("other/profiles/Ann/x", "profiles/Ann", "profiles/Bea"), std::nullopt);
}

TEST_F(TaxesTest, YearsUpsertAndStayInRange) {
  EXPECT_EQ(call("SaveTaxYear", {"Guest", year(2024, 100)}), year(2024, 100));
  call("SaveTaxYear", {"Guest", year(2025, 1)});
  Json second = year(2025, 2);
  second["advancePaid"] = 50;
  call("SaveTaxYear", {"Guest", second});
  // The second save for 2025 replaced the first, since a year is identified by yearStart alone.
  // The later year is listed first.
  EXPECT_EQ(call("ListTaxYears", {"Guest"}), Json::array({second, year(2024, 100)}));

  // Both ends of the range 1900 to 2200 are allowed. An empty error text stands for a call that
  // succeeded.
  const std::pair<int, std::string> bounds[] = {
      {1899, "invalid year start 1899"}, {2201, "invalid year start 2201"}, {1900, ""}, {2200, ""}};
  for (const auto& [start, error] : bounds)
    EXPECT_EQ(callError("SaveTaxYear", Json::array({"Guest", year(start)})), error);
  EXPECT_EQ(callError("ListTaxYears", Json::array({"Nobody"})), "profile not found");
}

TEST_F(TaxesTest, DeductionRules) {
  // A section of blanks counts as missing because it is trimmed first, and the two amounts are
  // checked separately, so either one alone is enough for a refusal.
  const struct {
    Json record;
    std::string error;
  } cases[] = {
      {deduction(1899, "80C"), "invalid year start 1899"},
      {deduction(2025, "   "), "section is required"},
      {deduction(2025, "80C", -1, 0), "amounts cannot be negative"},
      {deduction(2025, "80C", 0, -1), "amounts cannot be negative"},
  };
  for (const auto& c : cases) EXPECT_EQ(callError("SaveTaxDeduction", Json::array({"Guest", c.record})), c.error);

  // The stored values are the trimmed ones, and a claim equal to its limit is accepted.
  Json d = deduction(2025, " 80C ", 150000, 150000);
  d["label"] = "  PPF ";
  Json saved = call("SaveTaxDeduction", {"Guest", d});
  EXPECT_EQ(saved["section"], "80C");
  EXPECT_EQ(saved["label"], "PPF");
  EXPECT_FALSE(saved["id"].get<std::string>().empty());
  call("SaveTaxDeduction", {"Guest", deduction(2025, "80D", 25000)});  // label may be empty
  saved["claimed"] = 1000;
  // The id from the first save is sent back, so this changes the row in place; the list below
  // still has two deductions, not three.
  EXPECT_EQ(call("SaveTaxDeduction", {"Guest", saved}), saved);

  Json listed = call("ListTaxDeductions", {"Guest", 2025});
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], saved);
  EXPECT_EQ(listed[1]["label"], "");

  call("DeleteTaxDeduction", {"Guest", saved["id"]});
  call("DeleteTaxDeduction", {"Guest", saved["id"]});  // nothing left to delete is fine
  // A record with an id that no longer exists is refused and not added anew, so a stale copy
  // cannot bring back a deleted deduction. The count below confirms that.
  EXPECT_EQ(callError("SaveTaxDeduction", Json::array({"Guest", saved})), "not found");
  EXPECT_EQ(call("ListTaxDeductions", {"Guest", 2025}).size(), 1u);
}

TEST_F(TaxesTest, DocumentsGetCountedNamesInTheirYearFolder) {
  Json first = saveDoc(2025, "form16", "a.pdf", "one");
  Json second = saveDoc(2025, "form16", "a.pdf", "two");
  // Each forbidden character becomes one underscore on disk, giving "ais-___", and the folder for
  // 2099 wraps to "00".
  Json odd = saveDoc(2099, "ais", "<>|", "three");
  EXPECT_EQ(first["filePath"], "profiles/Guest/taxes/FY2025-26/form16-a.pdf");
  EXPECT_EQ(second["filePath"], "profiles/Guest/taxes/FY2025-26/form16-2-a.pdf");
  EXPECT_EQ(odd["filePath"], "profiles/Guest/taxes/FY2099-00/ais-___");
  EXPECT_EQ(second["name"], "a.pdf");
  EXPECT_EQ(odd["name"], "<>|");  // the user's name is kept as it was
  EXPECT_EQ(readDoc("Guest", first), coffrely::base64Encode(reinterpret_cast<const std::uint8_t*>("one"), 3));
  EXPECT_EQ(readDoc("Guest", second), coffrely::base64Encode(reinterpret_cast<const std::uint8_t*>("two"), 3));
  EXPECT_EQ(call("ListTaxDocuments", {"Guest", 2025}), Json::array({first, second}));

  // The kind is free text, but a blank name is refused. On disk such a name would have become
  // "x-document", which is why the next check looks for that file.
  EXPECT_EQ(callError("SaveTaxDocument", Json::array({"Guest", 2025, "x", "  ", bytesOf("z")})),
            "name and file path are required");
  EXPECT_FALSE(fs::exists(taxesDir() / "FY2025-26" / "x-document"));  // the file goes with the refused row
  EXPECT_EQ(callError("SaveTaxDocument", Json::array({"Guest", 1899, "x", "a", bytesOf("z")})),
            "invalid year start 1899");
  // The year is refused before its folder is made, so nothing is left behind.
  EXPECT_FALSE(fs::exists(taxesDir() / "FY1899-00"));
}

// A name or kind the file system cannot hold fails at once, and the message does not repeat it.
TEST_F(TaxesTest, ANameTooLongForTheFileSystemFailsAtOnce) {
  // One MiB is far past the limit, and the 300-byte name is past it by much less; an overlong kind
  // counts just the same, as both end up in one file name.
  const std::string huge(1 << 20, 'n');
  const struct {
    std::string kind, name;
  } cases[] = {{"form16", huge}, {huge, "a.pdf"}, {"form16", std::string(300, 'n')}};
  for (const auto& c : cases) {
    EXPECT_EQ(callError("SaveTaxDocument", Json::array({"Guest", 2025, c.kind, c.name, bytesOf("z")})),
              "save tax document: file name is too long (at most 255 bytes)")
        << c.kind.size() << " " << c.name.size();
  }
  // The refused calls left no rows behind.
  EXPECT_EQ(call("ListTaxDocuments", {"Guest", 2025}), Json::array());
  // The limit applies to the whole file name: "k-" takes 2 bytes and the name 253, which makes
  // exactly the 255 allowed.
  EXPECT_EQ(saveDoc(2025, "k", std::string(253, 'n'), "z")["filePath"],
            "profiles/Guest/taxes/FY2025-26/k-" + std::string(253, 'n'));
}

TEST_F(TaxesTest, DeletingADocumentAndAYear) {
  // This document has the same kind and name as the next one but another year, so a delete that
  // ignored the year would show up.
  Json kept = saveDoc(2024, "itr", "r.pdf", "k");
  Json doc = saveDoc(2025, "itr", "r.pdf", "x");
  // This second document stays after the single delete below, so the year's folder is not empty
  // when the year is deleted.
  saveDoc(2025, "ais", "s.pdf", "y");
  call("SaveTaxYear", {"Guest", year(2025, 5)});
  call("SaveTaxYear", {"Guest", year(2024, 4)});
  call("SaveTaxDeduction", {"Guest", deduction(2025, "80C")});
  call("SaveTaxDeduction", {"Guest", deduction(2024, "80C")});

  call("DeleteTaxDocument", {"Guest", doc["id"]});
  EXPECT_FALSE(fs::exists(taxesDir() / "FY2025-26" / "itr-r.pdf"));
  // Deleting a document twice is an error, unlike deleting a deduction twice.
  EXPECT_EQ(callError("DeleteTaxDocument", Json::array({"Guest", doc["id"]})), "not found");
  EXPECT_EQ(callError("ReadTaxDocument", Json::array({"Guest", doc["id"]})), "not found");

  // One call clears the year's row, its deductions, its documents and the folder with the files.
  // The checks for 2024 make sure that the neighbouring year keeps all of its own.
  call("DeleteTaxYear", {"Guest", 2025});
  EXPECT_FALSE(fs::exists(taxesDir() / "FY2025-26"));
  EXPECT_EQ(call("ListTaxDocuments", {"Guest", 2025}), Json::array());
  EXPECT_EQ(call("ListTaxDeductions", {"Guest", 2025}), Json::array());
  EXPECT_EQ(call("ListTaxYears", {"Guest"}), Json::array({year(2024, 4)}));
  EXPECT_EQ(call("ListTaxDeductions", {"Guest", 2024}).size(), 1u);
  EXPECT_EQ(call("ListTaxDocuments", {"Guest", 2024}), Json::array({kept}));
  EXPECT_TRUE(fs::exists(taxesDir() / "FY2024-25" / "itr-r.pdf"));
}

TEST_F(TaxesTest, StoredPathsThatLeaveTheDataFolderAreRefused) {
  Json doc = saveDoc(2025, "itr", "r.pdf", "x");
  TempDir outside;
  writeFile(outside / "secret", "secret");
  {
    // The path is planted straight in the store, since the request interface chooses filePath
    // itself. The block closes the connection before the calls that follow.
    SQLite::Database db((dir / "profiles" / "Guest" / "db" / "taxes.db").string(), SQLite::OPEN_READWRITE);
    SQLite::Statement q(db, "UPDATE tax_document SET file_path = ? WHERE id = ?");
    // lexically_relative works on the text alone and yields a path that climbs out of the data
    // folder with ".." steps, while still being relative like a normal stored path.
    q.bind(1, (outside / "secret").lexically_relative(dir.path()).string());
    q.bind(2, doc["id"].get<std::string>());
    // Exactly one row must have changed; otherwise the checks below would run against the
    // untouched, valid path.
    ASSERT_EQ(q.exec(), 1);
  }
  EXPECT_EQ(callError("ReadTaxDocument", Json::array({"Guest", doc["id"]})), "invalid attachment path");
  EXPECT_EQ(callError("DeleteTaxDocument", Json::array({"Guest", doc["id"]})), "");  // the row goes, the file stays
  EXPECT_EQ(readFile(outside / "secret"), "secret");
}

TEST_F(TaxesTest, StreamKinds) {
  // Kinds are matched with their exact case, so "Salary" is not "salary".
  EXPECT_EQ(callError("SetTaxStreamKind", Json::array({"Guest", "s1", "Salary"})), "invalid stream kind \"Salary\"");
  EXPECT_EQ(callError("SetTaxStreamKind", Json::array({"Guest", " ", "salary"})), "stream id is required");
  // The same stream is set three times on purpose: each call overwrites the kind before it.
  for (const char* kind : {"salary", "other", "exempt"}) {
    EXPECT_EQ(callError("SetTaxStreamKind", Json::array({"Guest", "s1", kind})), "");
  }
  SQLite::Database db((dir / "profiles" / "Guest" / "db" / "taxes.db").string());
  // group_concat joins several rows with commas, so a plain "s1=exempt" proves there is one row
  // and that the last kind won.
  EXPECT_EQ(db.execAndGet("SELECT group_concat(stream_id || '=' || kind) FROM tax_income_stream").getString(),
            "s1=exempt");
}

TEST_F(TaxesTest, DocumentsReadBackAfterTheProfileIsRenamed) {
  call("CreateProfile", {Json{{"name", "Ann"}}});
  Json doc = call("SaveTaxDocument", {"Ann", 2025, "form16", "f.pdf", bytesOf("payslip")});
  call("RenameProfile", {"Ann", "Bea"});
  Json listed = call("ListTaxDocuments", {"Bea", 2025});
  ASSERT_EQ(listed.size(), 1u);
  // The rename has to rewrite the stored path as well as move the folder, or the row would point
  // to a place that is gone.
  EXPECT_EQ(listed[0]["filePath"], "profiles/Bea/taxes/FY2025-26/form16-f.pdf");
  // The record dates from before the rename and still holds the old path, but readDoc uses only
  // its id, which the rename leaves as it was.
  EXPECT_EQ(readDoc("Bea", doc), coffrely::base64Encode(reinterpret_cast<const std::uint8_t*>("payslip"), 7));
}

namespace {

using coffrely::income::Entry;
using coffrely::income::Stream;
using coffrely::investment::Investment;
using Strings = std::vector<std::string>;

// Only the fields that auto-fill needs here are set; the others keep their defaults.
Stream stream(const std::string& id, const std::string& name, const std::string& taxStatus) {
  Stream s;
  s.id = id;
  s.name = name;
  s.taxStatus = taxStatus;
  return s;
}

// The amount is what was paid out. Auto-fill adds tax and deductions back to get the gross: 1800
// with 150 tax and 50 deductions counts as 2000.
Entry entry(const std::string& streamId, const std::string& monthYear, double amount, double tax = 0,
            double deductions = 0) {
  Entry e;
  e.incomeStreamId = streamId;
  e.monthYear = monthYear;
  e.amount = amount;
  e.taxAmount = tax;
  e.deductions = deductions;
  return e;
}

// An empty maturity date means that the holding has no maturity to count in any year.
Investment holding(const std::string& category, const std::string& type, const std::string& name, double invested,
                   const std::string& date, double current = 0, const std::string& maturity = "") {
  Investment i;
  i.category = category;
  i.type = type;
  i.name = name;
  i.investedAmount = invested;
  i.investmentDate = date;
  i.currentValue = current;
  i.maturityDate = maturity;
  return i;
}

}  // namespace

TEST(TaxAutoFill, FinancialYearOfMonthsAndDates) {
  using coffrely::taxes::dateYearStart;
  using coffrely::taxes::entryYearStart;
  // The year starts in April, so "03/26" still belongs to 2025 and "04/26" to 2026. Two digits
  // mean 2000 plus YY, which makes "01/00" January 2000 and so the year 1999. The pattern is
  // strict: even a trailing space gives no result.
  const std::pair<std::string, std::optional<int>> months[] = {
      {"04/25", 2025},         {"03/26", 2025},         {"04/26", 2026},         {"12/99", 2099},
      {"01/00", 1999},         {"3/26", std::nullopt},  {"13/25", std::nullopt}, {"04-25", std::nullopt},
      {"00/25", std::nullopt}, {"0a/25", std::nullopt}, {"04/25 ", std::nullopt}};
  for (const auto& [text, start] : months) EXPECT_EQ(entryYearStart(text), start) << text;
  // The day may be left out, as in "2025-04", but the month needs both digits and must exist.
  const std::pair<std::string, std::optional<int>> dates[] = {
      {"2026-03-31", 2025},     {"2026-04-01", 2026}, {"2025-04", 2025},           {"2025-13-01", std::nullopt},
      {"2025-4", std::nullopt}, {"", std::nullopt},   {"20x5-06-01", std::nullopt}};
  for (const auto& [text, start] : dates) EXPECT_EQ(dateYearStart(text), start) << text;
}

TEST(TaxAutoFill, FiguresAndSourcesOfAYearSpanningTwoCalendarYears) {
  // Without a kind of its own, a "taxed" stream counts as salary and a "non_taxed" one as other
  // income. The two streams named "Bonus" check that streams are told apart by id and not by name.
  const std::vector<Stream> streams = {stream("s1", "Salary Co", "taxed"), stream("s2", "Rent", "non_taxed"),
                                       stream("s3", "Gift", "taxed"),      stream("s4", "Bonus", "taxed"),
                                       stream("s5", "Bonus", "both"),      stream("s6", "Consulting", "taxed")};
  // A set kind goes before the tax status, so "s3" is exempt and "s5" is salary. The unknown kind
  // of "s6" is ignored and its status decides, and the kind for "gone" has no stream to act on.
  const std::map<std::string, std::string> kinds = {
      {"s3", "exempt"}, {"s5", "salary"}, {"s6", "bogus"}, {"gone", "other"}};
  // Of the entries for "s1" only "04/25" and "03/26" count: "03/25" and "04/26" lie just outside
  // the year, and the other three months are malformed and skipped. The entry of a stream that is
  // not in the list is skipped too, so 777 appears nowhere.
  const std::vector<Entry> entries = {
      entry("s1", "04/25", 900, 100),   entry("s1", "03/26", 1800, 150, 50), entry("s1", "04/26", 5000),
      entry("s1", "03/25", 5000),       entry("s1", "3/26", 5000),           entry("s1", "13/25", 5000),
      entry("s1", "04-25", 5000),       entry("s2", "06/25", 300),           entry("s3", "07/25", 400, 40),
      entry("s4", "05/25", 10),         entry("s5", "05/25", 20, 2),         entry("s6", "08/25", 0.125),
      entry("unknown", "05/25", 777, 7)};
  // Deposits count their gain in the year they mature: the first adds 107 - 100 = 7 on the year's
  // last day, the second matures a day too late, and the third, worth less than was put in, is not
  // set off against the rest. Retirement and fund holdings count by investment date instead.
  // Redemptions, holdings with nothing invested, gold and funds whose names do not mark them as
  // tax saving add nothing.
  const std::vector<Investment> investments = {
      holding("fixed_deposit", "invest", "FD A", 100, "2024-03-31", 107, "2026-03-31"),
      holding("fixed_deposit", "invest", "FD B", 100, "2025-04-01", 110, "2026-04-01"),
      holding("fixed_deposit", "renewal", "FD C", 100, "2025-04-01", 90, "2025-05-01"),
      holding("retirement", "invest", "NPS Tier 1", 50000, "2025-06-01"),
      holding("retirement", "invest", "National Pension Scheme", 1000, "2026-01-10"),
      holding("retirement", "invest", "Public Provident Fund", 150000, "2025-04-01"),
      holding("retirement", "invest", "Snpsx Fund", 10, "2025-04-02"),
      holding("equity_mf", "invest", "XYZ Tax Saver Fund", 12000, "2025-07-01"),
      holding("equity_mf", "invest", "ABC ELSS", 3000, "2025-08-01"),
      holding("equity_mf", "renewal", "XYZ Taxsaver", 500, "2025-09-01"),
      holding("equity_mf", "invest", "Nifty Index", 9999, "2025-09-01"),
      holding("gold", "invest", "Gold bond", 5000, "2025-09-01"),
      holding("retirement", "redemption", "PPF withdrawal", 700, "2025-10-01"),
      holding("retirement", "invest", "PPF last year", 100, "2025-03-31"),
      holding("retirement", "invest", "NPS nothing in", 0, "2025-05-01")};

  const Json fill = coffrely::taxes::BuildAutoFill(2025, streams, entries, kinds, investments);
  EXPECT_EQ(fill["yearStart"], 2025);
  // 1000 + 2000 (entries of April 2025 and March 2026) + 10 + 22 + 0.125, rounded half away from zero
  EXPECT_EQ(fill["salary"], (Json{{"amount", 3032.13}, {"sources", Strings{"Bonus", "Consulting", "Salary Co"}}}));
  // The tax is 100 + 150 from "s1" and 2 from "s5". The 40 withheld on the exempt stream is left
  // out, and the 50 of deductions is not tax.
  EXPECT_EQ(fill["tds"], (Json{{"amount", 252}, {"sources", Strings{"Bonus", "Salary Co"}}}));
  EXPECT_EQ(fill["otherIncome"], (Json{{"amount", 307}, {"sources", Strings{"Rent", "FD A"}}}));
  // "NPS" must stand as a word of its own, so "Snpsx Fund" goes to 80C with the rest: 150000 + 10
  // + 12000 + 3000 + 500 = 165510. Sources follow the order of the holdings.
  EXPECT_EQ(fill["deductions"],
            (Json{{"80C",
                   {{"amount", 165510},
                    {"sources", Strings{"Public Provident Fund", "Snpsx Fund", "XYZ Tax Saver Fund", "ABC ELSS",
                                        "XYZ Taxsaver"}}}},
                  {"80CCD(1B)", {{"amount", 51000}, {"sources", Strings{"NPS Tier 1", "National Pension Scheme"}}}}}));
  const Json streamsOut = fill["streams"];
  ASSERT_EQ(streamsOut.size(), 6u);
  // Streams are sorted by name, here with "s4" before "s5" for the shared name. The exempt stream
  // is still listed with its gross of 440, and gross figures are not rounded: 0.125 stays as it
  // is, while the salary total is rounded to two places.
  const std::tuple<const char*, const char*, const char*, double, double> lines[] = {
      {"s4", "Bonus", "salary", 10, 0},  {"s5", "Bonus", "salary", 22, 2}, {"s6", "Consulting", "salary", 0.125, 0},
      {"s3", "Gift", "exempt", 440, 40}, {"s2", "Rent", "other", 300, 0},  {"s1", "Salary Co", "salary", 3000, 250}};
  for (std::size_t i = 0; i < streamsOut.size(); ++i) {
    const auto& [id, name, kind, gross, tds] = lines[i];
    EXPECT_EQ(streamsOut[i], (Json{{"id", id}, {"name", name}, {"kind", kind}, {"gross", gross}, {"tds", tds}})) << i;
  }
}

TEST(TaxAutoFill, EmptyInputsAndFillingOnlyZeroFigures) {
  const Json empty = coffrely::taxes::BuildAutoFill(2025, {}, {}, {}, {});
  // A figure without sources has null there and not an empty list, while deductions and streams
  // stay an empty object and an empty list. Code that reads the sources has to allow for null.
  EXPECT_EQ(empty, (Json{{"yearStart", 2025},
                         {"salary", {{"amount", 0}, {"sources", nullptr}}},
                         {"otherIncome", {{"amount", 0}, {"sources", nullptr}}},
                         {"tds", {{"amount", 0}, {"sources", nullptr}}},
                         {"deductions", Json::object()},
                         {"streams", Json::array()}}));

  coffrely::taxes::AutoFill fill;
  fill.salary.amount = 10;
  fill.otherIncome.amount = 20;
  fill.tds.amount = 30;
  // The five values are yearStart, salary, otherIncome, tdsProjected and advancePaid. Only zeros
  // are filled, so the 5 already entered stays and does not become 20; advancePaid has no figure
  // in the auto-fill and remains 0.
  const coffrely::taxes::TaxYear filled = coffrely::taxes::WithAutoFill({2025, 0, 5, 0, 0}, fill);
  EXPECT_EQ(Json(filled),
            (Json{{"yearStart", 2025}, {"salary", 10}, {"otherIncome", 5}, {"tdsProjected", 30}, {"advancePaid", 0}}));
}

TEST_F(TaxesTest, AutoFillReadsTheStoresAndFollowsStreamKinds) {
  const fs::path dbDir = dir / "profiles" / "Guest" / "db";
  Json none = call("GetTaxAutoFill", {"Guest", 2025});
  EXPECT_EQ(none["streams"], Json::array());
  EXPECT_EQ(none["deductions"], Json::object());
  // Reading must not create the stores it finds missing, so asking for figures on a fresh profile
  // leaves no database files.
  EXPECT_FALSE(fs::exists(dbDir / "taxes.db"));
  EXPECT_FALSE(fs::exists(dbDir / "investment.db"));
  EXPECT_FALSE(fs::exists(dir / "profiles" / "Guest" / "income" / "income.db"));
  EXPECT_EQ(callError("GetTaxAutoFill", Json::array({"Nobody", 2025})), "profile not found");

  Json salary = call("CreateIncomeStream",
                     {Json{{"profileId", "Guest"}, {"name", "Acme"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
  // March 2026 is the last month of the year that starts in 2025. The 900 paid and the 100 of tax
  // make the 1000 expected as salary below.
  call("CreateIncomeEntry", {"Guest", Json{{"name", "Acme 03/26"},
                                           {"incomeStreamId", salary["id"]},
                                           {"monthYear", "03/26"},
                                           {"sourceType", "cash"},
                                           {"taxStatus", "taxed"},
                                           {"amount", 900},
                                           {"taxAmount", 100}}});
  Json fill = call("GetTaxAutoFill", {"Guest", 2025});
  EXPECT_EQ(fill["salary"], (Json{{"amount", 1000}, {"sources", Strings{"Acme"}}}));
  EXPECT_EQ(fill["tds"], (Json{{"amount", 100}, {"sources", Strings{"Acme"}}}));

  // Bought in an earlier year but maturing on 2026-03-31, this deposit gives its gain of 7 to
  // 2025.
  call("CreateInvestment", {"Guest", Json{{"category", "fixed_deposit"},
                                          {"type", "invest"},
                                          {"name", "SBI FD"},
                                          {"accountId", "a1"},
                                          {"investedAmount", 100},
                                          {"currentValue", 107},
                                          {"investmentDate", "2024-03-31"},
                                          {"maturityDate", "2026-03-31"}}});
  // Here the investment date decides, and the whole amount invested becomes the deduction.
  call("CreateInvestment", {"Guest", Json{{"category", "retirement"},
                                          {"type", "invest"},
                                          {"name", "NPS Tier 1"},
                                          {"accountId", "a1"},
                                          {"investedAmount", 50000},
                                          {"currentValue", 50000},
                                          {"investmentDate", "2025-06-01"}}});
  fill = call("GetTaxAutoFill", {"Guest", 2025});
  EXPECT_EQ(fill["otherIncome"], (Json{{"amount", 7}, {"sources", Strings{"SBI FD"}}}));
  EXPECT_EQ(fill["deductions"], (Json{{"80CCD(1B)", {{"amount", 50000}, {"sources", Strings{"NPS Tier 1"}}}}}));

  // Changing the kind takes effect on the next request, as the figures are worked out anew. Salary
  // and tax drop to zero, but the stream is still listed with its gross and tax so that the user
  // can change the kind back.
  call("SetTaxStreamKind", {"Guest", salary["id"], "exempt"});
  fill = call("GetTaxAutoFill", {"Guest", 2025});
  EXPECT_EQ(fill["salary"]["amount"], 0);
  EXPECT_EQ(fill["tds"]["amount"], 0);
  EXPECT_EQ(
      fill["streams"],
      Json::array({Json{{"id", salary["id"]}, {"name", "Acme"}, {"kind", "exempt"}, {"gross", 1000}, {"tds", 100}}}));
}
