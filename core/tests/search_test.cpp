// Finding records by remembered words, over a hand-made snapshot.
#include <gtest/gtest.h>

#include "dashboard/search.h"

using namespace coffrely::dashboard;

namespace {

coffrely::expense::Expense spend(std::string id, std::string description, std::string date,
                                 std::string account = "cash", std::vector<std::string> groups = {}) {
  coffrely::expense::Expense e;
  e.id = id;
  e.description = description;
  e.date = date;
  e.category = "dining";
  e.accountId = account;
  e.amount = 250;
  e.groups = groups;
  return e;
}

// The records share words, so a query has to pick between them: three expenses are spelled lunch
// in different cases, and two accounts carry HDFC. Changing a name here can change the expected
// ids of several tests below.
DashboardInputs profile() {
  DashboardInputs in;
  in.accounts = {{"sav", "Savings", "State Bank of India", "bank", "00112233"},
                 {"cur", "Current", "HDFC", "bank", "998877"},
                 {"reg", "Regalia", "HDFC Bank", "credit_card", "4111 2222", 5, 20},
                 {"amz", "Amazon Pay", "ICICI", "credit_card", "5555", 10, 18}};
  // These two rows give the amounts checked later: the 9000 credit becomes the balance of sav, and
  // the 1500 debit becomes a positive 1500 on the card reg.
  in.transactions = {{"t1", "sav", "credit", 9000, "2025-03-01", ""}, {"t2", "reg", "debit", 1500, "2025-03-02", ""}};
  in.expenses = {spend("e1", "Lunch", "2025-03-05", "sav", {"Office", "Team"}), spend("e2", "lunch", "2025-03-04"),
                 spend("e3", "LUNCH", "2025-02-01"), spend("e4", "Taxi", "2025-02-28", "gone")};
  coffrely::investment::Investment fd;
  fd.id = "fd";
  fd.name = "SBI deposit";
  fd.category = "fixed_deposit";
  fd.accountId = "cash";
  fd.currentValue = 105000;
  coffrely::investment::Investment mf = fd;
  mf.id = "mf";
  mf.name = "Index fund";
  mf.category = "equity_mf";
  mf.accountId = "sav";
  in.investments = {fd, mf};
  in.incomeStreams = {{"s1", "Guest", "Acme salary", "account", "taxed", "Savings"},
                      {"s2", "Guest", "Tuition", "cash", "non_taxed", ""}};
  coffrely::vault::Doc passport;
  passport.id = "v1";
  passport.title = "Passport";
  passport.folder = "Identity";
  passport.reference = "Z1234567";
  passport.groups = {"Travel"};
  passport.expires = "2031-07-09";
  // The copy keeps the folder Identity but loses reference, groups and expiry, so queries on those
  // three can match only v1.
  coffrely::vault::Doc deed = passport;
  deed.id = "v2";
  deed.title = "Sale deed";
  deed.reference = "";
  deed.groups = {};
  deed.expires = "";
  in.vaultDocs = {passport, deed};
  return in;
}

// Keeps the order of the hits, so comparing with a list of ids checks the ranking as well as the
// matches.
std::vector<std::string> ids(const std::vector<SearchHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.id);
  return out;
}

}  // namespace

