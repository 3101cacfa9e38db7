#include <gtest/gtest.h>

#include <functional>

#include "account/transaction_record.h"
#include "app/binder.h"
#include "base/json.h"
#include "expense/records.h"

using namespace coffrely;

namespace {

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
    EXPECT_EQ(errorOf([&] { readRecordList<expense::Expense>(Json::parse(c.json), c.position); }), c.error)
        << c.json;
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
