/*
 * Checks the mapping rules at two levels: the functions in coffrely::mapper called directly, then
 * the same behaviour through named calls such as CreateMapRule. The first tests build Rule values
 * in memory and pin down matching, rule order, groups and hand mappings, and a randomised test
 * holds the compiled RuleSet to the answers of evaluate. The MapperTest cases work on data stored
 * for the profile Guest, so the order of calls inside a test matters: a new rule goes ahead of the
 * older ones, and saving a rule can remove hand mappings.
 */
#include <random>

#include "call_helpers.h"
#include "mapper/match.h"
#include "mapper/rule_set.h"

using coffrely::Json;
using coffrely::mapper::Rule;

namespace {

// Builds an enabled rule whose id is its category, so a test can tell from an id which rule
// answered. Rules without a category share the id "group-rule", and two rules of one category
// share an id as well.
Rule rule(std::vector<std::string> contains, std::string category, std::vector<std::string> excludes = {},
          std::vector<std::string> groups = {}) {
  Rule r;
  // The id has to be taken before category is moved from below.
  r.id = category.empty() ? "group-rule" : category;
  r.contains = std::move(contains);
  r.excludes = std::move(excludes);
  r.category = std::move(category);
  r.groups = std::move(groups);
  r.enabled = true;
  return r;
}

}  // namespace

