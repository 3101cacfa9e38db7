/*
 * Covers expenses from validation to storage, mainly through app calls made by name with JSON
 * arguments and partly on a store opened directly. The fixture supplies a bank account and a
 * credit card, because the payment types allowed depend on the paying account. The tests go on to
 * groups, bulk creation that skips duplicates, date filters, category activity and budgets. Error
 * texts are compared in full, so rewording a message or changing the order of the checks breaks
 * tests here.
 */
#include <cmath>
#include <limits>

#include "call_helpers.h"
#include "base/categories.h"
#include "expense/store.h"

using coffrely::Json;
using namespace std::string_literals;

namespace {

// An empty type asks for the account's default payment type. The record has no category, which the
// app stores as misc.
Json expense(const std::string& date, const std::string& description, double amount,
             const std::string& account = "cash", const std::string& type = "") {
  return Json{{"date", date}, {"description", description}, {"amount", amount}, {"accountId", account}, {"type", type}};
}

}  // namespace

TEST(ExpenseKeys, CalendarDatesAndDuplicateKeys) {
  using coffrely::expense::expenseDuplicateKey;
  using coffrely::expense::isCalendarDate;
  // 2000 is a leap year because it divides by 400; 1900 divides by 100 but not by 400, so its 29
  // February is refused below.
  for (const char* good : {"2024-02-29", "2025-12-31", "2000-02-29"}) EXPECT_TRUE(isCalendarDate(good)) << good;
  // Missing zero padding and a leading space are refused too: the check does not trim, so callers
  // have to do that first.
  for (const char* bad : {"2025-02-30", "2025-2-3", "1900-02-29", "2025-13-01", "2025-00-10", "2025-01-00",
                          "2025/01/01", " 2025-01-01"}) {
    EXPECT_FALSE(isCalendarDate(bad)) << bad;
  }
  // The key joins date, description and amount with NUL bytes. The description is trimmed and
  // lower-cased, and the amount is rounded to whole hundredths: 199.999 gives 19999.9, so 20000.
  // The s suffix keeps the text from ending at the first NUL, and the digits sit in a separate
  // literal so that they are not read as part of the octal escape.
  EXPECT_EQ(expenseDuplicateKey("2025-01-01", " Tea ", 199.999),
            "2025-01-01\0tea\0"s
            "20000");
  EXPECT_EQ(expenseDuplicateKey("2025-01-01", "TEA", 200.001), expenseDuplicateKey("2025-01-01", "tea", 199.999));
  // 0.125 is exact in binary, so this is a true tie: 12.5 hundredths round up to 13.
  EXPECT_EQ(expenseDuplicateKey("d", "x", 0.125),
            "d\0x\0"s
            "13");
  // 1.005 has no exact double and is held slightly below that value, so it comes to just under
  // 100.5 hundredths and rounds to 100, not 101.
  EXPECT_EQ(expenseDuplicateKey("d", "x", 1.005),
            "d\0x\0"s
            "100");
  // Inner spacing is part of an expense's key, unlike a transaction's.
  EXPECT_NE(expenseDuplicateKey("d", "a  b", 1), expenseDuplicateKey("d", "a b", 1));
}

class ExpenseTest : public AppTest {
 protected:
  void SetUp() override {
    // An override replaces the base SetUp, so the base has to be called explicitly, before the
    // fixture makes its own app calls.
    AppTest::SetUp();
    bankId = call("CreateBankAccount", {"Guest", Json{{"name", "HDFC"}, {"bank", "HDFC"}, {"type", "savings"}}})["id"];
    cardId = call(
        "CreateCreditCard",
        {"Guest",
         Json{{"name", "Regalia"}, {"bank", "HDFC"}, {"type", "visa"}, {"billingDay", 5}, {"paymentDays", 20}}})["id"];
  }
  Json create(const Json& e) { return call("CreateExpense", {"Guest", e}); }
  std::string createError(const Json& e) { return callError("CreateExpense", Json::array({"Guest", e})); }
  // Fetches the list anew on each call, so counts are current at the point of use. Indexing by
  // name gives up the list's order, which is why the order test reads the list itself.
  Json groupsByName() {
    Json out = Json::object();
    for (const auto& g : call("ListExpenseGroups", {"Guest"})) out[g["name"].get<std::string>()] = g;
    return out;
  }

