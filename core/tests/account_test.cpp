/*
 * Drives bank accounts and credit cards through calls by method name, then compares the replies,
 * the error texts and the folders on disk. Each account or card owns a folder named after it under
 * the profile's account folder, so a create, rename or delete has to show in both the listing and
 * the file tree. Both kinds put their folders side by side in that one place, which is why a name
 * taken by one kind is refused for the other.
 */
#include "call_helpers.h"

using coffrely::Json;
namespace fs = std::filesystem;

namespace {

Json bank(const std::string& name, const std::string& type = "savings") {
  return Json{{"name", name}, {"bank", "HDFC"}, {"type", type}};
}
// The defaults pass validation, so a test overrides just the value it is about.
Json card(const std::string& name, int billingDay = 5, int paymentDays = 20) {
  return Json{
      {"name", name}, {"bank", "SBI"}, {"type", "visa"}, {"billingDay", billingDay}, {"paymentDays", paymentDays}};
}

}  // namespace

class AccountTest : public AppTest {
 protected:
  fs::path accountDir() { return dir / "profiles" / "Guest" / "account"; }
};

TEST_F(AccountTest, CreateListAndReadBack) {
  Json a = call("CreateBankAccount", {"Guest", Json{{"id", "ignored"},
                                                    {"name", "HDFC Savings"},
                                                    {"bank", "HDFC"},
                                                    {"type", "savings"},
                                                    {"ifscCode", "HDFC0000123"}}});
  // The id sent with a create is dropped and a new one assigned, so later calls must use the id
  // from the reply.
  EXPECT_NE(a["id"], "ignored");
  EXPECT_EQ(a["ifscCode"], "HDFC0000123");
  EXPECT_EQ(a["accountNumber"], "");
  EXPECT_TRUE(fs::is_directory(accountDir() / "HDFC Savings"));

  Json c = call("CreateCreditCard", {"Guest", card("Regalia")});
  EXPECT_EQ(c["limit"], 0.0);  // 0 is stored as NULL and reads back as 0
  Json listed = call("ListCreditCards", {"Guest"});
  ASSERT_EQ(listed.size(), 1u);
  // Comparing whole records catches a field that the create reply shows but storage loses.
  EXPECT_EQ(listed[0], c);
  EXPECT_EQ(call("ListBankAccounts", {"Guest"}), Json::array({a}));
}

TEST_F(AccountTest, ValidationMessagesInOrder) {
  // The first record breaks the name, bank and type rules at once and must report the name; the
  // second has a good name and reports the bank.
  const struct {
    std::string method;
    Json record;
    std::string error;
  } cases[] = {
      {"CreateBankAccount", Json{{"name", " "}, {"bank", ""}, {"type", "x"}}, "bank account name is required"},
      {"CreateBankAccount", Json{{"name", "A"}, {"bank", " "}}, "bank account bank is required"},
      {"CreateBankAccount", bank("A", "Savings"), "invalid account type \"Savings\""},
      {"CreateCreditCard", Json{{"name", ""}}, "credit card name is required"},
      {"CreateCreditCard", Json{{"name", "C"}}, "credit card bank is required"},
      {"CreateCreditCard", Json{{"name", "C"}, {"bank", "SBI"}, {"type", "Visa"}}, "invalid card type \"Visa\""},
      {"CreateCreditCard", card("C", 0), "invalid billing day 0, must be 1-31"},
      {"CreateCreditCard", card("C", 32), "invalid billing day 32, must be 1-31"},
      {"CreateCreditCard", card("C", 5, -1), "payment days can't be negative"},
  };
  for (const auto& c : cases) EXPECT_EQ(callError(c.method, Json::array({"Guest", c.record})), c.error) << c.record;
  // Day 31 and 0 payment days are the accepted edges next to the refused 32 and -1; an empty error
  // text means the call succeeded.
  EXPECT_EQ(callError("CreateCreditCard", Json::array({"Guest", card("C", 31, 0)})), "");
  EXPECT_EQ(callError("ListBankAccounts", Json::array({"Nobody"})), "profile not found");
  // Asking for an unknown profile must not create its folder as a side effect.
  EXPECT_FALSE(fs::exists(dir / "profiles" / "Nobody"));
}

