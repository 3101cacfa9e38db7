/*
 * Exercises the life of a profile (create, update, rename, delete, export) through calls by method
 * name, checking the returned JSON or error text and then the folders on disk. Most tests begin
 * with the list a first start leaves, holding Guest alone as administrator, so expected lists and
 * marks build on that one entry. Exported archives arrive as base64 text, which decodeBase64 turns
 * into bytes and zipEntries lists. The last test skips the app and has several threads write
 * through their own stores to one list file.
 */
#include <zip.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "call_helpers.h"
#include "profile/store.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

Json profile(const std::string& name, bool admin = false) { return Json{{"name", name}, {"isAdmin", admin}}; }

// Entry names of a ZIP held in memory, after checking it is a readable archive.
std::vector<std::string> zipEntries(const std::string& bytes) {
  // libzip reads straight from `bytes` because the 0 passed as the free flag leaves ownership with
  // the caller, so the string must outlive the archive handle. ZIP_CHECKCONS adds consistency
  // checks, so an archive with contradictory headers throws here instead of giving a plausible
  // list.
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!za) {
    // A failed open leaves the source with the caller. After a successful open the archive owns it
    // and zip_close releases it.
    zip_source_free(src);
    throw std::runtime_error(std::string("not a zip: ") + zip_error_strerror(&error));
  }
  std::vector<std::string> names;
  // Names come back in archive order, so callers comparing against a vector also fix the order in
  // which entries were written.
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) names.push_back(zip_get_name(za, i, 0));
  zip_close(za);
  return names;
}

// Each character adds six bits to `value`, and `bits` tells how far to shift to reach the next
// whole byte, being negative while fewer than eight are waiting. For "TWFu" it goes -8, -2, 4: T
// (19) and W (22) give 1238, and 1238 >> 4 is 77, "M". F and u then yield "a" and "n".
std::string decodeBase64(const std::string& text) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned value = 0;
  int bits = -8;
  for (char c : text) {
    if (c == '=') break;
    value = (value << 6) + static_cast<unsigned>(alphabet.find(c));
    bits += 6;
    if (bits >= 0) {
      // Bits already written stay in the upper part of `value`; the mask drops them, and unsigned
      // overflow simply discards the oldest.
      out.push_back(static_cast<char>((value >> bits) & 0xFF));
      bits -= 8;
    }
  }
  return out;
}

}  // namespace

TEST_F(AppTest, FirstStartMakesGuestTheAdministratorWithItsFolders) {
  Json list = call("ListProfiles");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(
      list[0].dump(),
      R"({"name":"Guest","color":"","currency":"","baseTheme":"","themeColor":"","isAdmin":true,"notifications":null})");
  for (auto sub : {"db", "income", "expense", "investment", "taxes", "account", "vault"}) {
    EXPECT_TRUE(fs::is_directory(dir / "profiles" / "Guest" / sub)) << sub;
  }
  EXPECT_TRUE(fs::exists(dir / "profiles.db"));
}

// Covers the two halves of what a start repairs: a missing folder of a listed Guest is made again,
// while a Guest the user deleted is not put back as long as another profile exists.
TEST_F(AppTest, GuestFoldersComeBackAtStartButAListWithoutGuestIsLeftAlone) {
  // The object is destroyed and built again in the same storage, so the name `app` stays valid and
  // refers to the fresh instance. Shutdown has to come before the destructor call, and startup
  // gets the same data folder so that it meets the existing files.
  auto restart = [&] {
    app.shutdown();
    app.~App();
    new (&app) coffrely::App();
    app.startup(nullptr, dir.path());
  };
  fs::remove_all(dir / "profiles" / "Guest" / "vault");
  restart();
  EXPECT_TRUE(fs::is_directory(dir / "profiles" / "Guest" / "vault"));

  call("CreateProfile", {profile("Asha")});
  call("DeleteProfile", {"Guest"});
  restart();
  EXPECT_EQ(profileNames(), (std::vector<std::string>{"Asha"}));
}