  std::string bankId;
  std::string cardId;
};

TEST_F(ExpenseTest, PaymentTypesFollowThePayingAccount) {
  const struct {
    // The words bank and card stand for the ids made in SetUp; other text is sent as it is.
    std::string account;
    std::string type;
    // Empty means that the id sent is expected back unchanged. Cash is the exception: CASH is
    // stored as cash.
    std::string storedAccount;
    std::string storedType;
  } accepted[] = {
      {"CASH", "", "cash", "cash"},     {"bank", "", "", "upi"},    {"card", "", "", "card"},
      {"bank", "cheque", "", "cheque"}, {"card", "upi", "", "upi"},
  };
  for (const auto& c : accepted) {
    const std::string account = c.account == "bank" ? bankId : c.account == "card" ? cardId : c.account;
    // The spaces around the account show that it is trimmed before it is looked up.
    Json stored = create(expense("2025-01-01", "Tea", 10, " " + account + " ", c.type));
    EXPECT_EQ(stored["accountId"], c.storedAccount.empty() ? account : c.storedAccount) << c.account;
    EXPECT_EQ(stored["type"], c.storedType) << c.account << " " << c.type;
  }

  const struct {
    std::string account;
    std::string type;
    // Case matters for the payment type: UPI is invalid even for the bank account, which accepts
    // upi, although the account word CASH is accepted above.
    std::string error;
  } refused[] = {
      {"card", "netbanking", "payment type \"netbanking\" is not allowed for this account"},
      {"card", "cheque", "cheque is only allowed for bank accounts"},
      {"cash", "upi", "a cash expense must use the cash payment type"},
      {"bank", "cash", "the cash payment type is only for the cash account"},
      {"bank", "UPI", "invalid payment type \"UPI\""},
      {"nope", "", "unknown account \"nope\": no bank account or credit card with id \"nope\""},
  };
  for (const auto& c : refused) {
    const std::string account = c.account == "bank" ? bankId : c.account == "card" ? cardId : c.account;
    EXPECT_EQ(createError(expense("2025-01-01", "Tea", 10, account, c.type)), c.error) << c.account;
  }

  // Once the card is deleted, its id must be refused in the same words as an id that was never
  // issued.
  call("DeleteCreditCard", {"Guest", cardId});
  EXPECT_EQ(createError(expense("2025-01-01", "Tea", 10, cardId)),
            "unknown account \"" + cardId + "\": no bank account or credit card with id \"" + cardId + "\"");
}