TEST_F(AccountTest, EntityFolderNamesStayDistinctAcrossKinds) {
  call("CreateBankAccount", {"Guest", bank("hdfc")});
  call("CreateCreditCard", {"Guest", card("a_b")});
  const std::string taken = "name already used by another account or credit card";
  // Differs from the bank account "hdfc" by letter case alone, which still counts as the same
  // name.
  EXPECT_EQ(callError("CreateCreditCard", Json::array({"Guest", card("HDFC")})), taken);
  // The slash can't stand in a folder name; "a/b" has to clash with the card "a_b" because both
  // lead to the same folder.
  EXPECT_EQ(callError("CreateBankAccount", Json::array({"Guest", bank("a/b")})), taken);
  EXPECT_EQ(callError("CreateBankAccount", Json::array({"Guest", bank("hdfc")})), taken);
  Json other = call("CreateBankAccount", {"Guest", bank("ICICI")});
  other["name"] = "A_B";
  // Updates go through the same check as creates: "A_B" meets the card "a_b" once case is ignored.
  EXPECT_EQ(callError("UpdateBankAccount", Json::array({"Guest", other})), taken);
}

TEST_F(AccountTest, RenameMovesTheFolderAndUpdateWithoutRenameLeavesIt) {
  Json a = call("CreateBankAccount", {"Guest", bank("hdfc")});
  // This file marks the folder, so the test can tell a moved folder from a new empty one.
  writeFile(accountDir() / "hdfc" / "statement.pdf", "pdf");

  a["branchName"] = "Pune";
  EXPECT_EQ(call("UpdateBankAccount", {"Guest", a})["branchName"], "Pune");
  EXPECT_TRUE(fs::exists(accountDir() / "hdfc" / "statement.pdf"));

  a["name"] = "  HDFC  ";  // another letter case of its own name, with spaces to trim
  // The record's own old name must not count as taken, or a change of letter case would be
  // refused.
  EXPECT_EQ(call("UpdateBankAccount", {"Guest", a})["name"], "HDFC");
  // Asked of the listing, not by name: where names ignore case, "hdfc" would still be found.
  std::vector<std::string> folders;
  for (const auto& entry : fs::directory_iterator(accountDir())) {
    if (entry.is_directory()) folders.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(folders, std::vector<std::string>{"HDFC"});
  EXPECT_EQ(readFile(accountDir() / "HDFC" / "statement.pdf"), "pdf");
}

TEST_F(AccountTest, FailedFolderMovePutsTheOldNameBack) {
  Json c = call("CreateCreditCard", {"Guest", card("Old")});
  // A plain file already holding the target name makes the folder move fail after the name itself
  // has passed the checks.
  writeFile(accountDir() / "New", "a file in the way");
  c["name"] = "New";
  std::string error = callError("UpdateCreditCard", Json::array({"Guest", c}));
  // Position 0 makes this a prefix test; the rest of the message, the reason for the failure, is
  // left open.
  EXPECT_EQ(error.rfind("rename credit card directory: ", 0), 0u) << error;
  EXPECT_EQ(call("ListCreditCards", {"Guest"})[0]["name"], "Old");
  EXPECT_TRUE(fs::is_directory(accountDir() / "Old"));
}

TEST_F(AccountTest, RenameKeepsTheNewNameWhenLaterValidationFails) {
  Json c = call("CreateCreditCard", {"Guest", card("Old")});
  c["name"] = "New";
  c["billingDay"] = 40;
  // The rename takes effect before billing day 40 is refused, so the call reports an error while
  // the listing and the folder both already say "New". The two must agree even then.
  EXPECT_EQ(callError("UpdateCreditCard", Json::array({"Guest", c})), "invalid billing day 40, must be 1-31");
  EXPECT_EQ(call("ListCreditCards", {"Guest"})[0]["name"], "New");
  EXPECT_TRUE(fs::is_directory(accountDir() / "New"));
}

TEST_F(AccountTest, DeleteRemovesTheEntityFolderWithItsData) {
  Json a = call("CreateBankAccount", {"Guest", bank("HDFC")});
  // Puts a statements.db inside the folder, so the delete below has to remove a folder that is not
  // empty.
  call("CreateAccountStatement", {"Guest", "HDFC", Json{{"entityId", a["id"]}, {"startMonthYear", "01/24"}}});
  EXPECT_TRUE(fs::exists(accountDir() / "HDFC" / "statements.db"));
  call("DeleteBankAccount", {"Guest", a["id"]});
  EXPECT_FALSE(fs::exists(accountDir() / "HDFC"));
  EXPECT_EQ(call("ListBankAccounts", {"Guest"}), Json::array());
  EXPECT_EQ(callError("DeleteBankAccount", Json::array({"Guest", a["id"]})), "bank account not found");
  // The record from card() carries no id, so there is no card for the update to match.
  EXPECT_EQ(callError("UpdateCreditCard", Json::array({"Guest", card("X")})), "credit card not found");
}