TEST_F(AppTest, CreateKeepsFieldsAndMovesTheAdministratorMark) {
  Json created = call("CreateProfile", {Json{{"name", "Asha"},
                                             {"color", "#ff0000"},
                                             {"currency", "INR"},
                                             {"baseTheme", "dark"},
                                             {"themeColor", "violet"},
                                             {"isAdmin", true},
                                             {"notifications", Json::array({"a", "b"})}}});
  EXPECT_EQ(created["notifications"], Json::array({"a", "b"}));
  EXPECT_EQ(created["baseTheme"], "dark");
  EXPECT_EQ(adminName(), "Asha");
  EXPECT_TRUE(fs::is_directory(dir / "profiles" / "Asha" / "db"));
  // An empty notifications array must come back as an array and not as null, which is what the
  // first-start Guest shows when nothing was set.
  EXPECT_EQ(call("CreateProfile", {Json{{"name", "Ravi"}, {"notifications", Json::array()}}})["notifications"],
            Json::array());
}

TEST_F(AppTest, CreateRefusals) {
  EXPECT_EQ(callError("CreateProfile", Json::array({profile("")})), "profile name is required");
  EXPECT_EQ(callError("CreateProfile", Json::array({profile("Guest")})), "profile name already in use");
  // Two names that would share one folder would also share (and on delete, destroy) its data.
  call("CreateProfile", {profile("A/B")});
  EXPECT_EQ(callError("CreateProfile", Json::array({profile("A_B")})), "profile name already in use");
  // The list in creation order also proves that none of the three refused creates left a row
  // behind.
  EXPECT_EQ(profileNames(), (std::vector<std::string>{"Guest", "A/B"}));
}

TEST_F(AppTest, UpdateReplacesFieldsButTheName) {
  call("CreateProfile", {profile("Asha")});
  // The mark is given by an update here, not a create, and must still leave Guest, since adminName
  // is then expected to be Asha.
  Json updated = call("UpdateProfile", {Json{{"name", "Asha"}, {"currency", "EUR"}, {"isAdmin", true}}});
  EXPECT_EQ(updated["currency"], "EUR");
  EXPECT_EQ(adminName(), "Asha");
  EXPECT_EQ(callError("UpdateProfile", Json::array({profile("Nobody")})), "profile not found");
  EXPECT_EQ(callError("UpdateProfile", Json::array({profile("")})), "profile name is required");
  // Clearing the mark on the administrator leaves the list without one.
  call("UpdateProfile", {profile("Asha", false)});
  EXPECT_EQ(adminName(), "");
}

TEST_F(AppTest, RenameMovesTheFolderOrLeavesEverythingInPlace) {
  call("CreateProfile", {profile("Asha")});
  writeFile(dir / "profiles" / "Asha" / "vault" / "f" / "doc.txt", "kept");

  // Renaming to the current name succeeds; the profile must not collide with itself in the name
  // check.
  EXPECT_EQ(call("RenameProfile", {"Asha", "Asha"})["name"], "Asha");
  // Surrounding spaces are trimmed while the inner one stays, so the folder becomes "Asha K". A
  // name of spaces alone trims to nothing and is refused below as missing.
  Json renamed = call("RenameProfile", {"Asha", "  Asha K  "});
  EXPECT_EQ(renamed["name"], "Asha K");
  EXPECT_FALSE(fs::exists(dir / "profiles" / "Asha"));
  EXPECT_EQ(readFile(dir / "profiles" / "Asha K" / "vault" / "f" / "doc.txt"), "kept");

  EXPECT_EQ(callError("RenameProfile", Json::array({"Asha K", "Guest"})), "profile name already in use");
  // The refusal must come before any folder is moved, so the document is still under the old name.
  EXPECT_TRUE(fs::exists(dir / "profiles" / "Asha K" / "vault" / "f" / "doc.txt"));
  EXPECT_EQ(callError("RenameProfile", Json::array({"Asha K", "  "})), "profile name is required");
  EXPECT_EQ(callError("RenameProfile", Json::array({"Nobody", "X"})), "profile not found");
}