TEST_F(ExpenseTest, ValidationOrderAndDefaults) {
  // Several records break more than one rule, so the message shows which check runs first: the
  // first has an impossible date, an empty description and a zero amount, yet the date is
  // reported. Description and category are likewise checked before the amount. The second case
  // quotes the date without its outer spaces, so trimming comes before the check.
  const struct {
    Json record;
    std::string error;
  } cases[] = {
      {expense("2025-02-30", "", 0), "date \"2025-02-30\" must be a valid YYYY-MM-DD date"},
      {expense(" 2025-2-3 ", "", 0), "date \"2025-2-3\" must be a valid YYYY-MM-DD date"},
      {expense("2025-01-01", "  ", 0), "description (paid for) is required"},
      {Json{{"date", "2025-01-01"}, {"description", "x"}, {"category", "Dining"}},
       "unknown expense category: \"Dining\""},
      {expense("2025-01-01", "x", 0), "amount must be greater than zero"},
      {expense("2025-01-01", "x", -3), "amount must be greater than zero"},
      {expense("2025-01-01", "x", 3, " "), "account is required (an account id or \"cash\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(createError(c.record), c.error) << c.record;

  // JSON has no way to write NaN, so this case hands the store a struct directly. NaN compares
  // false with zero in both directions, so a check of the form amount <= 0 would let it through.
  auto store = coffrely::expense::ExpenseStore::open(coffrely::db::StoreFile(dir / "direct.db"));
  coffrely::expense::Expense nan{.date = "2025-01-01",
                                 .description = "x",
                                 .accountId = "cash",
                                 .amount = std::numeric_limits<double>::quiet_NaN()};
  try {
    store.normalize(nan);
    ADD_FAILURE() << "not-a-number accepted";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "amount must be greater than zero");
  }

  // A caller's id is replaced on creation. A blank category counts as missing and becomes misc,
  // whereas the unknown Dining above is refused.
  Json stored = create(Json{{"date", " 2025-01-01"},
                            {"description", " Tea "},
                            {"category", " "},
                            {"amount", 5},
                            {"accountId", "cash"},
                            {"recurring", true},
                            {"id", "mine"}});
  EXPECT_NE(stored["id"], "mine");
  EXPECT_EQ(stored["date"], "2025-01-01");
  EXPECT_EQ(stored["description"], "Tea");
  EXPECT_EQ(stored["category"], "misc");
  EXPECT_EQ(stored["recurring"], true);
  EXPECT_EQ(stored["groupIds"], Json::array());
  EXPECT_EQ(stored["groups"], Json::array());
}

TEST_F(ExpenseTest, GroupsAndMemberships) {
  Json trip = call("CreateExpenseGroup", {"Guest", " Trip "});
  EXPECT_EQ(trip["name"], "Trip");
  EXPECT_EQ(trip["expenseCount"], 0);
  // Group names are compared without regard to case, so trip collides with the stored Trip.
  EXPECT_EQ(callError("CreateExpenseGroup", Json::array({"Guest", "trip"})), "expense group name already in use");
  EXPECT_EQ(callError("CreateExpenseGroup", Json::array({"Guest", " "})), "group name is required");
  Json office = call("CreateExpenseGroup", {"Guest", "Office"});
  call("CreateExpenseGroup", {"Guest", "Empty"});

  Json e = expense("2025-03-01", "Hotel", 100);
  // The blank id is dropped and the repeated one merged, so three entries make one membership.
  e["groupIds"] = {trip["id"], " ", trip["id"]};
  Json stored = create(e);
  EXPECT_EQ(stored["groups"], Json::array({"Trip"}));
  Json unknown = expense("2025-03-01", "Taxi", 1);
  unknown["groupIds"] = {"nope"};
  EXPECT_EQ(createError(unknown), "expense group not found: nope");

  // Adding an expense to a group it is already in is not an error, nor is naming it twice in one
  // call; the list read below still shows one membership per group.
  call("AddExpensesToGroup", {"Guest", Json::array({stored["id"]}), trip["id"]});
  call("AddExpensesToGroup", {"Guest", Json::array({stored["id"], stored["id"]}), office["id"]});
  Json listed = call("ListExpenses", {"Guest", "", ""})[0];
  EXPECT_EQ(listed["groupIds"], Json::array({trip["id"], office["id"]}));
  EXPECT_EQ(callError("AddExpensesToGroup", Json::array({"Guest", Json::array({"x"}), office["id"]})),
            "expense not found: x");
  EXPECT_EQ(callError("RemoveExpensesFromGroup", Json::array({"Guest", Json::array({stored["id"]}), "g"})),
            "expense group not found: g");

  // Groups with the latest expense first, groups without expenses last.
  create(expense("2025-04-01", "Lunch", 10));
  Json later = create(expense("2025-05-01", "Cab", 10));
  call("AddExpensesToGroup", {"Guest", Json::array({later["id"]}), office["id"]});
  // The cab takes Office to 2025-05-01, ahead of Trip, whose latest expense is from 2025-03-01.
  // The lunch is in no group and so moves none of them.
  std::vector<std::string> order;
  for (const auto& g : call("ListExpenseGroups", {"Guest"})) order.push_back(g["name"]);
  EXPECT_EQ(order, (std::vector<std::string>{"Office", "Trip", "Empty"}));
  // The value is the date of the latest expense in the group, not the time at which the group was
  // changed.
  EXPECT_EQ(groupsByName()["Office"]["lastUpdated"], "2025-05-01");
  EXPECT_EQ(groupsByName()["Office"]["expenseCount"], 2);

  // Removal passes over an id that is not a member, while adding an unknown expense fails.
  call("RemoveExpensesFromGroup", {"Guest", Json::array({stored["id"], "not-a-member"}), trip["id"]});
  // An update replaces the memberships with the groupIds sent: the expense, by now in Office
  // alone, moves to Trip and then to no group. The record still carries the group names read
  // earlier, and the results show that groupIds decide, not those names.
  listed["groupIds"] = Json::array({trip["id"]});
  EXPECT_EQ(call("UpdateExpense", {"Guest", listed})["groups"], Json::array({"Trip"}));
  listed["groupIds"] = Json::array();
  EXPECT_EQ(call("UpdateExpense", {"Guest", listed})["groupIds"], Json::array());
  listed["id"] = "gone";
  EXPECT_EQ(callError("UpdateExpense", Json::array({"Guest", listed})), "expense not found");

  call("DeleteExpense", {"Guest", later["id"]});
  EXPECT_EQ(callError("DeleteExpense", Json::array({"Guest", later["id"]})), "expense not found");
  // The updates took the hotel out of Office and the cab has just been deleted, so deleting an
  // expense must end its membership as well.
  EXPECT_EQ(groupsByName()["Office"]["expenseCount"], 0);
}

TEST_F(ExpenseTest, BulkCreationSkipsDuplicatesAndResolvesGroupNamesOnce) {
  Json a = expense("2025-06-01", "Flight", 5000, bankId);
  a["groups"] = {"Goa Trip"};
  // 8000.004 and the 7999.996 of c both round to 800000 hundredths, and the descriptions match
  // once trimmed and lower-cased. The accounts differ, so the account plays no part in the
  // duplicate check.
  Json b = expense("2025-06-02", "Hotel", 8000.004, cardId);
  b["groups"] = {" goa trip ", "", "Work"};
  Json c = expense("2025-06-02", " HOTEL", 7999.996, "cash");  // a repeat of b inside the batch
  Json result = call("BulkCreateExpenses", {"Guest", Json::array({a, b, c})});
  EXPECT_EQ(result, (Json{{"created", 2}, {"skipped", 1}}));
  // The padded lower-case name in b resolves to the Goa Trip group from a, and the blank name is
  // dropped, which leaves Goa Trip and Work.
  EXPECT_EQ(groupsByName().size(), 2u);
  EXPECT_EQ(groupsByName()["Goa Trip"]["expenseCount"], 2);

  // The same entries sent again match expenses already stored, so duplicates are looked for in the
  // store as well as within the batch.
  EXPECT_EQ(call("BulkCreateExpenses", {"Guest", Json::array({a, b})}), (Json{{"created", 0}, {"skipped", 2}}));
  EXPECT_EQ(call("BulkCreateExpenses", {"Guest", Json::array()}), (Json{{"created", 0}, {"skipped", 0}}));

  Json bad = expense("2025-06-03", "Taxi", 0);
  Json fresh = expense("2025-06-03", "Bus", 20);
  // Entries are numbered from 1 and skipped repeats still count: the second fresh is a duplicate
  // of the first, yet the bad record is entry 3.
  EXPECT_EQ(callError("BulkCreateExpenses", Json::array({"Guest", Json::array({fresh, fresh, bad})})),
            "entry 3: amount must be greater than zero");
  Json badGroup = expense("2025-06-03", "Train", 20);
  badGroup["groupIds"] = {"nope"};
  EXPECT_EQ(callError("BulkCreateExpenses", Json::array({"Guest", Json::array({fresh, badGroup})})),
            "entry 2: expense group not found: nope");
  // A valid entry came before the bad one in both failed batches, so an unchanged count of 2 shows
  // that a failing batch stores nothing.
  EXPECT_EQ(call("ListExpenses", {"Guest", "", ""}).size(), 2u);
}

TEST_F(ExpenseTest, ListFiltersAndActivity) {
  Json empty = call("ListCategoryActivity", {"Guest"});
  // Categories without expenses are listed too, with an empty date and a zero count. The order is
  // fixed and the indexes rely on it: housing at 0, dining at 2, misc at 10.
  ASSERT_EQ(empty.size(), 11u);
  EXPECT_EQ(empty[0], (Json{{"category", "housing"}, {"lastUpdated", ""}, {"expenseCount", 0}}));
  EXPECT_EQ(empty[10]["category"], "misc");

  Json dining = expense("2025-01-10", "Dinner", 10);
  dining["category"] = "dining";
  create(dining);
  dining["date"] = "2025-02-10";
  create(dining);
  create(expense("2025-03-10", "Misc", 10));

  std::vector<std::string> dates;
  // Both bounds are trimmed and inclusive, and the newest expense comes first.
  for (const auto& e : call("ListExpenses", {"Guest", " 2025-02-10", "2025-03-10 "})) dates.push_back(e["date"]);
  EXPECT_EQ(dates, (std::vector<std::string>{"2025-03-10", "2025-02-10"}));
  // An empty start leaves that side open, and the end date itself matches the January dinner.
  EXPECT_EQ(call("ListExpenses", {"Guest", "", "2025-01-10"}).size(), 1u);

  Json activity = call("ListCategoryActivity", {"Guest"});
  EXPECT_EQ(activity[2], (Json{{"category", "dining"}, {"lastUpdated", "2025-02-10"}, {"expenseCount", 2}}));
  EXPECT_EQ(activity[10]["expenseCount"], 1);
}

TEST_F(ExpenseTest, Budgets) {
  Json budgets = call("GetCategoryBudgets", {"Guest"});
  EXPECT_EQ(budgets.size(), 11u);
  // A category with no budget set reads as zero rather than being left out.
  for (const auto& [key, amount] : budgets.items()) EXPECT_EQ(amount, 0.0) << key;
  call("SetCategoryBudget", {"Guest", "dining", 5000});
  // Setting a budget again replaces the amount; nothing is added up.
  call("SetCategoryBudget", {"Guest", "dining", 6000.5});
  EXPECT_EQ(call("GetCategoryBudgets", {"Guest"})["dining"], 6000.5);
  // The category is matched as sent, so the leading space makes it unknown; an expense's account
  // or date would be trimmed.
  EXPECT_EQ(callError("SetCategoryBudget", Json::array({"Guest", " dining", 1})),
            "unknown expense category: \" dining\"");
  EXPECT_EQ(callError("SetCategoryBudget", Json::array({"Guest", "dining", -1})),
            "monthly budget must be zero or more");
}

// The store's own writes that the rules use: category changes of many expenses, and a run of
// writes that keeps what it wrote before a failure.
TEST(ExpenseStore, CategoryChangesAndWritesKeptBeforeAFailure) {
  TempDir dir;
  auto store = coffrely::expense::ExpenseStore::open(coffrely::expense::ExpenseStore::fileIn(dir.path()));
  auto e = store.createExpense({.date = "2025-01-01", .description = "Tea", .accountId = "cash", .amount = 5});
  // ADD_FAILURE records the failure and carries on without throwing, so a missing exception does
  // not end up in the handler below.
  auto expectError = [](auto&& f, const std::string& message) {
    try {
      f();
      ADD_FAILURE() << "no failure, expected " << message;
    } catch (const std::exception& failure) {
      EXPECT_EQ(failure.what(), message);
    }
  };
  // The valid id comes first, so an update that applied changes one by one without undoing them
  // would already have moved it to dining when nope fails.
  expectError([&] { store.setExpenseCategory({e.id, "nope"}, "dining"); }, "expense not found: nope");
  EXPECT_EQ(store.getExpense(e.id).category, "misc");  // all or nothing
  expectError([&] { store.setExpenseCategory({e.id}, "Dining"); }, "unknown expense category: \"Dining\"");
  // Ids are trimmed here, and the same expense may be named twice.
  store.setExpenseCategory({" " + e.id + " ", e.id}, "dining");
  EXPECT_EQ(store.getExpense(e.id).category, "dining");

  // Trip is created and joined before the second append fails. The error still reaches the caller,
  // but the earlier writes stay, unlike in setExpenseCategory, where one bad id cancels the whole
  // change.
  expectError(
      [&] {
        store.runKeepingEarlierWrites([&] {
          store.appendToGroup(e.id, store.ensureGroup("Trip").id);
          store.appendToGroup(e.id, "missing-group");
        });
      },
      "expense group not found: missing-group");
  EXPECT_EQ(store.getExpense(e.id).groups, std::vector<std::string>{"Trip"});
}
