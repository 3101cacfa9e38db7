/*
 * Checks how transactions are told apart and what the account transaction calls do with them. The
 * first tests call the key function directly; the others go through the named calls on one profile
 * and account, using `row` to build input and `TransactionTest` to send it. Bulk import gets the
 * closest look: repeated rows are counted against stored ones, a bad row stops the whole batch,
 * and category rules apply to debits. Results are read back with the list call, so the tests see
 * what was stored and not just what was returned.
 */
#include <string>

#include "account/transaction_key.h"
#include "call_helpers.h"

using coffrely::Json;
using coffrely::account::transactionDuplicateKey;
using namespace std::string_literals;

namespace {

// Builds a valid row without an id. Entity and receiver are fixed, so rows differ only in what a
// test passes.
Json row(const std::string& date, double amount, const std::string& description, const std::string& type = "debit",
         const std::string& category = "") {
  return Json{{"entityId", "acc-1"}, {"type", type},       {"amount", amount},
              {"date", date},        {"receiver", "Shop"}, {"description", description},
              {"category", category}};
}

std::vector<std::string> descriptions(const Json& list) {
  std::vector<std::string> out;
  for (const auto& t : list) out.push_back(t["description"]);
  return out;
}

}  // namespace

// The product is rounded as the double holds it. 0.125 * 100 is exactly 12.5 and goes to 13, while
// 1.005 * 100 lands just below 100.5 and goes to 100. Changing the arithmetic could give stored
// and imported rows different keys.
TEST(TransactionKey, AmountIsRoundedFromTheDoubleProductHalfAwayFromZero) {
  const struct {
    double amount;
    std::string hundredths;
  } cases[] = {
      {0.125, "13"}, {10.01, "1001"}, {10.004, "1000"}, {1.005, "100"}, {100.5, "10050"}, {-0.125, "-13"}, {3, "300"},
  };
  for (const auto& c : cases) {
    // The `s` suffix keeps the zero bytes that separate the fields; a plain literal would end at
    // the first one.
    EXPECT_EQ(transactionDuplicateKey("2024-01-05", "x", c.amount), "2024-01-05\0"s + c.hundredths + "\0x"s)
        << c.amount;
  }
}

TEST(TransactionKey, DateIsTrimmedAndDescriptionCollapsedAndLowerCased) {
  // The literal is split after each `\0` on purpose: written together, `\010050` would be read as
  // the octal escape `\010` followed by `050`.
  const std::string expected =
      "2024-01-05\0"s
      "10050\0"s
      "upi payment to émile"s;
  // The non-breaking space and the newline count as spacing, and lower-casing reaches beyond
  // ASCII, turning É into é.
  EXPECT_EQ(transactionDuplicateKey(" 2024-01-05\t", "  UPI  Payment\u00a0to\n\u00c9MILE ", 100.50), expected);
  EXPECT_EQ(transactionDuplicateKey("2024-01-05", "upi payment to émile", 100.5), expected);
  // Case and spacing inside the date are not forgiven, nor is the receiver part of the key.
  EXPECT_NE(transactionDuplicateKey("2024-01-5", "x", 1), transactionDuplicateKey("2024-01-05", "x", 1));
  // The key function does not validate: "d" passes as a date, and an empty description still
  // leaves its separator at the end.
  EXPECT_EQ(transactionDuplicateKey("d", "", 1),
            "d\0"s
            "100\0"s);
}

class TransactionTest : public AppTest {
 protected:
  Json list() { return call("ListAccountTransactions", {"Guest", "HDFC"}); }
  Json bulk(const Json& rows) { return call("BulkCreateAccountTransactions", {"Guest", "HDFC", rows}); }
  std::string bulkError(const Json& rows) {
    return callError("BulkCreateAccountTransactions", Json::array({"Guest", "HDFC", rows}));
  }
};