TEST_F(AppTest, RenameRecreatesAMissingFolderAndRestoresTheNameWhenTheMoveFails) {
  call("CreateProfile", {profile("Asha")});
  // With no folder to move, the rename has to build the new one with its subfolders; `taxes`
  // stands as the sample.
  fs::remove_all(dir / "profiles" / "Asha");
  call("RenameProfile", {"Asha", "Meera"});
  EXPECT_TRUE(fs::is_directory(dir / "profiles" / "Meera" / "taxes"));

  // Something else already sits where the folder would go: the move fails and the name returns.
  writeFile(dir / "profiles" / "Kiran", "not a folder");
  std::string error = callError("RenameProfile", Json::array({"Meera", "Kiran"}));
  // rfind with position 0 tests for a prefix only, because the rest of the message is the system's
  // own text and differs between platforms.
  EXPECT_EQ(error.rfind("rename profile directory: ", 0), 0u) << error;
  EXPECT_EQ(profileNames(), (std::vector<std::string>{"Guest", "Meera"}));
  EXPECT_TRUE(fs::is_directory(dir / "profiles" / "Meera" / "taxes"));
}

TEST_F(AppTest, DeleteRules) {
  EXPECT_EQ(callError("DeleteProfile", Json::array({"Guest"})),
            "cannot delete the guest profile while it is the only profile");
  EXPECT_EQ(callError("DeleteProfile", Json::array({"Nobody"})), "profile not found");

  // The only profile, when it is not Guest, goes and a new Guest administrator appears.
  call("CreateProfile", {profile("Solo", true)});
  call("DeleteProfile", {"Guest"});
  EXPECT_EQ(profileNames(), (std::vector<std::string>{"Solo"}));
  call("DeleteProfile", {"Solo"});
  EXPECT_EQ(profileNames(), (std::vector<std::string>{"Guest"}));
  EXPECT_EQ(adminName(), "Guest");
  EXPECT_FALSE(fs::exists(dir / "profiles" / "Solo"));
}

TEST_F(AppTest, DeletingTheAdministratorHandsTheMarkToGuestElseTheOldest) {
  call("CreateProfile", {profile("A")});
  call("CreateProfile", {profile("B")});
  call("CreateProfile", {profile("Boss", true)});
  call("DeleteProfile", {"Boss"});
  // Guest gets the mark back although A and B are also there.
  EXPECT_EQ(adminName(), "Guest");

  call("UpdateProfile", {profile("B", true)});
  // Removing a profile that does not hold the mark leaves it where it is, and it also takes Guest
  // out of the running for the next deletion.
  call("DeleteProfile", {"Guest"});
  EXPECT_EQ(adminName(), "B");
  call("DeleteProfile", {"B"});
  EXPECT_EQ(adminName(), "A");
}

