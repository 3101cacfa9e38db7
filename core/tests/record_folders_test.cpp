// Records that own a folder (profiles, accounts, cards, income streams, vault folders) exist
// together with it, and every write, delete and export stays inside the data folder.
#include <unistd.h>

#include "byte_arrays.h"
#include "call_helpers.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

bool listsName(const Json& list, const std::string& name) {
  for (const auto& item : list) {
    if (item["name"] == name) return true;
  }
  return false;
}

}  // namespace

class RecordFoldersTest : public AppTest {};

// A name one byte over the file system's limit: the row would be stored, but no folder can carry it.
TEST_F(RecordFoldersTest, ACreateWhoseFolderCannotBeMadeLeavesNoRow) {
  const std::string name(256, 'x');
  const struct {
    std::string create;
    Json args;
    std::string list;
    Json listArgs;
    std::string error;
  } cases[] = {
      {"CreateProfile", Json::array({Json{{"name", name}}}), "ListProfiles", Json::array(),
       "create profile dirs: folder name is too long (at most 255 bytes)"},
      {"CreateBankAccount", Json::array({"Guest", Json{{"name", name}, {"bank", "B"}, {"type", "savings"}}}),
       "ListBankAccounts", Json::array({"Guest"}),
       "create bank account directory: folder name is too long (at most 255 bytes)"},
      {"CreateCreditCard",
       Json::array({"Guest", Json{{"name", name}, {"bank", "B"}, {"type", "visa"}, {"billingDay", 5}}}),
       "ListCreditCards", Json::array({"Guest"}),
       "create credit card directory: folder name is too long (at most 255 bytes)"},
      {"CreateIncomeStream",
       Json::array({Json{{"profileId", "Guest"}, {"name", name}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}}),
       "ListIncomeStreams", Json::array({"Guest"}),
       "create income stream directory: folder name is too long (at most 255 bytes)"},
      {"CreateVaultFolder", Json::array({"Guest", name}), "ListVaultFolders", Json::array({"Guest"}),
       "create vault folder directory: folder name is too long (at most 255 bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(callError(c.create, c.args), c.error) << c.create;
    EXPECT_FALSE(listsName(call(c.list, c.listArgs), name)) << c.create;
  }
  // The same name shortened to the limit is fine everywhere, folder included.
  const std::string longest(255, 'x');
  call("CreateProfile", {Json{{"name", longest}}});
  EXPECT_TRUE(fs::is_directory(dir / "profiles" / longest / "db"));
  call("CreateVaultFolder", {"Guest", longest});
  EXPECT_TRUE(fs::is_directory(dir / "profiles" / "Guest" / "vault" / longest));
}

// A vault folder whose row is refused (the name is taken) keeps the folder that was already there.
TEST_F(RecordFoldersTest, ARefusedVaultFolderKeepsAFolderThatWasThere) {
  call("CreateVaultFolder", {"Guest", "Identity"});
  writeFile(dir / "profiles" / "Guest" / "vault" / "Identity" / "pan.png", "PAN");
  EXPECT_EQ(callError("CreateVaultFolder", Json::array({"Guest", "Identity"})), "name already in use");
  EXPECT_EQ(readFile(dir / "profiles" / "Guest" / "vault" / "Identity" / "pan.png"), "PAN");
}

// A folder inside the data folder replaced by a link to a folder outside it: saving, storing,
// deleting and exporting must neither write there nor read from there.
TEST_F(RecordFoldersTest, APlantedLinkNeverCarriesWritesOutOfTheDataFolder) {
  TempDir outside;
  writeFile(outside / "keep.txt", "mine");
  const fs::path guest = dir / "profiles" / "Guest";
  Json fd = call("CreateInvestment", {"Guest", Json{{"category", "fixed_deposit"},
                                                    {"type", "invest"},
                                                    {"name", "FD"},
                                                    {"accountId", "a"},
                                                    {"investedAmount", 1},
                                                    {"currentValue", 1},
                                                    {"investmentDate", "2025-01-01"}}});
  call("CreateBankAccount", {"Guest", Json{{"name", "HDFC"}, {"bank", "HDFC"}, {"type", "savings"}}});
  call("CreateIncomeStream",
       {Json{{"profileId", "Guest"}, {"name", "Salary"}, {"sourceType", "cash"}, {"taxStatus", "taxed"}}});
  call("CreateProfile", {Json{{"name", "Eve"}}});
  const Json transaction{
      {"entityId", "HDFC"}, {"type", "debit"}, {"amount", 5}, {"date", "2025-01-02"}, {"receiver", "S"}};

  const struct {
    fs::path link;  // replaced by a link to `outside`
    std::string method;
    Json args;
  } cases[] = {
      {guest / "account" / "HDFC", "SaveAccountStatementAttachment",
       Json::array({"Guest", "HDFC", "2025-01-01", "2025-01-31", "s.pdf", bytesOf("x")})},
      {guest / "account" / "HDFC", "CreateAccountTransaction", Json::array({"Guest", "HDFC", transaction})},
      {guest / "income" / "Salary", "SaveIncomeAttachment",
       Json::array({"Guest", "Salary", "2025", "a.pdf", bytesOf("x")})},
      {guest / "income" / "Salary" / "2025", "SaveIncomeAttachment",
       Json::array({"Guest", "Salary", "2025", "a.pdf", bytesOf("x")})},
      {guest / "investment" / fd["id"].get<std::string>(), "SaveInvestmentAttachment",
       Json::array({"Guest", fd["id"], "p.pdf", bytesOf("x")})},
      {guest / "taxes" / "FY2025-26", "SaveTaxDocument", Json::array({"Guest", 2025, "form16", "f.pdf", bytesOf("x")})},
      {guest / "vault" / "F", "SaveVaultAttachment", Json::array({"Guest", "F", "v.pdf", bytesOf("x")})},
      {guest / "vault" / "F", "CreateVaultFolder", Json::array({"Guest", "F"})},
      {dir / "profiles" / "Eve", "CreateBankAccount",
       Json::array({"Eve", Json{{"name", "B"}, {"bank", "B"}, {"type", "savings"}}})},
      {dir / "profiles" / "Eve", "ExportProfileData", Json::array({"Eve"})},
      {guest / "taxes", "DeleteTaxYear", Json::array({"Guest", 2025})},
  };
  for (const auto& c : cases) {
    std::error_code ec;
    fs::remove_all(c.link, ec);
    fs::create_directories(c.link.parent_path());
    fs::create_directory_symlink(outside.path(), c.link);
    // The outside folder looks like the folder it replaces, so a delete would find something.
    fs::create_directories(outside / "FY2025-26");
    writeFile(outside / "FY2025-26" / "kept.pdf", "k");

    const std::string error = callError(c.method, c.args);
    EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << c.method << " via " << c.link << ": " << error;
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(outside.path())) {
      found.push_back(entry.path().lexically_relative(outside.path()).string());
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"FY2025-26", "FY2025-26/kept.pdf", "keep.txt"}))
        << c.method << " via " << c.link;
    fs::remove(c.link);
  }
}