// Newest date comes first, and within one date the row created last. The empty description is from
// February, then "second" precedes "first" on 31 January.
TEST_F(TransactionTest, CreateUpdateDeleteAndListOrder) {
  Json a = call("CreateAccountTransaction", {"Guest", "HDFC", row("2024-01-31", 5, "first")});
  Json b = call("CreateAccountTransaction", {"Guest", "HDFC", row("2024-02-01", 6, "")});
  Json c = call("CreateAccountTransaction", {"Guest", "HDFC", row("2024-01-31", 7, "second")});
  EXPECT_EQ(a["id"].get<std::string>().size(), 36u);
  EXPECT_EQ(b["description"], "");
  EXPECT_TRUE(std::filesystem::exists(dir / "profiles" / "Guest" / "account" / "HDFC" / "transactions.db"));
  EXPECT_EQ(descriptions(list()), (std::vector<std::string>{"", "second", "first"}));

  c["category"] = "dining";
  c["amount"] = 7.5;
  EXPECT_EQ(call("UpdateAccountTransaction", {"Guest", "HDFC", c}), c);
  // An update keeps the row's place: `c` is still second after its amount and category changed.
  EXPECT_EQ(list()[1], c);

  Json missing = c;
  missing["id"] = "nope";
  EXPECT_EQ(callError("UpdateAccountTransaction", Json::array({"Guest", "HDFC", missing})), "transaction not found");
  missing["id"] = "";
  EXPECT_EQ(callError("UpdateAccountTransaction", Json::array({"Guest", "HDFC", missing})),
            "transaction id is required");
  call("DeleteAccountTransaction", {"Guest", "HDFC", a["id"]});
  EXPECT_EQ(callError("DeleteAccountTransaction", Json::array({"Guest", "HDFC", a["id"]})), "transaction not found");
  EXPECT_EQ(list().size(), 2u);
}

// Several patches break two fields at once, so the expected message shows which check runs first:
// entity id, type, amount, date, then receiver.
TEST_F(TransactionTest, ValidationFirstFailureWins) {
  const struct {
    Json patch;
    std::string error;
  } cases[] = {
      {Json{{"entityId", " "}, {"type", "x"}}, "transaction entity id is required"},
      {Json{{"type", "Debit"}, {"amount", 0}}, "invalid transaction type \"Debit\""},
      {Json{{"amount", -1}, {"date", ""}}, "transaction amount must be greater than zero"},
      // Sums of such amounts overflow the dashboard's figures.
      {Json{{"amount", 1e308}, {"date", "abc"}}, "transaction amount must be at most 1000000000000"},
      {Json{{"amount", 1000000000000.01}}, "transaction amount must be at most 1000000000000"},
      {Json{{"date", " "}, {"receiver", ""}}, "transaction date is required"},
      {Json{{"date", "abc"}, {"receiver", ""}}, "date \"abc\" must be a valid YYYY-MM-DD date"},
      {Json{{"date", "2024-13-45"}}, "date \"2024-13-45\" must be a valid YYYY-MM-DD date"},
      {Json{{"date", "2023-02-29"}}, "date \"2023-02-29\" must be a valid YYYY-MM-DD date"},
      {Json{{"date", "2024-1-05"}}, "date \"2024-1-05\" must be a valid YYYY-MM-DD date"},
      {Json{{"receiver", "\t"}}, "transaction receiver is required"},
  };
  for (const auto& c : cases) {
    Json t = row("2024-01-01", 1, "x");
    // `update` overwrites only the fields in the patch; the rest of the row stays valid, so no
    // other field can cause the error.
    t.update(c.patch);
    EXPECT_EQ(callError("CreateAccountTransaction", Json::array({"Guest", "HDFC", t})), c.error) << c.patch;
  }
  EXPECT_TRUE(list().empty());
}

TEST_F(TransactionTest, ReimportSkipsEveryRowAndKeepsTheBatchWhole) {
  const Json rows = Json::array({row("2024-01-05", 100.5, "UPI  Payment"), row("2024-01-06", 20, "Tea"),
                                 row("2024-01-06", 30, "Lunch", "credit")});
  Json first = bulk(rows);
  ASSERT_EQ(first["created"].size(), 3u);
  EXPECT_EQ(first["skipped"], 0);
  EXPECT_NE(first["created"][0]["id"], "");

  Json second = bulk(rows);
  // With nothing new, `created` is an empty array and not null.
  EXPECT_EQ(second["created"], Json::array());
  EXPECT_EQ(second["skipped"], 3);

  // Spacing, case and a leading space on the date do not make a row new.
  Json third = bulk(Json::array({row(" 2024-01-05", 100.50, "upi payment")}));
  EXPECT_EQ(third["skipped"], 1);
  EXPECT_EQ(third["created"], Json::array());
  // The same date and amount with another description is a different payment.
  EXPECT_EQ(bulk(Json::array({row("2024-01-05", 100.5, "UPI Payment 2")}))["created"].size(), 1u);
  // Three rows from the first import plus the one with a new description; the skipped ones added
  // nothing.
  EXPECT_EQ(list().size(), 4u);

  Json empty = bulk(Json::array());
  EXPECT_EQ(empty, (Json{{"created", Json::array()}, {"skipped", 0}}));
}