// Tag and text are both folded to lower case and compared as substrings without word boundaries,
// so "uber" is found in "Suberb" but not in "U ber". An exclude that matches beats a contains that
// matches: "Uber Eats order" holds both "uber" and "eats" and is refused.
TEST(RuleMatching, TagsAreLowerCasedSubstringsAndDatesInclusiveText) {
  Rule uber = rule({"Uber"}, "transport");
  Rule notEats = rule({"uber"}, "transport", {"EATS"});
  Rule april = rule({}, "misc");
  // With no tags the dates alone decide, and both end days count. Comparing dates as text works
  // because year, month and day are zero-padded. An item without a date fails a dated rule.
  april.from = "2025-04-01";
  april.to = "2025-04-30";
  // Case folding has to reach past ASCII, since "ÉCOLE" must match "école".
  Rule ecole = rule({"ÉCOLE"}, "education");
  const struct {
    const Rule* rule;
    std::string text;
    std::string date;
    bool match;
  } cases[] = {
      {&uber, "UBER EATS", "", true},
      {&uber, "Suberb", "", true},
      {&uber, "U ber", "", false},
      {&notEats, "Uber Eats order", "", false},
      {&notEats, "Uber ride", "", true},
      {&april, "anything", "2025-04-30", true},
      {&april, "anything", "2025-04-01", true},
      {&april, "anything", "2025-05-01", false},
      {&april, "anything", "", false},
      {&ecole, "Frais d'école", "", true},
      {&ecole, "ÉCOLE", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(coffrely::mapper::matches(c.text, c.date, *c.rule), c.match) << c.text << " " << c.date;
  }
}

// The first enabled match with a category decides the category, while later matches still add
// their groups. Here rule 0 gives dining, rule 1 loses its transport but adds Office, and rule 2
// has groups alone.
TEST(RuleMatching, OrderDecidesTheCategoryAndEveryMatchAddsGroups) {
  std::vector<Rule> rules = {rule({"swiggy"}, "dining"), rule({"swiggy"}, "transport", {}, {"Office"}),
                             rule({"swiggy"}, "", {}, {"Office", "Food"}), rule({"swiggy"}, "health")};
  // This rule matches the text too, so "Never" would show up in the groups if disabled rules were
  // not skipped.
  rules[3].enabled = false;
  rules[3].groups = {"Never"};
  // The expense's own groups stay in front and new ones are appended without repeats: Food and
  // Goa, then Office from rule 1; the Food of rule 2 is already there. The old category misc gives
  // way to dining.
  auto outcome = coffrely::mapper::applyToExpense(rules, "", "SWIGGY order", "2025-01-01", "misc", {"Food", "Goa"});
  EXPECT_EQ(outcome.category, "dining");
  EXPECT_EQ(outcome.groups, (std::vector<std::string>{"Food", "Goa", "Office"}));
  // The second argument is the hand category, and it beats the dining that rule 0 would give.
  EXPECT_EQ(coffrely::mapper::applyToExpense(rules, "pets", "swiggy", "", "misc", {}).category, "pets");
  // Without a hand category or a matching rule, the current category is returned unchanged.
  EXPECT_EQ(coffrely::mapper::transactionCategory(rules, "", "nothing", "", "utilities"), "utilities");

  // A disabled rule that matches changes nothing and maps nothing.
  std::vector<Rule> disabled = {rules[3]};
  EXPECT_EQ(coffrely::mapper::transactionCategory(disabled, "", "swiggy", "", ""), "");
  EXPECT_FALSE(coffrely::mapper::isMapped(disabled, "expense", "", "swiggy", ""));

  // A group rule maps an expense but not a transaction.
  std::vector<Rule> groupOnly = {rules[2]};
  EXPECT_TRUE(coffrely::mapper::isMapped(groupOnly, "expense", "", "swiggy", ""));
  EXPECT_FALSE(coffrely::mapper::isMapped(groupOnly, "transaction", "", "swiggy", ""));
  // A hand category is enough to map a transaction, even when no rule matches its text.
  EXPECT_TRUE(coffrely::mapper::isMapped(groupOnly, "transaction", "dining", "nothing", ""));

  coffrely::mapper::ReviewItem item;
  item.source = "expense";
  item.text = "swiggy";
  // A review item keeps the hand category and the rules' answer side by side, so groceries does
  // not hide the dining of rule 0. The group rules are listed in rule order by id, which the
  // helper set to "transport" and "group-rule".
  auto review = coffrely::mapper::newReviewItem(rules, "groceries", item);
  EXPECT_EQ(review.handCategory, "groceries");
  EXPECT_EQ(review.categoryRuleId, "dining");
  EXPECT_EQ(review.ruleCategory, "dining");
  EXPECT_EQ(review.groupRuleIds, (std::vector<std::string>{"transport", "group-rule"}));
  EXPECT_EQ(review.ruleGroups, (std::vector<std::string>{"Office", "Food"}));
  EXPECT_TRUE(review.mapped);
  // For a transaction the group rules are left out, so with no hand category and no category rule
  // the item counts as unmapped.
  item.source = "transaction";
  review = coffrely::mapper::newReviewItem(groupOnly, "", item);
  EXPECT_TRUE(review.groupRuleIds.empty());
  EXPECT_FALSE(review.mapped);
}

// Group names are compared whole, after trimming and without regard to case. "goa trip" is
// therefore present already, "office" repeats " Office", the empty name is dropped, and "Trip" is
// missing although "Goa Trip" contains it. The first spelling is the one returned, trimmed.
TEST(RuleMatching, MissingGroupsAndCoveredHandMappings) {
  EXPECT_EQ(coffrely::mapper::missingGroups({"Goa Trip "}, {"goa trip", " Office", "office", "", "Trip"}),
            (std::vector<std::string>{"Office", "Trip"}));
  // A hand mapping is covered when the rule matches the item and gives the same category. That
  // holds for t1 and e1; t2 was set to groceries, and e2 is dining by hand but its text does not
  // match swiggy.
  const std::vector<coffrely::mapper::Item> items = {{"transaction", "t1", "Swiggy", "2025-01-01"},
                                                     {"transaction", "t2", "Swiggy", "2025-01-01"},
                                                     {"expense", "e1", "swiggy", "2025-01-01"},
                                                     {"expense", "e2", "Zomato", "2025-01-01"}};
  const coffrely::mapper::HandCategoriesBySource hands = {{"transaction", {{"t1", "dining"}, {"t2", "groceries"}}},
                                                          {"expense", {{"e1", "dining"}, {"e2", "dining"}}}};
  Rule dining = rule({"swiggy"}, "dining");
  auto covered = coffrely::mapper::coveredHandMappings(items, hands, dining);
  EXPECT_EQ(covered, (std::map<std::string, std::vector<std::string>>{{"expense", {"e1"}}, {"transaction", {"t1"}}}));
  // A disabled rule gives no category, so it must not make any hand mapping redundant.
  dining.enabled = false;
  EXPECT_TRUE(coffrely::mapper::coveredHandMappings(items, hands, dining).empty());
}

// The compiled rules must answer exactly what the rules answer one by one.
TEST(RuleMatching, CompiledRulesAgreeWithPlainEvaluation) {
  // The fixed seed repeats the same rounds on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(7);
  // The pool mixes tags that overlap ("a", "ab", "ba"), letters whose lower-case form can have
  // another byte length, such as the Kelvin sign that folds to a plain k, and the byte 0xff, which
  // is not valid UTF-8. Both ways of evaluating must treat them alike.
  const std::vector<std::string> pieces = {"a", "b",  "ab",   "A", "É", "é", "ß", "K", "k", "\xe2\x84\xaa" /* Kelvin */,
                                           " ", "ba", "\xff", "İ", "i"};
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  // Joins between zero and maxPieces pieces, so empty tags and empty item texts occur too.
  auto text = [&](std::size_t maxPieces) {
    std::string out;
    for (std::size_t i = pick(maxPieces + 1); i > 0; --i) out += pieces[pick(pieces.size())];
    return out;
  };
  // Yields one of nine days, the 10th to the 12th of January to March, so items often fall exactly
  // on a rule's first or last day.
  auto date = [&] { return "2025-0" + std::to_string(1 + pick(3)) + "-1" + std::to_string(pick(3)); };
  const char* categories[] = {"", "dining", "transport", "misc"};

  for (int round = 0; round < 200; ++round) {
    std::vector<Rule> rules(1 + pick(25));
    for (std::size_t i = 0; i < rules.size(); ++i) {
      Rule& r = rules[i];
      r.id = std::to_string(i);
      // A rule may get no tags and no dates, or an empty tag. CreateMapRule refuses a rule with
      // neither a tag nor a date, but the two evaluators must still agree on one.
      for (std::size_t n = pick(3); n > 0; --n) r.contains.push_back(text(2));
      // The integer division turns 0 and 1 into 0 and 2 into 1, so about a third of the rules get
      // one exclude.
      for (std::size_t n = pick(3) / 2; n > 0; --n) r.excludes.push_back(text(2));
      // The two dates are drawn independently, so a range may be open at one end or run backwards
      // and match nothing.
      if (pick(4) == 0) r.from = date();
      if (pick(4) == 0) r.to = date();
      r.category = categories[pick(4)];
      if (pick(3) == 0) r.groups = {"G" + std::to_string(i)};
      r.enabled = pick(5) != 0;
    }
    // Compiled once per round and then asked about 100 items, so an answer that depended on an
    // earlier question would show up as well.
    const coffrely::mapper::RuleSet compiled(rules);
    for (int t = 0; t < 100; ++t) {
      const std::string item = text(6);
      const std::string when = pick(5) == 0 ? "" : date();
      const auto plain = coffrely::mapper::evaluate(rules, item, when);
      const auto fast = compiled.evaluate(item, when);
      // Rules are compared by id and not by pointer, so it does not matter which copy of the rule
      // a result points to. "none" cannot be mistaken for an id, because the ids here are numbers.
      auto idOf = [](const Rule* r) { return r ? r->id : std::string("none"); };
      ASSERT_EQ(idOf(fast.categoryRule), idOf(plain.categoryRule)) << "round " << round << " text " << item;
      // The shortcut that looks up the category rule alone must name the same rule as the full
      // evaluation.
      ASSERT_EQ(idOf(compiled.categoryRule(item, when)), idOf(plain.categoryRule));
      // The ids are compared as ordered lists, because rule order decides the order in which
      // groups are added.
      std::vector<std::string> plainGroups, fastGroups;
      for (auto* r : plain.groupRules) plainGroups.push_back(r->id);
      for (auto* r : fast.groupRules) fastGroups.push_back(r->id);
      ASSERT_EQ(fastGroups, plainGroups) << "round " << round << " text " << item;
    }
  }
}

// Adds shorthands over the named calls of AppTest, each acting on the profile Guest. They go
// through the same calls as the tests themselves, so validation applies to them too.
class MapperTest : public AppTest {
 protected:
  Json createRule(Json r) {
    // Filled in only when absent, so a test can still create a disabled rule.
    if (!r.contains("enabled")) r["enabled"] = true;
    return call("CreateMapRule", {"Guest", r});
  }
  // Sends the rule as it stands, without the enabled default of createRule, and returns the error
  // text.
  std::string ruleError(const Json& r) { return callError("CreateMapRule", Json::array({"Guest", r})); }
  std::vector<std::string> ruleIds() {
    std::vector<std::string> ids;
    for (const auto& r : call("ListMapRules", {"Guest"})) ids.push_back(r["id"]);
    return ids;
  }
  std::string addBank() {
    return call("CreateBankAccount", {"Guest", Json{{"name", "HDFC"}, {"bank", "HDFC"}, {"type", "savings"}}})["id"];
  }
  // Books on the account named HDFC, so addBank has to run first.
  Json debit(const std::string& date, const std::string& description, const std::string& category = "") {
    return call("CreateAccountTransaction", {"Guest", "HDFC",
                                             Json{{"entityId", "b"},
                                                  {"type", "debit"},
                                                  {"amount", 10},
                                                  {"date", date},
                                                  {"receiver", "Shop"},
                                                  {"description", description},
                                                  {"category", category}}});
  }
  // Uses the account id "cash", which the tests use without setting up an account.
  Json expense(const std::string& date, const std::string& description, const std::string& category = "") {
    return call("CreateExpense", {"Guest", Json{{"date", date},
                                                {"description", description},
                                                {"amount", 5},
                                                {"accountId", "cash"},
                                                {"category", category}}});
  }
};

TEST_F(MapperTest, RuleValidation) {
  // Values are trimmed before they are judged, which is why the second message shows the date
  // without its leading space. Dates must be zero-padded and exist in the calendar. Blank tags and
  // groups do not count, an exclude cannot stand in for a contains tag, and rule categories are
  // case-sensitive.
  const struct {
    Json rule;
    std::string error;
  } cases[] = {
      {Json{{"from", "2025-4-1"}}, "invalid rule date \"2025-4-1\" (want YYYY-MM-DD)"},
      {Json{{"from", "2025-04-01"}, {"to", " 2025-02-30"}}, "invalid rule date \"2025-02-30\" (want YYYY-MM-DD)"},
      {Json{{"from", "2025-04-02"}, {"to", "2025-04-01"}}, "rule From date is after its To date"},
      {Json{{"contains", {" ", ""}}, {"excludes", {"x"}}, {"category", "dining"}},
       "a rule needs at least one Contains tag or a date"},
      {Json{{"contains", {"x"}}, {"groups", {" "}}}, "a rule needs a category or a group"},
      {Json{{"contains", {"x"}}, {"category", "Dining"}}, "unknown rule category \"Dining\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ruleError(c.rule), c.error) << c.rule;

  // Tags are trimmed and exact repeats dropped, but spellings that differ in case are kept: "
  // Uber" and the later "Uber" become one, while "uber" and "UBER" stay.
  Json groupOnly = createRule(Json{{"contains", {" Uber", "uber", "Uber", "UBER"}}, {"groups", {"Office"}}});
  EXPECT_EQ(groupOnly["contains"], Json::array({"Uber", "uber", "UBER"}));
  // Unset fields are left out of the answer instead of being sent empty.
  EXPECT_FALSE(groupOnly.contains("category"));
  EXPECT_FALSE(groupOnly.contains("from"));
  // One date is enough of a condition, and a rule may be created disabled.
  Json dated = createRule(Json{{"to", "2025-01-01"}, {"category", "misc"}, {"enabled", false}});
  EXPECT_EQ(dated["to"], "2025-01-01");
  groupOnly["position"] = 1;  // the newer rule went first
  EXPECT_EQ(call("ListMapRules", {"Guest"}), Json::array({dated, groupOnly}));
}

TEST_F(MapperTest, CreateUpdateDeleteAndReorder) {
  Json a = createRule(Json{{"contains", {"a"}}, {"category", "dining"}});
  Json b = createRule(Json{{"contains", {"b"}}, {"category", "dining"}});
  Json c = createRule(Json{{"contains", {"c"}}, {"category", "dining"}});
  // Each new rule is put at the front, so the list reads newest first.
  EXPECT_EQ(ruleIds(), (std::vector<std::string>{c["id"], b["id"], a["id"]}));

  a["category"] = "pets";
  // An update does not move a rule: the 9 is ignored and the rule keeps position 2, the last of
  // three. Moving is left to ReorderMapRules.
  a["position"] = 9;
  Json updated = call("UpdateMapRule", {"Guest", a});
  EXPECT_EQ(updated["category"], "pets");
  EXPECT_EQ(updated["position"], 2);
  Json missing = a;
  missing["id"] = "nope";
  EXPECT_EQ(callError("UpdateMapRule", Json::array({"Guest", missing})), "map rule not found");
  missing["id"] = "";
  EXPECT_EQ(callError("UpdateMapRule", Json::array({"Guest", missing})), "map rule id is required");

  const std::string ia = a["id"], ib = b["id"], ic = c["id"];
  // A reorder must name each rule exactly once. The ids are checked from the front, so the last
  // two lists both contain "x" and a repeat but report whichever fault comes first.
  const struct {
    Json ids;
    std::string error;
  } refused[] = {
      {Json::array({ia, ib}), "reorder needs all 3 rules, got 2 ids"},
      {Json::array({ia, ia, ib}), "rule \"" + ia + "\" listed twice"},
      {Json::array({"x", ia, ia}), "map rule not found: \"x\""},
      {Json::array({ia, ia, "x"}), "rule \"" + ia + "\" listed twice"},
  };
  for (const auto& r : refused) EXPECT_EQ(callError("ReorderMapRules", Json::array({"Guest", r.ids})), r.error);
  // A refused reorder leaves the stored order untouched.
  EXPECT_EQ(ruleIds(), (std::vector<std::string>{ic, ib, ia}));
  Json reordered = call("ReorderMapRules", {"Guest", Json::array({ia, ic, ib})});
  EXPECT_EQ(reordered[0]["id"], ia);
  // Positions count from 0 and follow the order of the ids given.
  EXPECT_EQ(reordered[2]["position"], 2);

  call("DeleteMapRule", {"Guest", ic});
  EXPECT_EQ(callError("DeleteMapRule", Json::array({"Guest", ic})), "map rule not found");
  EXPECT_EQ(ruleIds(), (std::vector<std::string>{ia, ib}));
}

// Source and item id together identify a hand mapping, and setting it again replaces the category,
// so e1 ends as health. Id and category are trimmed, and the items need not exist. The listing
// puts the expense first although the transaction was set first.
TEST_F(MapperTest, HandMappings) {
  call("SetHandCategory", {"Guest", "transaction", " t1 ", " dining "});
  call("SetHandCategory", {"Guest", "expense", "e1", "pets"});
  call("SetHandCategory", {"Guest", "expense", "e1", "health"});
  EXPECT_EQ(call("ListHandMappings", {"Guest", ""}),
            Json::parse(R"([{"source":"expense","itemId":"e1","category":"health"},
                            {"source":"transaction","itemId":"t1","category":"dining"}])"));
  // Choosing misc, in whatever case it is written here, removes the mapping instead of storing it.
  call("SetHandCategory", {"Guest", "expense", "e1", "Misc"});
  EXPECT_EQ(call("ListHandMappings", {"Guest", "expense"}), Json::array());
  // The source must match exactly, capital letters included, and an id of spaces counts as
  // missing.
  const struct {
    Json args;
    std::string error;
  } refused[] = {
      {Json::array({"Guest", "transaction", "t1", "food"}), "unknown hand mapping category \"food\""},
      {Json::array({"Guest", "Expense", "t1", "dining"}), "invalid hand mapping source \"Expense\""},
      {Json::array({"Guest", "expense", " ", "dining"}), "hand mapping item id is required"},
  };
  for (const auto& r : refused) EXPECT_EQ(callError("SetHandCategory", r.args), r.error);
  EXPECT_EQ(callError("ListHandMappings", Json::array({"Guest", "x"})), "invalid hand mapping source \"x\"");
}

TEST_F(MapperTest, ApplyingToTransactions) {
  addBank();
  call("CreateCreditCard", {"Guest", Json{{"name", "Card"}, {"bank", "SBI"}, {"type", "visa"}, {"billingDay", 1}}});
  Json handSet = debit("2025-01-01", "Swiggy", "groceries");
  Json plain = debit("2025-01-02", "Swiggy lunch", "");
  Json other = debit("2025-01-03", "Rent", "housing");
  call("CreateAccountTransaction", {"Guest", "HDFC",
                                    Json{{"entityId", "b"},
                                         {"type", "credit"},
                                         {"amount", 1},
                                         {"date", "2025-01-04"},
                                         {"receiver", "x"},
                                         {"description", "Swiggy refund"}}});
  // The mapping repeats the category the debit already has, so the rule must lose to it and the
  // row counts as checked but not updated.
  call("SetHandCategory", {"Guest", "transaction", handSet["id"], "groceries"});
  createRule(Json{{"contains", {"swiggy"}}, {"category", "dining"}});

  // The three debits are checked and the credit is not. Only the lunch changes: one debit is held
  // by its hand mapping, and the rent matches no rule.
  EXPECT_EQ(call("ApplyRulesToAccountTransactions", {"Guest"}), (Json{{"checked", 3}, {"updated", 1}}));
  // The list runs newest first, so index 0 is the credit of 4 January and index 3 the debit of 1
  // January.
  Json stored = call("ListAccountTransactions", {"Guest", "HDFC"});
  EXPECT_EQ(stored[0]["category"], "");  // the credit is left alone
  EXPECT_EQ(stored[1]["category"], "housing");
  EXPECT_EQ(stored[2]["category"], "dining");
  EXPECT_EQ(stored[3]["category"], "groceries");
  // A second run finds nothing left to change, so applying rules can be repeated without effect.
  EXPECT_EQ(call("ApplyRulesToAccountTransactions", {"Guest"}), (Json{{"checked", 3}, {"updated", 0}}));
}

TEST_F(MapperTest, ApplyingToExpenses) {
  Json picked = expense("2025-02-01", "Swiggy dinner", "shopping");
  Json plain = expense("2025-02-02", "Zomato", "");
  createRule(Json{{"contains", {"swiggy"}}, {"category", "dining"}});
  // Matches both expenses but has no category, so it adds its group without touching the dining of
  // the other rule.
  createRule(Json{{"contains", {"swiggy", "zomato"}}, {"groups", {"Goa Trip"}}});
  EXPECT_EQ(call("ApplyRulesToExpenses", {"Guest"}), (Json{{"checked", 2}, {"updated", 2}}));
  Json stored = call("ListExpenses", {"Guest", "", ""});
  EXPECT_EQ(stored[1]["category"], "dining");  // applying overrides the user's pick
  EXPECT_EQ(stored[1]["groups"], Json::array({"Goa Trip"}));
  // No rule gives this expense a category, and its empty one reads back as misc. It still counted
  // as updated because it gained a group.
  EXPECT_EQ(stored[0]["category"], "misc");
  EXPECT_EQ(stored[0]["groups"], Json::array({"Goa Trip"}));
  // Both expenses share one group, which applying the rules created on the way.
  EXPECT_EQ(call("ListExpenseGroups", {"Guest"}).size(), 1u);
  EXPECT_EQ(call("ApplyRulesToExpenses", {"Guest"}), (Json{{"checked", 2}, {"updated", 0}}));
}

TEST_F(MapperTest, NewAndImportedExpenses) {
  createRule(Json{{"contains", {"swiggy"}}, {"category", "dining"}, {"groups", {"Food"}}});
  auto create = [&](const std::string& category) {
    return call("CreateExpenseWithRules", {"Guest", Json{{"date", " 2025-03-01"},
                                                         {"description", "Swiggy"},
                                                         {"amount", 5},
                                                         {"accountId", "cash"},
                                                         {"category", category}}});
  };
  // misc, trimmed and in any case, counts as no choice, so the rule may fill in dining. A real
  // choice such as shopping below is kept.
  Json misc = create(" MISC");
  EXPECT_EQ(misc["category"], "dining");
  EXPECT_EQ(misc["groups"], Json::array({"Food"}));
  EXPECT_EQ(create("shopping")["category"], "shopping");
  // The usual expense checks still apply, and a missing date is reported as an empty one.
  EXPECT_EQ(callError("CreateExpenseWithRules", Json::array({"Guest", Json{{"description", "Swiggy"}}})),
            "date \"\" must be a valid YYYY-MM-DD date");

  Json imported = Json{{"date", "2025-03-02"}, {"description", "SWIGGY"}, {"amount", 7},
                       {"accountId", "cash"},  {"category", "utilities"}, {"groups", {"food", "Trip"}}};
  // Unlike a single new expense, an imported one loses its category to a matching rule: utilities
  // becomes dining. Its "food" takes the spelling of the existing group Food and is not added
  // twice, while Trip is kept beside it.
  EXPECT_EQ(call("BulkCreateExpenses", {"Guest", Json::array({imported})}), (Json{{"created", 1}, {"skipped", 0}}));
  Json stored = call("ListExpenses", {"Guest", "2025-03-02", "2025-03-02"})[0];
  EXPECT_EQ(stored["category"], "dining");
  EXPECT_EQ(stored["groups"], Json::array({"Food", "Trip"}));
}

// The three items are dated 6, 5 and 4 January as e1, t and e2. The transaction is mapped by hand,
// e1 by the group rule, and e2 by both.
TEST_F(MapperTest, ReviewListAndSavingRulesClearsCoveredHandMappings) {
  addBank();
  Json t = debit("2025-01-05", "Swiggy", "");
  Json e1 = expense("2025-01-06", "Swiggy", "");
  Json e2 = expense("2025-01-04", "Swiggy", "");
  call("SetHandCategory", {"Guest", "transaction", t["id"], "dining"});
  call("SetHandCategory", {"Guest", "expense", e2["id"], "groceries"});
  createRule(Json{{"contains", {"swiggy"}}, {"groups", {"Goa Trip"}}});

  Json review = call("ListMapperReview", {"Guest", "", "", ""});
  ASSERT_EQ(review["mapped"].size(), 3u);
  EXPECT_EQ(review["toReview"], Json::array());
  EXPECT_EQ(review["mapped"][0]["id"], e1["id"]);  // newest first
  // For a transaction, account is the account's name and party the receiver; for an expense,
  // account is what was stored as accountId.
  EXPECT_EQ(review["mapped"][1]["account"], "HDFC");
  EXPECT_EQ(review["mapped"][1]["party"], "Shop");
  EXPECT_EQ(review["mapped"][1]["handCategory"], "dining");
  EXPECT_EQ(review["mapped"][0]["account"], "cash");
  EXPECT_EQ(review["mapped"][0]["ruleGroups"], Json::array({"Goa Trip"}));

  // Saving this rule removes the hand mapping of the transaction, since both say dining. The
  // groceries mapping of e2 differs from the rule and stays.
  Json saved = createRule(Json{{"contains", {"SWIGGY"}}, {"category", "dining"}});
  EXPECT_EQ(call("ListHandMappings", {"Guest", ""}).size(), 1u);  // the dining one is covered now
  EXPECT_EQ(call("ListHandMappings", {"Guest", ""})[0]["category"], "groceries");

  // Disabling the rule does not bring the removed hand mapping back, so the transaction has no
  // mapping left and moves to toReview.
  saved["enabled"] = false;
  call("UpdateMapRule", {"Guest", saved});
  review = call("ListMapperReview", {"Guest", "transaction", "", ""});
  EXPECT_EQ(review["mapped"], Json::array());
  ASSERT_EQ(review["toReview"].size(), 1u);  // a group rule never maps a transaction
  EXPECT_EQ(review["toReview"][0]["groupRuleIds"], Json::array());
  // The start date drops e2 of 4 January and leaves e1, which the group rule still maps.
  EXPECT_EQ(call("ListMapperReview", {"Guest", "expense", "2025-01-05", ""})["mapped"].size(), 1u);
  EXPECT_EQ(callError("ListMapperReview", Json::array({"Guest", "Expense", "", ""})),
            "invalid mapper source \"Expense\"");
}
