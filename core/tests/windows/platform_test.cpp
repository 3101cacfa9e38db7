// What only Windows does to names, paths and saved passwords, checked on the disk as Windows
// itself lists it (wide names), not through the narrow paths the other tests use.
#include <windows.h>

#include <algorithm>
#include <fstream>

#include "base/file_path.h"
#include "base/windows_text.h"
#include "call_helpers.h"
#include "paths/data_dir.h"
#include "paths/files.h"
#include "secrets/sealer.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

// The unsigned loop variable keeps UTF-8 bytes above 127 from turning into negative numbers.
Json bytesOf(const std::string& text) {
  Json out = Json::array();
  for (unsigned char c : text) out.push_back(c);
  return out;
}

// The names in a folder as the system lists them, turned into UTF-8.
std::vector<std::string> listed(const fs::path& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  // The search yields names as stored, with their real spelling; opening a file by name would not
  // reveal a difference in case. A folder that is missing gives an empty list.
  HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(coffrely::utf8FromWide(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The order of a search depends on the file system, so the names are sorted before tests compare
  // them.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

class WindowsNamesTest : public AppTest {};

// Each name holds characters outside ASCII. If UTF-8 were taken for the system code page on the
// way to disk, the listing would show garbled names, even though narrow reads and writes might
// still agree with each other.
TEST_F(WindowsNamesTest, NonAsciiNamesReachTheDiskAsWritten) {
  call("CreateProfile", {Json{{"name", "Identité ₹"}}});
  const std::string path = call("SaveVaultAttachment", {"Identité ₹", "Pièces ₹", "carte ₹.png", bytesOf("png")});
  EXPECT_EQ(path, "profiles/Identité ₹/vault/Pièces ₹/carte ₹.png");
  EXPECT_EQ(listed(dir.path() / "profiles"), (std::vector<std::string>{"Guest", "Identité ₹"}));
  // The folder is given in wide escapes, so finding it does not depend on any narrow conversion.
  EXPECT_EQ(listed(dir.path() / L"profiles" / L"Identit\u00e9 \u20b9" / L"vault" / L"Pi\u00e8ces \u20b9"),
            std::vector<std::string>{"carte ₹.png"});
  EXPECT_EQ(call("ReadVaultAttachment", {path}), "cG5n");
}

// Windows paths use backslashes by default, while stored paths are relative and use "/". Four
// kinds of attachment are saved because each call returns its own path.
TEST_F(WindowsNamesTest, StoredPathsUseForwardSlashes) {
  call("CreateBankAccount", {"Guest", Json{{"name", "HDFC"}, {"bank", "HDFC"}, {"type", "savings"}}});
  const std::vector<std::string> saved = {
      call("SaveAccountStatementAttachment", {"Guest", "HDFC", "04/25", "05/25", "s.pdf", bytesOf("pdf")}),
      call("SaveIncomeAttachment", {"Guest", "Salary", "2025", "slip.pdf", bytesOf("slip")}),
      call("SaveVaultAttachment", {"Guest", "Tax", "pan.png", bytesOf("pan")}),
      call("SaveTaxDocument", {"Guest", 2025, "form16", "f.pdf", bytesOf("f")})["filePath"],
  };
  for (const auto& path : saved) {
    EXPECT_EQ(path.find('\\'), std::string::npos) << path;
    // `rfind` from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(path.rfind("profiles/Guest/", 0), 0u) << path;
  }
}

// Windows treats device names as reserved in any case, and also with an extension, as in
// "nul.txt". It also drops a dot at the end, so "a.pdf." would be stored under another name than
// the one recorded.
TEST_F(WindowsNamesTest, NamesWindowsReservesAreRefused) {
  const struct {
    std::string method;
    Json args;
    std::string error;
  } cases[] = {
      {"SaveVaultAttachment",
       {"Guest", "Tax", "nul.txt", bytesOf("x")},
       "file name \"nul.txt\" is reserved by Windows"},
      {"SaveVaultAttachment", {"Guest", "Tax", "COM1", bytesOf("x")}, "file name \"COM1\" is reserved by Windows"},
      {"SaveVaultAttachment",
       {"Guest", "Tax", "a.pdf.", bytesOf("x")},
       "file name \"a.pdf.\" cannot end with a dot or a space on Windows"},
      {"SaveVaultAttachment", {"Guest", "CON", "a.pdf", bytesOf("x")}, "folder name \"CON\" is reserved by Windows"},
      {"SaveIncomeAttachment",
       {"Guest", "Aux", "2025", "a.pdf", bytesOf("x")},
       "folder name \"Aux\" is reserved by Windows"},
  };
  for (const auto& c : cases) {
    const std::string error = callError(c.method, c.args);
    // The text is searched for inside the message, so a call may put its own prefix before it.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.args << ": " << error;
  }
  // Nothing was made (file names are checked before their folder is made), and the word
  // inside a longer name is fine.
  EXPECT_EQ(listed(dir.path() / "profiles" / "Guest" / "vault"), std::vector<std::string>{});
  const auto income = listed(dir.path() / "profiles" / "Guest" / "income");
  // Only "Aux" is looked for here, so other entries in the income folder do not matter.
  EXPECT_EQ(std::find(income.begin(), income.end(), "Aux"), income.end());
  // "Console" and "con-tract.pdf" start with a reserved word but are not one; the empty error
  // means the save succeeded.
  EXPECT_EQ(callError("SaveVaultAttachment", Json::array({"Guest", "Console", "con-tract.pdf", bytesOf("x")})), "");
  EXPECT_EQ(listed(dir.path() / "profiles" / "Guest" / "vault" / "Console"), std::vector<std::string>{"con-tract.pdf"});
}

// With case ignored, the old and new names mean the same folder, so a check for "already exists"
// would find the folder itself. The rename must still go through and change the spelling, also for
// é to É.
TEST_F(WindowsNamesTest, ACaseOnlyRenameChangesTheSpellingOnDisk) {
  Json card = call(
      "CreateCreditCard",
      {"Guest", Json{{"name", "visa é"}, {"bank", "SBI"}, {"type", "visa"}, {"billingDay", 5}, {"paymentDays", 20}}});
  call("SaveAccountStatementAttachment", {"Guest", "visa é", "04/25", "05/25", "s.pdf", bytesOf("pdf")});
  card["name"] = "VISA É";
  call("UpdateCreditCard", {"Guest", card});
  const auto names = listed(dir.path() / "profiles" / "Guest" / "account");
  EXPECT_NE(std::find(names.begin(), names.end(), "VISA É"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "visa é"), names.end());
  // The attachment saved before the rename is still in the folder afterwards.
  EXPECT_EQ(listed(dir.path() / L"profiles" / L"Guest" / L"account" / L"VISA \u00c9").size(), 1u);
}

TEST(WindowsDataDir, TheConfigurationFolderIsTheRoamingApplicationData) {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  ASSERT_NE(appData, nullptr);
  // Both sides are folded because the variable and the system may spell the same folder in
  // different case.
  EXPECT_EQ(coffrely::paths::foldedForCompare(coffrely::paths::userConfigDir()),
            coffrely::paths::foldedForCompare(fs::path(appData)));
  // This ties the test to the program's file name, so renaming the test executable means changing
  // it here too.
  EXPECT_EQ(coffrely::paths::executableFile().filename(), "core_tests.exe");
}

TEST(WindowsDataDir, FoldersAreComparedIgnoringCase) {
  using coffrely::paths::foldedForCompare;
  EXPECT_EQ(foldedForCompare(L"C:\\Users\\A\\AppData\\Roaming\\Coffrely"),
            foldedForCompare(L"c:\\users\\a\\appdata\\roaming\\COFFRELY"));
  // Folding covers letters outside ASCII; lower-casing only A to Z would leave these two
  // different.
  EXPECT_EQ(foldedForCompare(L"\u00c9PARGNE"), foldedForCompare(L"\u00e9pargne"));
  // A shared beginning is not enough: a folder whose name merely starts the same must stay
  // distinct.
  EXPECT_NE(foldedForCompare(L"Coffrely"), foldedForCompare(L"Coffrely-keys"));
}

// "Émile" and "émile" would land in one folder when case is ignored, so the second profile would
// share the first one's data.
TEST_F(WindowsNamesTest, ProfileNamesThatShareAFolderIgnoringCaseAreRefused) {
  call("CreateProfile", {Json{{"name", "Émile"}}});
  EXPECT_EQ(callError("CreateProfile", Json::array({Json{{"name", "émile"}}})), "profile name already in use");
  // Its own name in another case is a rename, and the folder's spelling follows.
  EXPECT_EQ(call("RenameProfile", {"Émile", "ÉMILE"})["name"], "ÉMILE");
  // The names are compared exactly in the listing, since looking up either spelling by path would
  // find the same folder.
  const auto names = listed(dir.path() / "profiles");
  EXPECT_NE(std::find(names.begin(), names.end(), "ÉMILE"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "Émile"), names.end());
}
