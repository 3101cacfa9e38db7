/*
 * Exercises the vault calls from end to end: folders, groups, documents and the files attached to
 * them. `VaultTest` wraps the creating calls so that a test can set up folders and groups first
 * and then use their ids in documents. Saving an attachment writes a file and returns its path
 * relative to the data folder; a document refers to the file only through that path in `filePath`,
 * so the two are created in separate calls. The tests compare the listings with the disk, and
 * after refused calls they check that nothing changed.
 */
#include <ctime>

#include "byte_arrays.h"
#include "call_helpers.h"
#include "vault/dirs.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

// The vault uses two clocks: folder creation dates are in UTC, while a document's filled-in
// `added` date is local. Near midnight the two can differ by a day, so each check must ask for the
// right one.
std::string today(bool local) {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  local ? localtime_r(&now, &parts) : gmtime_r(&now, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

}  // namespace

class VaultTest : public AppTest {
 protected:
  fs::path vaultDir(const std::string& profile = "Guest") { return dir / "profiles" / profile / "vault"; }
  std::string folder(const std::string& name) { return call("CreateVaultFolder", {"Guest", name})["id"]; }
  std::string group(const std::string& name) { return call("CreateVaultGroup", {"Guest", name})["id"]; }
  // `extra` is laid over the basic record, so it can add fields or replace the folder and title.
  Json doc(const std::string& folderId, const std::string& title, Json extra = Json::object()) {
    Json d{{"folderId", folderId}, {"title", title}};
    d.update(extra);
    return call("CreateVaultDoc", {"Guest", d});
  }
  std::vector<std::string> titles() {
    std::vector<std::string> out;
    for (const auto& d : call("ListVaultDocs", {"Guest"})) out.push_back(d["title"]);
    return out;
  }
};

// Names are trimmed before they are compared, so "  Insurance" with a tab after it clashes with
// "Insurance". Folders and groups have separate sets of names.
TEST_F(VaultTest, ShelvesAreUniquePerKindAndDatedByTheirDocuments) {
  Json insurance = call("CreateVaultFolder", {"Guest", " Insurance "});
  EXPECT_EQ(insurance["name"], "Insurance");
  EXPECT_EQ(insurance["createdAt"], today(false));
  EXPECT_EQ(insurance["lastUpdated"], today(false));
  EXPECT_TRUE(fs::is_directory(vaultDir() / "Insurance"));
  EXPECT_EQ(callError("CreateVaultFolder", Json::array({"Guest", "Insurance"})), "name already in use");
  EXPECT_EQ(callError("CreateVaultFolder", Json::array({"Guest", "  Insurance\t"})), "name already in use");
  EXPECT_EQ(callError("CreateVaultFolder", Json::array({"Guest", "  "})), "name is required");
  EXPECT_EQ(callError("CreateVaultGroup", Json::array({"Guest", ""})), "name is required");
  std::string family = group("Insurance");  // a group may share a folder's name
  EXPECT_EQ(callError("CreateVaultGroup", Json::array({"Guest", "Insurance"})), "name already in use");
  folder("Identity");

  Json folders = call("ListVaultFolders", {"Guest"});
  ASSERT_EQ(folders.size(), 2u);
  // "Insurance" is listed before "Identity", so folders come in creation order and not by name.
  EXPECT_EQ(folders[0], insurance);  // no documents: last updated is the creation date
  EXPECT_EQ(folders[1]["name"], "Identity");

  // The document's `created` date sets `lastUpdated` for its folder and its group; the older
  // `added` date does not show.
  doc(insurance["id"], "Policy", {{"added", "2020-01-01"}, {"created", "2031-05-06"}, {"groupIds", {family}}});
  EXPECT_EQ(call("ListVaultFolders", {"Guest"})[0]["lastUpdated"], "2031-05-06");
  EXPECT_EQ(call("ListVaultGroups", {"Guest"})[0]["lastUpdated"], "2031-05-06");
  // A folder without documents keeps its own creation date, whatever happens in its neighbour.
  EXPECT_EQ(call("ListVaultFolders", {"Guest"})[1]["lastUpdated"], today(false));
}

// The title is checked before the folder, and `added` before `expires`, as the records with two
// faults show. A folder or group id that is well formed but unknown is reported as not found.
TEST_F(VaultTest, DocumentValidationInOrder) {
  std::string f = folder("F");
  const struct {
    Json record;
    std::string error;
  } cases[] = {
      {Json{{"folderId", ""}, {"title", " "}}, "vault document title is required"},
      {Json{{"title", "T"}}, "vault document folder is required"},
      {Json{{"title", "T"}, {"folderId", f}, {"added", "2025-1-01"}, {"expires", "x"}},
       "added date \"2025-1-01\" must be YYYY-MM-DD"},
      {Json{{"title", "T"}, {"folderId", f}, {"created", "2023-02-29"}},
       "created date \"2023-02-29\" must be YYYY-MM-DD"},
      {Json{{"title", "T"}, {"folderId", f}, {"expires", "2025-13-01"}},
       "expires date \"2025-13-01\" must be YYYY-MM-DD"},
      {Json{{"title", "T"}, {"folderId", "nope"}}, "vault folder not found"},
      {Json{{"title", "T"}, {"folderId", f}, {"groupIds", {"nope"}}}, "vault group not found"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(callError("CreateVaultDoc", Json::array({"Guest", c.record})), c.error) << c.record;
  EXPECT_EQ(call("ListVaultDocs", {"Guest"}), Json::array());  // the refused group left no document behind
  // An empty string from `callError` means the call succeeded. 2024 is a leap year, so 29 February
  // passes here and fails for 2023 above.
  EXPECT_EQ(callError("CreateVaultDoc",
                      Json::array({"Guest", Json{{"title", "T"}, {"folderId", f}, {"created", "2024-02-29"}}})),
            "");
}

TEST_F(VaultTest, CreateFillsNamesAndAddedDateUpdateKeepsIt) {
  std::string f = folder("Identity");
  std::string a = group("Alice");
  std::string b = group("Bob");
  // The group ids arrive as b, a, b: repeated and out of order. They are stored once each, and
  // `groups` lists the names in the same order as the ids.
  Json created = doc(f, "  Passport ", {{"reference", "P123"}, {"groupIds", {b, a, b}}, {"expires", "2030-01-01"}});
  EXPECT_EQ(created["title"], "Passport");
  EXPECT_EQ(created["folder"], "Identity");
  EXPECT_EQ(created["added"], today(true));
  EXPECT_EQ(created["groupIds"], Json::array({a, b}));  // in the order the groups were created
  EXPECT_EQ(created["groups"], Json::array({"Alice", "Bob"}));
  EXPECT_EQ(created["filePath"], "");

  Json edit = created;
  // A blank `added` means "keep the stored date", but an empty `groupIds` means "leave every
  // group".
  edit["added"] = "";
  edit["groupIds"] = Json::array();
  edit["created"] = "2020-02-02";
  Json updated = call("UpdateVaultDoc", {"Guest", edit});
  EXPECT_EQ(updated["added"], today(true));
  EXPECT_EQ(updated["groupIds"], Json::array());
  EXPECT_EQ(updated["groups"], Json::array());
  EXPECT_EQ(updated["created"], "2020-02-02");

  edit["added"] = "2019-01-01";
  EXPECT_EQ(call("UpdateVaultDoc", {"Guest", edit})["added"], "2019-01-01");
  // The stored date is now 2019-01-01, which shows that a blank value keeps it and does not fill
  // in today again.
  edit["added"] = "";
  EXPECT_EQ(call("UpdateVaultDoc", {"Guest", edit})["added"], "2019-01-01");
  edit["id"] = "gone";
  EXPECT_EQ(callError("UpdateVaultDoc", Json::array({"Guest", edit})), "vault document not found");
  edit["id"] = "";
  EXPECT_EQ(callError("UpdateVaultDoc", Json::array({"Guest", edit})), "vault document id is required");
  EXPECT_EQ(callError("DeleteVaultDoc", Json::array({"Guest", "gone"})), "vault document not found");
}

// Documents with a `created` date come first, newest first. Those with only an expiry follow,
// soonest first, and the rest go by `added`, newest first. The titles are created in mixed order
// so that insertion order cannot pass. Of the two issued on the same day, the one with an expiry
// leads.
TEST_F(VaultTest, ListingOrder) {
  std::string f = folder("F");
  doc(f, "none-old", {{"added", "2024-01-01"}});
  doc(f, "expires-late", {{"expires", "2030-01-01"}});
  doc(f, "issued-2023", {{"created", "2023-01-01"}});
  doc(f, "none-new", {{"added", "2025-01-01"}});
  doc(f, "expires-soon", {{"expires", "2026-01-01"}});
  doc(f, "issued-2024", {{"created", "2024-05-01"}});
  doc(f, "issued-2024-expires", {{"created", "2024-05-01"}, {"expires", "2029-01-01"}});
  EXPECT_EQ(titles(), (std::vector<std::string>{"issued-2024-expires", "issued-2024", "issued-2023", "expires-soon",
                                                "expires-late", "none-new", "none-old"}));
}

TEST_F(VaultTest, MovesAndGroupsChangeAllListedDocumentsOrNone) {
  std::string from = folder("From");
  std::string to = folder("To");
  std::string g = group("G");
  std::string one = doc(from, "one")["id"];
  std::string two = doc(from, "two")["id"];

  // The unknown id stands between two valid ones, so a move that stopped halfway would leave "one"
  // in the new folder.
  EXPECT_EQ(callError("MoveVaultDocs", Json::array({"Guest", {one, "gone", two}, to})), "vault document not found");
  EXPECT_EQ(callError("MoveVaultDocs", Json::array({"Guest", {one}, "gone"})), "vault folder not found");
  for (const auto& d : call("ListVaultDocs", {"Guest"})) EXPECT_EQ(d["folder"], "From");
  call("MoveVaultDocs", {"Guest", {one, two}, to});
  for (const auto& d : call("ListVaultDocs", {"Guest"})) EXPECT_EQ(d["folderId"], to);

  EXPECT_EQ(callError("AddVaultDocsToGroup", Json::array({"Guest", {one, "gone"}, g})), "vault document not found");
  EXPECT_EQ(callError("AddVaultDocsToGroup", Json::array({"Guest", {one}, "gone"})), "vault group not found");
  EXPECT_EQ(call("ListVaultGroups", {"Guest"})[0]["lastUpdated"], today(false));
  for (const auto& d : call("ListVaultDocs", {"Guest"})) EXPECT_EQ(d["groupIds"], Json::array());
  // Listing a document twice gives it one membership, not two.
  call("AddVaultDocsToGroup", {"Guest", {one, two, one}, g});
  for (const auto& d : call("ListVaultDocs", {"Guest"})) EXPECT_EQ(d["groups"], Json::array({"G"}));
  // Removal is more lenient than adding: unknown documents and groups are passed over without an
  // error, and the valid id in the same list is still handled.
  call("RemoveVaultDocsFromGroup", {"Guest", {two, "gone"}, g});
  call("RemoveVaultDocsFromGroup", {"Guest", {one}, "no such group"});
  for (const auto& d : call("ListVaultDocs", {"Guest"})) {
    EXPECT_EQ(d["groupIds"], d["id"] == one ? Json::array({g}) : Json::array()) << d["title"];
  }
  call("DeleteVaultDoc", {"Guest", one});  // its memberships go with it
  EXPECT_EQ(titles(), std::vector<std::string>{"two"});
}

// The cases build on each other in one folder, so their order matters. Everything up to the last
// slash or backslash is dropped, which makes the first three the same name. The number goes before
// the last extension: "a.b.tar" becomes "a.b (2).tar".
TEST_F(VaultTest, AttachmentNamesCountUpOnAClash) {
  const struct {
    std::string fileName, expected;
  } cases[] = {
      {"scan.pdf", "scan.pdf"},         {"C:\\Users\\me\\scan.pdf", "scan (2).pdf"},
      {"dir/scan.pdf", "scan (3).pdf"}, {"passport", "passport"},
      {"passport", "passport (2)"},     {"a.b.tar", "a.b.tar"},
      {"a.b.tar", "a.b (2).tar"},
  };
  for (const auto& c : cases) {
    // Each file holds its own expected name as content, so reading it back shows that the bytes
    // went to that file. The colon in the folder name becomes an underscore.
    EXPECT_EQ(call("SaveVaultAttachment", {"Guest", "Tax: 2025", c.fileName, bytesOf(c.expected)}),
              "profiles/Guest/vault/Tax_ 2025/" + c.expected);
    EXPECT_EQ(readFile(vaultDir() / "Tax_ 2025" / c.expected), c.expected);
  }
  // These leave no usable name once the folder part is cut off, for example "a/" leaves nothing. A
  // name of two dots gets a different error below.
  for (const char* bad : {"", ".", "a/", "C:\\dir\\"}) {
    EXPECT_EQ(callError("SaveVaultAttachment", Json::array({"Guest", "F", bad, bytesOf("x")})),
              "file name is required");
  }
  EXPECT_EQ(callError("SaveVaultAttachment", Json::array({"Guest", "F", "a/..", bytesOf("x")})),
            "invalid file name \"..\"");
  // The folder name goes through the folder-name rule, so it cannot climb out of the vault either.
  EXPECT_EQ(call("SaveVaultAttachment", {"Guest", "..", "x.pdf", bytesOf("x")}), "profiles/Guest/vault/folder/x.pdf");
  // The slash becomes an underscore and the dots at the end go, so "../.." turns into ".._". Two
  // dots alone leave nothing, hence "folder" above.
  EXPECT_EQ(call("SaveVaultAttachment", {"Guest", "../..", "x.pdf", bytesOf("x")}), "profiles/Guest/vault/.._/x.pdf");
}

// A name the file system cannot hold fails at once, and the message does not repeat it.
TEST_F(VaultTest, ANameTooLongForTheFileSystemFailsAtOnce) {
  // 1 << 20 is 1,048,576 bytes, large enough that a probing loop or a message repeating the name
  // would be felt.
  const std::string huge(1 << 20, 'n');
  const struct {
    std::string folderName, fileName, error;
  } cases[] = {
      {"F", huge, "save vault attachment: file name is too long (at most 255 bytes)"},
      {"F", std::string(300, 'n'), "save vault attachment: file name is too long (at most 255 bytes)"},
      {huge, "a.pdf", "folder name is too long (at most 255 bytes)"},
  };
  for (const auto& c : cases) {
    // On failure only the sizes are printed, because the names themselves would flood the output.
    EXPECT_EQ(callError("SaveVaultAttachment", Json::array({"Guest", c.folderName, c.fileName, bytesOf("x")})), c.error)
        << c.fileName.size() << " " << c.folderName.size();
  }
  // The limit itself is allowed: 255 bytes pass.
  const std::string longest(255, 'n');
  EXPECT_EQ(call("SaveVaultAttachment", {"Guest", "F", longest, bytesOf("x")}), "profiles/Guest/vault/F/" + longest);
}

// The last argument caps the candidates tried. With 2, "scan.pdf" and "scan (2).pdf" are both
// taken, so the search must throw and not go on to "scan (3).pdf".
TEST(VaultAttachmentName, ProbingStopsWithAClearErrorWhenEveryCandidateIsTaken) {
  TempDir dir;
  writeFile(dir / "scan.pdf", "1");
  writeFile(dir / "scan (2).pdf", "2");
  try {
    coffrely::vault::freeAttachmentFile(dir.path(), "scan.pdf", 2);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "no free file name for \"scan.pdf\" after 2 tries");
  }
}

TEST_F(VaultTest, ReadingAndDeletingAttachments) {
  std::string f = folder("F");
  std::string path = call("SaveVaultAttachment", {"Guest", "F", "a.pdf", bytesOf("AAA")});
  std::string other = call("SaveVaultAttachment", {"Guest", "F", "b.pdf", bytesOf("BBB")});
  Json d = doc(f, "T", {{"filePath", path}});
  EXPECT_EQ(call("ReadVaultAttachment", {path}), base64Of("AAA"));

  TempDir outside;
  writeFile(outside / "secret", "s");
  // This path really leads from the data folder to an existing file, so the refusal comes from the
  // path leaving the folder and not from a missing file.
  const std::string climbing = (outside / "secret").lexically_relative(dir.path()).string();
  EXPECT_EQ(callError("ReadVaultAttachment", Json::array({climbing})), "invalid attachment path");
  EXPECT_EQ(callError("DeleteVaultAttachment", Json::array({"Guest", d["id"], climbing})), "invalid attachment path");
  EXPECT_TRUE(fs::exists(outside / "secret"));

  // A path inside the data folder but outside the vault is left alone: no database goes.
  Json unchanged = call("DeleteVaultAttachment", {"Guest", d["id"], "profiles/Guest/db/vault.db"});
  EXPECT_EQ(unchanged, d);
  EXPECT_TRUE(fs::exists(dir / "profiles" / "Guest" / "db" / "vault.db"));

  // Another path (an old file after a replace) removes that file and keeps the document's.
  EXPECT_EQ(call("DeleteVaultAttachment", {"Guest", d["id"], other}), d);
  EXPECT_FALSE(fs::exists(dir / other));
  // Here the path is the document's own, so the file goes and `filePath` is cleared in the same
  // call.
  Json cleared = call("DeleteVaultAttachment", {"Guest", d["id"], path});
  EXPECT_EQ(cleared["filePath"], "");
  EXPECT_FALSE(fs::exists(dir / path));
  // Repeating the deletion is not an error, so a caller may try again after an interrupted one.
  EXPECT_EQ(call("DeleteVaultAttachment", {"Guest", d["id"], path})["filePath"], "");  // already gone is fine

  std::string again = call("SaveVaultAttachment", {"Guest", "F", "c.pdf", bytesOf("C")});
  Json withFile = doc(f, "U", {{"filePath", again}});
  // Deleting a document also deletes the file it refers to.
  call("DeleteVaultDoc", {"Guest", withFile["id"]});
  EXPECT_FALSE(fs::exists(dir / again));
}

// Stored paths contain the profile's name. A rename must therefore rewrite them as well as move
// the folder, or the attachment could no longer be found.
TEST_F(VaultTest, AttachmentsReadBackAfterTheProfileIsRenamed) {
  call("CreateProfile", {Json{{"name", "Ann"}}});
  std::string f = call("CreateVaultFolder", {"Ann", "Identity"})["id"];
  std::string path = call("SaveVaultAttachment", {"Ann", "Identity", "pan.png", bytesOf("PAN")});
  call("CreateVaultDoc", {"Ann", Json{{"folderId", f}, {"title", "PAN"}, {"filePath", path}}});
  call("RenameProfile", {"Ann", "Bea"});
  Json listed = call("ListVaultDocs", {"Bea"});
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["filePath"], "profiles/Bea/vault/Identity/pan.png");
  EXPECT_EQ(call("ReadVaultAttachment", {listed[0]["filePath"]}), base64Of("PAN"));
}
