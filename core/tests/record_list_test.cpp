/*
 * Checks how lists of records are read from JSON and how single records are written back to text.
 * The reading tests feed faulty lists to readRecordList and to the argument decoder, and compare
 * the message, which must name the faulty element. The writing test builds random records and
 * requires appendJson to produce the same characters as dumpJson on the converted document.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "account/transaction_record.h"
#include "app/binder.h"
#include "base/json.h"
#include "expense/records.h"

using namespace coffrely;

namespace {

// Only Error is turned into text; another exception type escapes and fails the test. The "no
// error" result makes a fault that went unreported show up as a plain mismatch.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace

TEST(RecordList, AFaultNamesTheElementByItsPosition) {
  const std::string middleIsText = R"([{"amount":1},{"amount":"9"},{"amount":2}])";
  // `position` sets the word and the number of the first element: the fault sits at index 1, which
  // reads "item 1" with kItemIndex and "row 2" with {"row", 1}. The third case shows that empty
  // objects pass and that reading stops at the first fault, the 5 at index 2. When the value is no
  // list at all, no position is named.
  const struct {
    std::string json;
    ListPosition position;
    std::string error;
  } cases[] = {
      {middleIsText, kItemIndex, "item 1: amount: expected a number, got text"},
      {middleIsText, {"row", 1}, "row 2: amount: expected a number, got text"},
      {R"([{}, {}, 5, {"amount":"x"}])", kItemIndex, "item 2: expected an object, got a number"},
      {R"("x")", {"row", 1}, "expected a list, got text"},
      {R"({"amount":1})", kItemIndex, "expected a list, got an object"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorOf([&] { readRecordList<expense::Expense>(Json::parse(c.json), c.position); }), c.error) << c.json;
  }
}

TEST(RecordList, ReadsEveryElementInOrderAndNullAsEmpty) {
  auto list = readRecordList<expense::Expense>(Json::parse(R"([{"description":"a"},{"description":"b","amount":3}])"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].description, "a");
  EXPECT_EQ(list[1].description, "b");
  EXPECT_EQ(list[1].amount, 3);
  EXPECT_TRUE(readRecordList<expense::Expense>(Json(nullptr)).empty());
  EXPECT_EQ(readTextList(Json::parse(R"(["a","b"])")), (std::vector<std::string>{"a", "b"}));
}

// The decoder used for bound call arguments must give the same positions, for two record types and
// for plain text lists.
TEST(RecordList, BoundListArgumentsNameTheItemInTheMiddle) {
  const struct {
    std::function<void()> decode;
    std::string error;
  } cases[] = {
      {[] { binding::decodeArgument<std::vector<expense::Expense>>(R"([{"amount":1},{"amount":"9"},{}])"); },
       "item 1: amount: expected a number, got text"},
      {[] { binding::decodeArgument<std::vector<account::Transaction>>(R"([{"type":"debit"},{"type":true},{}])"); },
       "item 1: type: expected text, got true/false"},
      {[] { binding::decodeArgument<std::vector<account::Transaction>>(R"({"type":"debit"})"); },
       "expected a list, got an object"},
      {[] { binding::decodeArgument<std::vector<std::string>>(R"(["a",2,"c"])"); },
       "item 1: expected text, got a number"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.decode), c.error);
}

// Records written straight to text read exactly as their documents' dumps, on texts and numbers
// chosen to reach every escape and number form.
TEST(RecordText, EqualsTheDocumentsDump) {
  // The string holding a NUL is built with its length, 8, as it would otherwise end at "nul".
  const std::vector<std::string> texts = {"",
                                          "Swiggy",
                                          "quote \" and back\\slash",
                                          "tab\there\nnew line\r\f\b",
                                          std::string("nul\0byte", 8),
                                          "\x01\x1f\x7f",
                                          "₹ 1,50,000 café",
                                          "bad \xC3 utf-8 \xFF\xFE",
                                          "emoji 😀",
                                          "</script>"};
  const std::vector<double> numbers = {
      0, 1, 1.5, 0.1, 1e-7, 123456789.12, 1e21, 1e300, 2.5e-308, -0.0, 12.345678901234567, std::nan(""), INFINITY};
  // The fixed seed repeats the same picks on every run, so the round number in a failure is enough
  // to reproduce it.
  std::mt19937 random(20261218);
  auto pick = [&](const auto& list) { return list[random() % list.size()]; };
  for (int round = 0; round < 500; ++round) {
    coffrely::account::Transaction t;
    t.id = pick(texts);
    t.entityId = pick(texts);
    t.type = pick(texts);
    t.amount = pick(numbers);
    t.date = pick(texts);
    t.receiver = pick(texts);
    t.description = pick(texts);
    t.category = pick(texts);
    std::string direct;
    // Text is appended to what `direct` already holds, which is why it is cleared before the
    // expense is written.
    appendJson(direct, t);
    ASSERT_EQ(direct, coffrely::dumpJson(coffrely::Json(t))) << "round " << round;

    coffrely::expense::Expense e;
    e.id = pick(texts);
    e.description = pick(texts);
    e.amount = pick(numbers);
    e.recurring = round % 2 == 0;
    // Rounds cycle through zero, one and two groups, covering the empty list, a single element and
    // the separator between two.
    for (int g = 0; g < round % 3; ++g) {
      e.groupIds.push_back(pick(texts));
      e.groups.push_back(pick(texts));
    }
    direct.clear();
    appendJson(direct, e);
    ASSERT_EQ(direct, coffrely::dumpJson(coffrely::Json(e))) << "round " << round;
  }
}