TEST(Search, WordsInAnyOrderOverEveryKind) {
  const DashboardInputs in = profile();
  struct Case {
    const char* query;
    std::vector<std::string> ids;
  } cases[] = {
      {"bank sav", {"sav"}},
      {"SAV   Bank", {"sav"}},
      {"credit card", {"reg", "amz"}},
      {"bank account", {"sav", "cur"}},
      {"hdfc", {"cur", "reg"}},  // the kind's own words are matched, not the bank's "Bank"
      {"4111", {"reg"}},
      {"mar 2025", {"e1"}},  // the long date form; "lunch" repeats are not looked at
      {"feb 2025", {"e4"}},
      {"team office", {"e1"}},  // group names
      {"fixed deposit", {"fd"}},
      {"equity mf", {"mf"}},
      {"salary", {"s1", "s2"}},
      {"income", {"s1", "s2"}},
      {"expires", {"v1"}},
      {"jul 2031 travel", {"v1"}},
      {"z1234567", {"v1"}},
      {"   ", {}},
      {"nothing-like-this", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ids(Search(c.query, in)), c.ids) << c.query;
}

TEST(Search, HitsCarryTheirScreenAmountAndNames) {
  const DashboardInputs in = profile();
  auto account = Search("savings state", in);
  ASSERT_EQ(account.size(), 1u);
  EXPECT_EQ(account[0].kind, "account");
  EXPECT_EQ(account[0].tab, "account");
  EXPECT_EQ(account[0].subtitle, "State Bank of India");
  EXPECT_EQ(account[0].amount, 9000);

  auto card = Search("regalia", in);
  EXPECT_EQ(card[0].kind, "credit_card");
  EXPECT_EQ(card[0].tab, "account");
  EXPECT_EQ(card[0].amount, 1500);

  auto lunch = Search("lunch", in);
  ASSERT_EQ(lunch.size(), 1u);  // Lunch, lunch and LUNCH: the newest only
  // The subtitle joins the category with a capital, the account's name looked up from "sav", and
  // the groups in their stored order. The bytes C2 B7 are the middle dot in UTF-8.
  EXPECT_EQ(lunch[0].subtitle, "Dining \xC2\xB7 Savings \xC2\xB7 Office \xC2\xB7 Team");
  EXPECT_EQ(lunch[0].date, "2025-03-05");
  EXPECT_EQ(Search("taxi", in)[0].subtitle, "Dining \xC2\xB7 gone");  // an unknown account id shows as is

  // No account in the profile has the id "cash", yet it is shown as "Cash" and not as is, unlike
  // "gone" above.
  EXPECT_EQ(Search("sbi deposit", in)[0].subtitle, "Cash");
  EXPECT_EQ(Search("index fund", in)[0].subtitle, "Savings");
  EXPECT_EQ(Search("tuition", in)[0].subtitle, "cash");  // no bank account: the source type
  EXPECT_FALSE(Search("tuition", in)[0].amount);
  auto doc = Search("passport", in);
  EXPECT_EQ(doc[0].date, "2031-07-09");
  EXPECT_EQ(doc[0].subtitle, "Identity");
  EXPECT_FALSE(doc[0].amount);
}

TEST(Search, EachKindStopsAtItsOwnLimit) {
  DashboardInputs in = profile();
  in.expenses.clear();
  // Each description has its own number because repeats of one description would fold into a
  // single hit, as lunch does. The dates are equal, and the hits keep the order of adding, so hit
  // 99 is x99.
  for (int i = 0; i < 150; ++i)
    in.expenses.push_back(spend("x" + std::to_string(i), "Chai " + std::to_string(i), "2025-03-01"));
  // A match of another kind, which must still come through after the expenses have used up their
  // own hundred.
  in.investments[0].name = "Chai fund";
  const auto hits = Search("chai", in);
  ASSERT_EQ(hits.size(), kHitsPerKind + 1);
  EXPECT_EQ(hits[99].id, "x99");
  EXPECT_EQ(hits.back().id, "fd");
}

namespace {

// The row holds views of its texts, so strings passed in must outlive each use of the row;
// literals do.
coffrely::account::SearchRow row(std::string_view id, std::string_view date, double amount, std::string_view receiver,
                                 std::string_view description = "") {
  return {id, "debit", amount, date, receiver, description};
}

// Offers the rows one at a time together with their account; take() then hands back the hits,
// newest first.
std::vector<std::string> foundBy(std::string_view query) {
  const Account savings{"sav", "Savings", "SBI", "bank", ""};
  TransactionSearch search(query);
  const coffrely::account::SearchRow rows[] = {
      row("swiggy", "2025-03-14", 412.5, "SWIGGY BANGALORE", "UPI/P2M/Swiggy order"),
      row("rent", "2025-03-01", 150000, "Landlord"),
      row("cheque", "2025-02-11", 1500, "", "CHQ DEP 000123"),
  };
  for (const auto& r : rows) search.offer(savings, r);
  return ids(search.take());
}

}  // namespace

TEST(Search, TransactionsByPayeeDescriptionAmountDateAndAccount) {
  struct Case {
    const char* query;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"swiggy", {"swiggy"}},     // payee and description, any case
      {"p2m order", {"swiggy"}},  // words of the description in any order
      {"412.50", {"swiggy"}},     // the amount as the list prints it
      {"1,50,000", {"rent"}},     // Indian digit groups
      {"150000", {"rent"}},
      {"1500", {"rent", "cheque"}},  // a part of 150000.00 too, newest first
      {"feb 2025", {"cheque"}},      // the long date
      {"2025-03", {"swiggy", "rent"}},
      {"savings landlord", {"rent"}},  // the account's name
      {"landlord swiggy", {}},         // every word must hold
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(foundBy(c.query), c.ids) << c.query;
}

TEST(Search, TransactionsKeepOnlyTheNewestHundred) {
  const Account card{"reg", "Regalia", "HDFC", "credit_card", ""};
  TransactionSearch search("chai");
  std::vector<std::string> keep;  // texts the rows borrow
  // Room for two strings per round over 150 rounds. Without it the vector would move its strings
  // when growing, and views into short ones, whose characters usually sit inside the string
  // object, would dangle.
  keep.reserve(300);
  for (int i = 0; i < 150; ++i) {
    // Dates out of order, as rows come in the order they were added.
    const int day = (i * 37) % 150;
    keep.push_back("t" + std::to_string(day));
    char date[16];
    // Larger days give later dates, and 28 days fit in any month: day 50 becomes 2024-02-23 and
    // day 149 becomes 2024-06-10.
    std::snprintf(date, sizeof date, "2024-%02d-%02d", 1 + day / 28, 1 + day % 28);
    keep.push_back(date);
    search.offer(card, row(keep[keep.size() - 2], keep.back(), 10, "Chai point"));
  }
  const auto hits = search.take();
  ASSERT_EQ(hits.size(), kHitsPerKind);
  EXPECT_EQ(hits.front().id, "t149");
  // Of days 0 to 149 the newest hundred are 50 to 149, so t50 is the last one kept.
  EXPECT_EQ(hits.back().id, "t50");
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i - 1].date, hits[i].date);
  EXPECT_EQ(hits.front().accountId, "reg");
}
