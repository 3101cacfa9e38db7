/*
 * Drives saving, listing and deleting of document formats through named calls and checks the
 * returned JSON and the exact error texts. The first test follows one format through its life, so
 * its steps depend on each other: the id from the first save is reused by the later saves and by
 * the delete. The second test runs a table of records, where an empty expected text means the save
 * goes through.
 */
#include "call_helpers.h"

using coffrely::Json;

namespace {

Json format(const std::string& name, const std::string& target, const std::string& spec = "{}",
            const std::string& id = "") {
  return Json{{"id", id}, {"name", name}, {"target", target}, {"spec", spec}};
}

}  // namespace

TEST_F(AppTest, FormatsSaveValidateAndKeepTheirKind) {
  Json saved = call("SaveDocFormat", {format("  HDFC  ", " account_statement ", R"({"a":1})")});
  EXPECT_EQ(saved["name"], "HDFC");
  EXPECT_EQ(saved["target"], "account_statement");
  EXPECT_EQ(saved["createdAt"], saved["updatedAt"]);
  EXPECT_TRUE(std::filesystem::exists(dir / "formats.db"));

  // The clash is found although "hdfc" differs in case from the stored "HDFC".
  EXPECT_EQ(callError("SaveDocFormat", Json::array({format("hdfc", "account_statement")})),
            "a format with that name already exists for this kind of document");
  EXPECT_EQ(callError("SaveDocFormat", Json::array({format("HDFC", "payslip", "{}", saved["id"])})),
            "a saved format can't change the kind of document it reads");

  Json updated = call("SaveDocFormat", {format("HDFC v2", "account_statement", "{}", saved["id"])});
  EXPECT_EQ(updated["id"], saved["id"]);
  EXPECT_EQ(updated["createdAt"], saved["createdAt"]);
  Json listed = call("ListDocFormats");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["name"], "HDFC v2");
  EXPECT_EQ(listed[0]["spec"], "{}");

  // An unknown id is not kept: the format is inserted under a new one.
  EXPECT_NE(call("SaveDocFormat", {format("Other", "payslip", "{}", "made-up")})["id"], "made-up");
  call("DeleteDocFormat", {saved["id"]});
  EXPECT_EQ(callError("DeleteDocFormat", Json::array({saved["id"]})), "format not found");
}

TEST_F(AppTest, FormatValidationMessages) {
  const std::string invalid = "the format's definition is not valid JSON";
  // The text before the filler takes 6 characters and the text after it 2, so 262136 + 8 = 262144,
  // exactly 256 KB. One more space is refused.
  std::string exact = "{\"k\":\"" + std::string(262144 - 8, 'x') + "\"}";
  ASSERT_EQ(exact.size(), 262144u);
  // For the kind of document, 1 + 40 = 41 characters pass and 1 + 41 = 42 fail, as do a capital
  // letter and a leading digit.
  const struct {
    Json record;
    std::string error;
  } cases[] = {
      {format(" ", "payslip"), "a name for the format is required"},
      {format("F", "Account_statement"), "unknown kind of document for the format"},
      {format("F", "a" + std::string(41, 'b')), "unknown kind of document for the format"},
      {format("F", "1abc"), "unknown kind of document for the format"},
      {format("F", "payslip", "null"), invalid},
      {format("F", "payslip", "[]"), invalid},
      {format("F", "payslip", "{"), invalid},
      {format("F", "payslip", exact + " "), invalid + ": it is larger than 256 KB"},
      {format("F", "payslip", exact), ""},
      {format("G", "a" + std::string(40, 'b')), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(callError("SaveDocFormat", Json::array({c.record})), c.error);
}