// Rows are matched by count and not just by presence. For each key, the import adds as many rows
// as it holds beyond those already stored, so a genuine repeated payment survives while a second
// import of the same statement adds nothing.
TEST_F(TransactionTest, DuplicatesAreAMultisetDifference) {
  // "Coffee" and "coffee" share a key, yet both are stored because none was there before. Sent
  // again, two stored rows cancel two sent ones.
  const Json twice = Json::array({row("2024-03-01", 10, "Coffee"), row("2024-03-01", 10, "coffee")});
  EXPECT_EQ(bulk(twice)["created"].size(), 2u);  // one statement listing a payment twice
  EXPECT_EQ(bulk(twice)["skipped"], 2);

  const Json once = Json::array({row("2024-03-02", 10, "Tea")});
  bulk(once);
  // One Tea is stored and two are sent, so one is skipped and one created. The total is then 2
  // coffees + 2 teas = 4.
  Json r = bulk(Json::array({row("2024-03-02", 10, "Tea"), row("2024-03-02", 10, "Tea")}));
  EXPECT_EQ(r["skipped"], 1);
  ASSERT_EQ(r["created"].size(), 1u);
  EXPECT_EQ(list().size(), 4u);
}

// The bad row is last, so a batch written row by row would leave the first two behind.
TEST_F(TransactionTest, AFailingRowWritesNothing) {
  const Json rows = Json::array({row("2024-01-01", 1, "a"), row("2024-01-02", 2, "b"), row("2024-01-03", 0, "c")});
  EXPECT_EQ(bulkError(rows), "row 3: transaction amount must be greater than zero");
  EXPECT_TRUE(list().empty());
  // A value of the wrong type is refused while the arguments are read, before row validation. That
  // message counts items from 0, so the second row is item 1, while validation messages count rows
  // from 1.
  EXPECT_EQ(bulkError(Json::array({row("2024-01-01", 1, "a"), Json{{"amount", "1"}}})),
            "BulkCreateAccountTransactions: argument 3 (transactions): item 1: amount: expected a number, got text");
}

TEST_F(TransactionTest, ImportedDebitsTakeTheRulesCategory) {
  const Json bare = Json::array({row("2024-04-01", 5, "Swiggy order", "debit", "misc")});
  EXPECT_EQ(bulk(bare)["created"][0]["category"], "misc");  // no rules: the category sent

  // The matching text is in lower case and the rows use capitals, so rules match without regard to
  // case.
  call("CreateMapRule", {"Guest", Json{{"contains", {"swiggy"}}, {"category", "dining"}, {"enabled", true}}});
  call("CreateMapRule", {"Guest", Json{{"contains", {"uber"}}, {"category", "transport"}, {"enabled", false}}});
  // The first row shows that an enabled rule replaces even a category that was sent, and that the
  // date is stored trimmed.
  Json r = bulk(Json::array({row(" 2024-04-02", 6, "SWIGGY", "debit", "shopping"),
                             row("2024-04-02", 7, "Swiggy refund", "credit", "shopping"),
                             row("2024-04-02", 8, "Uber ride", "debit", "health")}));
  ASSERT_EQ(r["created"].size(), 3u);
  EXPECT_EQ(r["created"][0]["category"], "dining");
  EXPECT_EQ(r["created"][0]["date"], "2024-04-02");
  EXPECT_EQ(r["created"][1]["category"], "shopping");  // credits keep theirs
  EXPECT_EQ(r["created"][2]["category"], "health");    // the matching rule is disabled
}
