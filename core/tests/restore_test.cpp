// A profile's export restored is the profile exported, record for record and byte for byte; an
// archive that is damaged or made to harm is refused whole, with nothing left behind.
#include <sys/stat.h>
#include <zip.h>

#include <map>
#include <set>

#include "call_helpers.h"
#include "profile/restore.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

// The loop variable is unsigned char so that high bytes stay positive: "A\xff" becomes [65, 255],
// where a signed char would give -1 for the second.
Json bytesOf(const std::string& text) {
  Json out = Json::array();
  for (unsigned char c : text) out.push_back(c);
  return out;
}

// Collects six bits per character and emits a byte whenever eight or more are waiting. For "YWlz",
// Y (24) and W (22) give 1558 with 12 bits waiting; shifting right by 4 yields 97, 'a', and 4 bits
// carry over to the next round. The input must hold only the characters of the table, then
// optional padding.
std::string decodeBase64(const std::string& text) {
  static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    bits = (bits << 6) | static_cast<unsigned>(digits.find(c));
    // count drops by 8 inside the shift, so it is at once the shift distance and the number of
    // bits left over. Older bits stay in the variable, and the mask with 0xff removes them.
    if ((count += 6) >= 8) out += static_cast<char>((bits >> (count -= 8)) & 0xff);
  }
  return out;
}

// The entries of an archive by name, with their contents.
std::map<std::string, std::string> entriesOf(const std::string& archive) {
  std::map<std::string, std::string> out;
  zip_error_t error;
  // The 0 tells libzip not to free the buffer: it reads straight from the caller's string, which
  // must stay alive until the archive is closed.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
    // st.size is the uncompressed size, so one read into a buffer of that length takes in the
    // whole entry.
    std::string data(st.size, '\0');
    zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, data.data(), data.size());
    zip_fclose(f);
    out[st.name] = data;
  }
  // Closes the archive without writing anything back, which also releases the source it was opened
  // from.
  zip_discard(zip);
  return out;
}