TEST_F(AppTest, ExportLeavesOutSealedPasswordsAndLinks) {
  call("CreateProfile", {profile("a/b")});
  // The slash in the name becomes an underscore on disk, and the export's file name follows the
  // same form.
  auto base = dir / "profiles" / "a_b";
  writeFile(base / "db" / "secrets.db", "sealed");
  writeFile(base / "db" / "secrets.db-journal", "sealed journal");
  writeFile(base / "vault" / "Home" / "deed.pdf", "deed");
  writeFile(dir / "outside.txt", "not ours");
  fs::create_symlink(dir / "outside.txt", base / "vault" / "link.txt");
  {
    // The inner scope closes the connection before the export, leaving a finished database file.
    SQLite::Database db((base / "db" / "vault.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE t (x); INSERT INTO t VALUES ('row')");
  }

  Json exported = call("ExportProfileData", {"a/b"});
  EXPECT_EQ(exported["filename"], "a_b-export.zip");
  std::string zip = decodeBase64(exported["data"]);
  // An exact match shows that secrets.db, its journal and the link are absent, and that empty
  // folders such as `taxes` add no entries.
  EXPECT_EQ(zipEntries(zip), (std::vector<std::string>{"db/vault.db", "vault/Home/deed.pdf"}));
}

TEST_F(AppTest, ExportOfAnEmptyProfileIsAValidEmptyArchive) {
  Json exported = call("ExportProfileData", {"Guest"});
  EXPECT_EQ(exported["filename"], "Guest-export.zip");
  EXPECT_TRUE(zipEntries(decodeBase64(exported["data"])).empty());
  EXPECT_EQ(callError("ExportProfileData", Json::array({"Nobody"})), "profile not found");
}

// The export has to read a consistent snapshot while a writer is active: it may neither fail on
// the lock nor pick up the open transaction's row.
TEST_F(AppTest, ExportCopiesADatabaseWhileAnotherConnectionHoldsAWriteTransaction) {
  auto file = dir / "profiles" / "Guest" / "db" / "expense.db";
  SQLite::Database writer(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  writer.exec("CREATE TABLE t (x); INSERT INTO t VALUES ('committed')");
  writer.exec("BEGIN; INSERT INTO t VALUES ('uncommitted')");  // a reserved lock, not yet written

  std::string zip = decodeBase64(call("ExportProfileData", {"Guest"})["data"]);
  writer.exec("ROLLBACK");
  // Exactly one entry is allowed, so a journal file lying beside the database during the
  // transaction would fail here. It also makes index 0 below the right entry.
  ASSERT_EQ(zipEntries(zip), (std::vector<std::string>{"db/expense.db"}));

  // The archived database opens and holds exactly the committed row.
  TempDir out;
  zip_error_t error;
  zip_source_t* src = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &error);
  ASSERT_NE(za, nullptr);
  zip_stat_t st;
  zip_stat_index(za, 0, 0, &st);
  std::string bytes(st.size, '\0');
  zip_file_t* f = zip_fopen_index(za, 0, 0);
  zip_fread(f, bytes.data(), st.size);
  zip_fclose(f);
  zip_close(za);
  writeFile(out / "copy.db", bytes);
  SQLite::Database copy((out / "copy.db").string());
  // Had the pending row slipped in, group_concat would join both values with a comma.
  EXPECT_EQ(copy.execAndGet("SELECT group_concat(x) FROM t").getString(), "committed");
}

// Several programs may write the list at once (the window and `coffrely call`, say): each one's
// create must wait its turn instead of failing with "database is locked".
TEST(ProfileStoreTest, CreatesUnderConcurrentWritersWaitTheirTurn) {
  TempDir dir;
  // Opening once up front creates the list before the threads start, so they compete over creates
  // and not over the first setup.
  coffrely::profile::Store::open(coffrely::profile::Store::fileIn(dir.path()));
  constexpr int kWriters = 8;
  constexpr int kEach = 30;
  std::atomic<int> failures{0};
  std::mutex firstErrorMutex;
  std::string firstError;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    // `w` is captured by value because the loop changes it; the rest is by reference and outlives
    // the threads, which are joined below.
    writers.emplace_back([&, w] {
      auto store = coffrely::profile::Store::open(coffrely::profile::Store::fileIn(dir.path()));
      for (int i = 0; i < kEach; ++i) {
        try {
          // Names such as "W3-17" are unique across threads, so a name already in use cannot be
          // the cause of a failure.
          store->create({.name = "W" + std::to_string(w) + "-" + std::to_string(i)});
        } catch (const std::exception& e) {
          // The increment returns the old count, so a single thread sees 0 and stores its message.
          if (failures++ == 0) {
            std::lock_guard lock(firstErrorMutex);
            firstError = e.what();
          }
        }
      }
    });
  }
  for (auto& t : writers) t.join();
  EXPECT_EQ(failures, 0) << firstError;
  // 8 writers times 30 creates is 240 rows, plus the one that opening a new list puts there: 241.
  EXPECT_EQ(coffrely::profile::Store::open(coffrely::profile::Store::fileIn(dir.path()))->list().size(),
            1u + kWriters * kEach);
}