// An archive of the given entries; a name in `links` is stored as a symbolic link to its text.
std::string archiveOf(const std::map<std::string, std::string>& entries, const std::set<std::string>& links = {}) {
  zip_error_t error;
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close() gives up the archive's hold on the source. The extra reference keeps the finished
  // bytes reachable for reading afterwards, and zip_source_free() below drops it.
  zip_source_keep(out);
  zip_t* zip = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  for (const auto& [name, data] : entries) {
    // libzip does not copy the data here but reads it when the archive is closed, so the strings
    // in entries must live until then. The loop binds by reference and therefore points into the
    // map itself.
    zip_source_t* s = zip_source_buffer(zip, data.data(), data.size(), 0);
    const zip_int64_t index = zip_file_add(zip, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    // For entries marked as Unix, the upper 16 bits of the external attributes hold the file mode,
    // hence the shift. The entry's data is then the link's target.
    if (links.count(name)) zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
  }
  // The archive is written only at this point, so the size and the bytes can be read from the
  // source only after it.
  zip_close(zip);
  zip_source_open(out);
  zip_source_seek(out, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(out);
  zip_source_seek(out, 0, SEEK_SET);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  zip_source_read(out, bytes.data(), size);
  zip_source_close(out);
  zip_source_free(out);
  return bytes;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "a" to "aa" ends after one step. The searched text must not be empty, as it
// would match at each position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Lists files and folders by path relative to root, without their contents, so two results compare
// equal when the same names exist.
std::set<std::string> treeOf(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) out.insert(fs::relative(e.path(), root).string());
  return out;
}

}  // namespace

// fill() writes a profile and records() turns what the page would read of it into one string, so
// two profiles can be compared as text. Whatever fill() creates should also be read in records(),
// or a restore could lose it unnoticed.
class RestoreTest : public AppTest {
 protected:
  // One record and one file of every kind the profile can hold.
  void fill(const std::string& p) {
    Json stream = call("CreateIncomeStream",
                       {Json{{"profileId", p}, {"name", "Salary"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
    std::string slip = call("SaveIncomeAttachment", {p, "Salary", "2025", "slip.pdf", bytesOf("payslip\x01")});
    call("CreateIncomeEntry", {p, Json{{"name", "April"},
                                       {"incomeStreamId", stream["id"]},
                                       {"monthYear", "04/25"},
                                       {"sourceType", "cash"},
                                       {"taxStatus", "taxed"},
                                       {"amount", 500},
                                       {"directories", {slip}}}});
    Json fd = call("CreateInvestment", {p, Json{{"category", "fixed_deposit"},
                                                {"type", "invest"},
                                                {"name", "FD"},
                                                {"accountId", "a"},
                                                {"investedAmount", 1},
                                                {"currentValue", 1},
                                                {"investmentDate", "2025-01-01"}}});
    call("SaveInvestmentAttachment", {p, fd["id"], "advice.pdf", bytesOf("advice\xff")});
    // The names HDFC and Visa are repeated in the loop below and in records(); all three places
    // must agree.
    call("CreateBankAccount", {p, Json{{"name", "HDFC"}, {"bank", "HDFC"}, {"type", "savings"}}});
    call("CreateCreditCard", {p, Json{{"name", "Visa"}, {"bank", "SBI"}, {"type", "visa"}, {"billingDay", 5}}});
    for (const std::string entity : {"HDFC", "Visa"}) {
      std::string file = call("SaveAccountStatementAttachment",
                              {p, entity, "01/25", "01/25", "s.pdf", bytesOf("statement of " + entity)});
      call("CreateAccountStatement",
           {p, entity,
            Json{{"entityId", "x"}, {"startMonthYear", "01/25"}, {"endMonthYear", "01/25"}, {"filePath", file}}});
      call("CreateAccountTransaction", {p, entity,
                                        Json{{"entityId", "x"},
                                             {"type", "debit"},
                                             {"amount", 12.5},
                                             {"date", "2025-01-05"},
                                             {"receiver", "Shop"},
                                             {"description", "tea"}}});
    }
    call("CreateExpense",
         {p, Json{{"date", "2025-01-01"}, {"description", "milk"}, {"amount", 40}, {"accountId", "cash"}}});
    call("SetCategoryBudget", {p, "misc", 1000});
    call("CreateMapRule", {p, Json{{"name", "Tea"}, {"contains", {"tea"}}, {"category", "dining"}, {"enabled", true}}});
    call("SaveTaxYear", {p, Json{{"yearStart", 2025}, {"salary", 100000}}});
    // Filed under 2025, the year for which records() lists tax documents.
    call("SaveTaxDocument", {p, 2025, "ais", "ais.pdf", bytesOf("ais")});
    // The attachment is saved under the folder's name, while the document record refers to the
    // folder by id and to the file by path. A restore has to keep both links intact.
    std::string deed = call("SaveVaultAttachment", {p, "Home", "deed.pdf", bytesOf("deed")});
    Json folder = call("CreateVaultFolder", {p, "Home"});
    call("CreateVaultDoc", {p, Json{{"folderId", folder["id"]}, {"title", "Deed"}, {"filePath", deed}}});
  }

  // Every record of the profile as the page reads it, with its own name and folder written as P.
  std::string records(const std::string& p) {
    // Gathers all answers under one object and dumps it once. Ids remain in the text, so a copy
    // matches only if its records keep the ids they were exported with.
    Json all = Json::object();
    for (const char* method :
         {"ListIncomeStreams", "ListInvestments", "ListBankAccounts", "ListCreditCards", "GetCategoryBudgets",
          "ListMapRules", "ListTaxYears", "ListVaultDocs", "ListVaultFolders"}) {
      all[method] = call(method, {p});
    }
    all["entries"] = call("ListIncomeEntries", {p, "", ""});
    all["expenses"] = call("ListExpenses", {p, "", ""});
    all["taxDocuments"] = call("ListTaxDocuments", {p, 2025});
    for (const std::string entity : {"HDFC", "Visa"}) {
      all["transactions " + entity] = call("ListAccountTransactions", {p, entity});
      all["statements " + entity] = call("ListAccountStatements", {p, entity});
    }
    // The quotes restrict the replacement to values that are exactly the profile name: "Guest"
    // becomes "P", but profiles/Guest/ inside a path stays, because a slash follows the name
    // there. Callers comparing two profiles have to align the paths themselves.
    return replaceAll(all.dump(), "\"" + p + "\"", "\"P\"");
  }

  std::string restoreError(const std::string& archive, const std::string& as = "") {
    return callError("RestoreProfileData", Json::array({"x-export.zip", bytesOf(archive), as}));
  }
};

TEST_F(RestoreTest, AnExportRestoredUnderANewNameIsTheProfileExported) {
  fill("Guest");
  const Json exported = call("ExportProfileData", {"Guest"});
  // The export answers in base64 while the restore takes an array of byte values, so the archive
  // is decoded here and passed through bytesOf() again.
  const std::string archive = decodeBase64(exported["data"]);
  Json restored = call("RestoreProfileData", {exported["filename"], bytesOf(archive), "Copy"});
  EXPECT_EQ(restored["name"], "Copy");

  // records() has already evened out the profile names; this maps the copy's paths back, so what
  // still differs is a real difference in the records.
  EXPECT_EQ(replaceAll(records("Copy"), "profiles/Copy/", "profiles/Guest/"), records("Guest"));
  // Every file comes back byte for byte, and each stored path reads its file in the copy.
  const auto before = entriesOf(archive);
  // Exporting the copy again lets its files be compared entry by entry with the first archive.
  // Equal counts, together with each name from the first being found in the second, mean that both
  // hold the same names.
  const auto after = entriesOf(decodeBase64(call("ExportProfileData", {"Copy"})["data"]));
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [name, data] : before) {
    ASSERT_TRUE(after.count(name)) << name;
    // The stores are compared by name only: they contain the profile's own name and paths, so
    // their bytes differ between Guest and Copy. Their contents were compared through records()
    // above.
    if (!name.ends_with(".db")) {
      EXPECT_EQ(after.at(name), data) << name;
    }
  }
  for (const auto& doc : call("ListVaultDocs", {"Copy"})) {
    EXPECT_EQ(decodeBase64(call("ReadVaultAttachment", {doc["filePath"]})), "deed");
  }
  const Json entry = call("ListIncomeEntries", {"Copy", "", ""}).at(0);
  EXPECT_EQ(decodeBase64(call("ReadIncomeAttachment", {entry["directories"][0]})), "payslip\x01");

  // Without a name the file's own name is taken, and a taken name gets a number.
  EXPECT_EQ(call("RestoreProfileData", {"Copy-export.zip", bytesOf(archive), ""})["name"], "Copy (2)");
}

TEST_F(RestoreTest, ADamagedOrHostileArchiveIsRefusedWithNothingLeftBehind) {
  fill("Guest");
  const std::string good = decodeBase64(call("ExportProfileData", {"Guest"})["data"]);
  auto entries = entriesOf(good);
  std::string damagedStore = entries.at("db/expense.db");
  // Overwrites up to 4096 bytes from the middle on and leaves the start of the file alone, so the
  // store still begins like a SQLite database and the damage lies further in.
  damagedStore.replace(damagedStore.size() / 2, 4096, std::string(4096, '\x5a'));
  const struct {
    const char* what;
    std::string archive;
  } cases[] = {
      {"not a zip", "just some text"},
      {"climbs out", archiveOf({{"db/../../outside.txt", "x"}})},
      {"absolute", archiveOf({{"/tmp/outside.txt", "x"}})},
      {"outside the sub-folders", archiveOf({{"elsewhere/file.txt", "x"}})},
      {"backslashes", archiveOf({{"db\\..\\..\\outside.txt", "x"}})},
      {"a link", archiveOf({{"vault/Home/link", "/etc/passwd"}}, {"vault/Home/link"})},
      {"a damaged store",
       [&] {
         // Works on a copy of the good entries and swaps one store, so the damaged store is the
         // only reason to refuse this archive.
         auto damaged = entries;
         damaged["db/expense.db"] = damagedStore;
         return archiveOf(damaged);
       }()},
  };
  // Taken after the fill and the export, so any difference seen in the loop comes from a refused
  // restore.
  const auto treeBefore = treeOf(dir.path());
  const auto outsideBefore = treeOf(dir.path().parent_path() / dir.path().filename());
  for (const auto& c : cases) {
    const std::string error = restoreError(c.archive, "Copy");
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Guest"})) << c.what;
    // Compares the whole storage folder, not just the profile list, so a half-unpacked folder or a
    // leftover temporary file shows up too.
    EXPECT_EQ(treeOf(dir.path()), treeBefore) << c.what << ": " << error;
  }
  // Looks one level above the storage folder, which the tree comparison does not cover.
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "outside.txt"));
}

// Calls the unpacking directly, without an App or a profile, so that each limit can be lowered by
// itself.
TEST(RestoreLimits, DeclaredAndActualSizesAreBounded) {
  TempDir dir;
  // A megabyte of zeros packs into a few kilobytes: a bomb in small.
  const std::string zeros(1 << 20, '\0');
  const std::string bomb = archiveOf({{"vault/Home/zeros.bin", zeros}});
  coffrely::profile::RestoreLimits limits;
  // 64 << 10 is 65,536 bytes, while the single entry unpacks to 1,048,576, sixteen times as much.
  limits.maxEntryBytes = 64 << 10;
  const coffrely::Bytes data(std::vector<std::uint8_t>(bomb.begin(), bomb.end()));
  EXPECT_THROW(coffrely::profile::unpackProfileArchive(data, dir / "p", limits), std::exception);
  // The target folder must not exist after a refusal; the next calls unpack to the same path and
  // rely on that.
  EXPECT_FALSE(fs::exists(dir / "p"));
  // Back to the defaults before the next limit is lowered, so each refusal is caused by one limit
  // alone.
  limits = {};
  // 512 << 10 is 524,288 bytes, half of what the entry unpacks to, so the total is exceeded by one
  // file.
  limits.maxTotalBytes = 512 << 10;
  EXPECT_THROW(coffrely::profile::unpackProfileArchive(data, dir / "p", limits), std::exception);
  EXPECT_FALSE(fs::exists(dir / "p"));
  limits = {};
  // With no entries allowed, the one in the archive is already too many.
  limits.maxEntries = 0;
  EXPECT_THROW(coffrely::profile::unpackProfileArchive(data, dir / "p", limits), std::exception);
  // Within the limits the same archive unpacks.
  EXPECT_EQ(coffrely::profile::unpackProfileArchive(data, dir / "p").entries,
            (std::vector<std::string>{"vault/Home/zeros.bin"}));
}

TEST(RestorableEntries, OnlyPathsInsideAProfilesOwnFolders) {
  // The names are judged as written, not by where they lead: "db//x" and "db/./x" both resolve to
  // db/x and are still refused. Being under a known folder is not enough either, as
  // "db/secrets.db" and "vault/.tmp-1-2" show, and a bare "db" names no file inside the folder.
  const struct {
    const char* name;
    bool restorable;
  } cases[] = {
      {"db/expense.db", true},
      {"account/HDFC/s.pdf", true},
      {"vault/Home/deed (2).pdf", true},
      {"db/secrets.db", false},
      {"vault/.tmp-1-2", false},
      {"../x", false},
      {"db/../../x", false},
      {"/db/x", false},
      {"db//x", false},
      {"db/./x", false},
      {"db\\x", false},
      {"profiles.db", false},
      {"other/x", false},
      {"db", false},
  };
  // The name is printed with a failure, since otherwise a mismatch would not show which row it
  // came from.
  for (const auto& c : cases) EXPECT_EQ(coffrely::profile::isRestorableEntry(c.name), c.restorable) << c.name;
}
