// The dashboard's figures over hand-made snapshots and fixed days.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "dashboard/summary.h"
#include "dashboard/tax_estimate.h"
#include "dashboard/transfers.h"

using namespace coffrely::dashboard;

namespace {

// Dereferences the parsed date without a check, so callers must pass a real date.
Day day(const char* text) { return *parseDate(text); }

// The two zeros are the billing day and the payment days, which a bank account does not have.
Account bank(std::string id, std::string name) {
  return Account{id, name, "State Bank", std::string(kBankKind), "1234", 0, 0};
}
// By default the statement falls on the 5th and payment 20 days later, so a card's due date is the
// 25th.
Account card(std::string id, std::string name, int billingDay = 5, int paymentDays = 20) {
  return Account{id, name, "HDFC", std::string(kCardKind), "4111", billingDay, paymentDays};
}

// Cost and value differ, 1000 against 1100, so that a total taken from the wrong field is noticed.
// The id goes into the name so that task titles tell the holdings apart.
coffrely::investment::Investment holding(std::string id, std::string maturity, std::string status = "active",
                                         std::string type = "invest") {
  coffrely::investment::Investment h;
  h.id = id;
  h.name = "FD " + id;
  h.category = "fixed_deposit";
  h.type = type;
  h.status = status;
  h.investedAmount = 1000;
  h.currentValue = 1100;
  h.maturityDate = maturity;
  return h;
}

// Keeps the order of the tasks, so comparing the titles also checks how they are sorted.
std::vector<std::string> titles(const std::vector<Task>& tasks) {
  std::vector<std::string> out;
  for (const auto& t : tasks) out.push_back(t.title);
  return out;
}

}  // namespace

// The second row, traced: 1500000 less the standard deduction of 75000 leaves 1425000; 400000 at
// 5%, 400000 at 10% and 225000 at 15% give 20000 + 40000 + 33750 = 93750, and 4% cess makes 97500.
TEST(TaxEstimate, WorkedExamplesAndTheOlderNewRegime) {
  struct Case {
    const char* regime;
    int year;
    double salary, other, deductions, tax;
  } cases[] = {
      {"new", 2025, 1275000, 0, 0, 0},               // taxable exactly at the rebate limit
      {"new", 2025, 1500000, 0, 0, 97500},           // 93750 of slab tax with cess
      {"old", 2025, 600000, 0, 0, 23400},            // 22500 with cess
      {"new", 2025, 1285000, 0, 0, 10400},           // marginal relief: 10000 over the limit
      {"new", 2024, 1075000, 0, 0, 52000},           // 300000/700000 table, 700000 rebate limit
      {"new", 2025, 1075000, 0, 0, 0},               // the same income under the 2025 table
      {"old", 2025, 550000, 0, 0, 0},                // exactly 500000 taxable: no tax, no relief
      {"old", 2025, 800000, 0, 150000, 33800},       // deductions count in the old regime
      {"new", 2025, 800000, 500000, 150000, 26000},  // but not in the new one: relief caps at 25000
      {"new", 2025, 0, 1300000, 0, 78000},           // no salary, no standard deduction: 75000
  };
  // The doubles are compared exactly. In the marginal relief row, 1285000 - 75000 = 1210000 is
  // 10000 over the limit; the slab tax of 61500 is cut to that 10000, and cess is added
  // afterwards, giving 10400.
  for (const auto& c : cases) {
    EXPECT_EQ(EstimateTax(c.regime, c.year, c.salary, c.other, c.deductions), c.tax)
        << c.regime << " " << c.year << " salary " << c.salary << " other " << c.other;
  }
}

// The same cases the page's estimator is held to, worked out by hand.
TEST(TaxEstimate, SharedTableOfCases) {
  // The macro must expand to a string literal, as it is joined to the path at compile time. The
  // table is then found from any working directory.
  std::ifstream file(COFFRELY_SOURCE_DIR "/core/tests/data/tax_estimates.json");
  ASSERT_TRUE(file) << "tax_estimates.json not found";
  const auto table = nlohmann::json::parse(file);
  // An empty table would let the loop below pass without having checked anything.
  ASSERT_FALSE(table.at("cases").empty());
  for (const auto& c : table.at("cases")) {
    const auto estimate =
        EstimateTaxDetails(c.at("regime").get<std::string>(), c.at("year").get<int>(), c.at("salary").get<double>(),
                           c.at("otherIncome").get<double>(), c.at("deductions").get<double>());
    const std::string why = c.at("why").get<std::string>();
    EXPECT_EQ(estimate.taxable, c.at("taxable").get<double>()) << why;
    EXPECT_EQ(estimate.tax, c.at("tax").get<double>()) << why;
    // The short form must give the same tax as the detailed one, so that callers of either see one
    // figure.
    EXPECT_EQ(EstimateTax(c.at("regime").get<std::string>(), c.at("year").get<int>(), c.at("salary").get<double>(),
                          c.at("otherIncome").get<double>(), c.at("deductions").get<double>()),
              estimate.tax)
        << why;
  }
}

TEST(TaxEstimate, AdvanceTaxTakesTheNextUnpaidInstalment) {
  auto schedule = AdvanceTaxSchedule(2025);
  // The schedule of a year runs into the next calendar year: the fourth instalment of 2025 is due
  // in March 2026. Shares are cumulative, so the last is the whole tax.
  EXPECT_EQ(schedule[0].due, "2025-06-15");
  EXPECT_EQ(schedule[3].due, "2026-03-15");
  EXPECT_EQ(schedule[3].share, 1.0);

  // Salary 1500000: 97500 in the new regime, more in the old one.
  const coffrely::taxes::TaxYear year{.yearStart = 2025, .salary = 1500000};
  // One day after the June date, so the September instalment is next, with 45% of the year's tax.
  auto task = advanceTaxTask(year, {}, day("2025-06-16"));
  ASSERT_TRUE(task);
  EXPECT_EQ(task->date, "2025-09-15");
  EXPECT_EQ(task->detail, "45% cumulative");
  EXPECT_EQ(task->amount, 43875);  // floor(97500 * 0.45 + 0.5)
  EXPECT_EQ(task->id, "advance-tax");
  EXPECT_EQ(task->tab, "taxes");

  // An instalment due today is still open: 97500 * 0.15 = 14625.
  auto onTheDay = advanceTaxTask(year, {}, day("2025-06-15"));
  ASSERT_TRUE(onTheDay);
  EXPECT_EQ(onTheDay->detail, "15% cumulative");
  EXPECT_EQ(onTheDay->amount, 14625);

  // Tax deducted at source comes off the year's tax before the share is taken, while advance tax
  // already paid comes off the share itself. Swapping the two would give a different amount.
  auto withTds = year;
  withTds.tdsProjected = 17500;
  withTds.advancePaid = 10000;
  EXPECT_EQ(advanceTaxTask(withTds, {}, day("2025-06-16"))->amount, 26000);  // 80000 * 0.45 - 10000

  auto paidUp = year;
  // Exactly the September share of 97500, so nothing is left to pay for that instalment.
  paidUp.advancePaid = 43875;
  EXPECT_FALSE(advanceTaxTask(paidUp, {}, day("2025-06-16")));  // later instalments are not looked at
  EXPECT_FALSE(advanceTaxTask(year, {}, day("2026-03-16")));    // the year's last one has passed
  // Without a stored year there is nothing to estimate from, and hence no task.
  EXPECT_FALSE(advanceTaxTask(std::nullopt, {}, day("2025-06-16")));
  // 1000000 less 75000 is 925000, below the rebate limit of 1200000, so the tax is zero and no
  // task appears.
  EXPECT_FALSE(advanceTaxTask(coffrely::taxes::TaxYear{.yearStart = 2025, .salary = 1000000}, {}, day("2025-06-16")));

  // Deductions lower the old regime's figure below the new one's, each capped at its limit.
  const coffrely::taxes::TaxYear oldWins{.yearStart = 2025, .salary = 1600000};
  std::vector<coffrely::taxes::Deduction> claims{{.section = "80C", .claimed = 900000, .limit = 150000},
                                                 {.section = "80D", .claimed = 25000, .limit = 0}};
  // new: taxable 1525000 -> 20000 + 40000 + 48750 = 108750 -> 113100
  // old: taxable 1400000 -> 12500 + 100000 + 120000 = 232500; the new regime is still lower
  EXPECT_EQ(advanceTaxTask(oldWins, claims, day("2025-04-01"))->amount, std::floor(113100 * 0.15 + 0.5));
}

TEST(CardDue, StatementDayClampsToTheMonthAndTheFirstFutureDueWins) {
  struct Case {
    int billingDay, paymentDays;
    const char* today;
    const char* due;
  } cases[] = {
      {31, 20, "2025-04-10", "2025-04-20"},  // March 31 + 20 days
      {31, 0, "2025-04-29", "2025-04-30"},   // April has 30 days
      {31, 20, "2025-03-19", "2025-03-20"},  // February 28 + 20 days
      {5, 20, "2025-01-25", "2025-01-25"},   // due today counts
      {5, 20, "2025-01-26", "2025-02-25"},  {0, 20, "2025-01-26", ""}, {5, -1, "2025-01-26", ""},
  };
  // The due date is the statement day plus the payment days, and the first one not before today is
  // taken. For billing day 5 on 26 January, 5 January + 20 days is the 25th and has passed, so the
  // answer is 25 February. A billing day of 0 or a negative number of payment days gives an empty
  // text.
  for (const auto& c : cases) {
    EXPECT_EQ(NextCardDue(c.billingDay, c.paymentDays, day(c.today)), c.due) << c.billingDay << " " << c.today;
  }
}

TEST(Summary, CardBalanceIsOwedAndBecomesAPaymentTask) {
  DashboardInputs in;
  in.accounts = {bank("a", "Savings"), card("c", "Regalia"), card("z", "Zero")};
  // The rows are not in date order, and t7 names an account that is not in the list; its 99999
  // would swamp each total if it were counted.
  in.transactions = {{"t1", "a", "credit", 5000, "2025-03-02", "salary"},
                     {"t2", "a", "debit", 1200, "2025-03-01", "rent"},
                     {"t3", "c", "debit", 1000, "2025-03-03", "shop"},
                     {"t4", "c", "credit", 400, "2025-03-04", "refund"},
                     {"t5", "z", "debit", 300, "2025-03-01", "x"},
                     {"t6", "z", "credit", 300, "2025-03-05", "x"},
                     {"t7", "unknown", "credit", 99999, "2025-03-05", "ignored"}};
  const Summary s = Build(day("2025-03-10"), in);
  // 5000 - 1200 = 3800 in the bank, and 1000 - 400 = 600 owed on Regalia; net worth is the
  // difference, 3200.
  EXPECT_EQ(s.bankBalance, 3800);
  EXPECT_EQ(s.cardDues, 600);
  EXPECT_EQ(s.netWorth, 3200);
  ASSERT_EQ(s.tasks.size(), 1u);  // the paid-off card has none
  EXPECT_EQ(s.tasks[0].kind, "card_due");
  EXPECT_EQ(s.tasks[0].title, "Regalia payment");
  EXPECT_EQ(s.tasks[0].detail, "HDFC");
  EXPECT_EQ(s.tasks[0].amount, 600);
  // The statement of 5 March plus 20 days, the first due date on or after 10 March.
  EXPECT_EQ(s.tasks[0].date, "2025-03-25");
  EXPECT_EQ(s.tasks[0].tab, "account");

  auto balances = Balances(in.accounts, in.transactions);
  // A settled account keeps its entry with zero, and at() would throw if it were missing; an id
  // outside the account list gets no entry at all.
  EXPECT_EQ(balances.at("z"), 0);
  EXPECT_EQ(balances.count("unknown"), 0u);
}

TEST(Summary, MaturityAndExpiryWindowsAtTheirEdges) {
  DashboardInputs in;
  // Seen from 31 May 2025, the ids give the distance in days: m60 lies 60 days ahead and p90 90
  // days back. Those two are the last days inside the maturity window, and m61 and p91 fall just
  // outside.
  in.investments = {holding("m60", "2025-07-30"),
                    holding("m61", "2025-07-31"),
                    holding("p90", "2025-03-02"),
                    holding("p91", "2025-03-01"),
                    holding("shut", "2025-06-01", "matured"),
                    holding("red", "2025-06-01", "active", "redemption"),
                    holding("bad", "someday")};
  auto docAt = [](std::string id, std::string expires) {
    coffrely::vault::Doc d;
    d.id = id;
    d.title = "Doc " + id;
    d.folder = "Insurance";
    d.expires = expires;
    return d;
  };
  // The expiry window is 30 days either way. A document that expires today "expires"; from the
  // next day on it has "expired". An empty date raises no task.
  in.vaultDocs = {docAt("today", "2025-05-31"),
                  docAt("yesterday", "2025-05-30"),
                  docAt("in30", "2025-06-30"),
                  docAt("in31", "2025-07-01"),
                  docAt("ago30", "2025-05-01"),
                  docAt("ago31", "2025-04-30"),
                  docAt("none", "")};
  const Summary s = Build(day("2025-05-31"), in);
  // The list is in date order across both kinds, from 2 March for p90 to 30 July for m60.
  EXPECT_EQ(titles(s.tasks),
            (std::vector<std::string>{"FD p90 has matured", "Doc ago30 expired", "Doc yesterday expired",
                                      "Doc today expires", "Doc in30 expires", "FD m60 matures"}));
  EXPECT_EQ(s.tasks[0].detail, "Renew or redeem");
  EXPECT_EQ(s.tasks[0].amount, 1100);
  EXPECT_EQ(s.tasks[1].detail, "Insurance");
  // A document has no money attached, so its amount stays unset and is not zero.
  EXPECT_FALSE(s.tasks[1].amount);
  // Closed holdings and redemptions stay out of the totals.
  EXPECT_EQ(s.investments, 1100 * 5);
  // Five of the seven holdings count. The one whose maturity date cannot be read is among them: it
  // raises no task, but its money is still there.
  EXPECT_EQ(s.investedCost, 1000 * 5);
}

TEST(Summary, BudgetOfTheMonthSortedBySpending) {
  auto spend = [](std::string date, std::string category, double amount) {
    coffrely::expense::Expense e;
    e.date = date;
    e.category = category;
    e.amount = amount;
    return e;
  };
  // The first and the last day of March both belong to the month, so dining comes to 300 + 200 =
  // 500. The housing row is from February and stays out.
  const std::vector<coffrely::expense::Expense> expenses{
      spend("2025-03-01", "dining", 300), spend("2025-03-31", "dining", 200), spend("2025-03-15", "groceries", 900),
      spend("2025-02-28", "housing", 5000), spend("2025-03-02", "fuel", 700)};
  const auto lines = MonthBudget(expenses, {{"health", 1000}, {"dining", 400}}, day("2025-03-20"));
  // Groceries has no budget and still gets a line for its 900; the 700 under fuel gets none.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].category, "groceries");
  EXPECT_EQ(lines[0].spent, 900);
  EXPECT_EQ(lines[1].label, "Dining");
  EXPECT_EQ(lines[1].spent, 500);
  // Spending may exceed the budget; both figures are reported as they are, 500 against 400.
  EXPECT_EQ(lines[1].budget, 400);
  EXPECT_EQ(lines[2].category, "health");  // a budget with nothing spent still shows
  EXPECT_EQ(lines[2].spent, 0);

  EXPECT_EQ(CategoryLabel("subscriptions"), "Subscriptions");
  EXPECT_EQ(CategoryLabel("fuel"), "Fuel");
  EXPECT_EQ(CategoryLabel(""), "");
}

TEST(Summary, BankFlowLeavesOutTransfersBetweenOwnAccounts) {
  DashboardInputs in;
  in.accounts = {bank("a", "A"), bank("b", "B"), card("c", "C")};
  in.transactions = {
      {"1", "a", "debit", 5000, "2025-03-01", "to B"},  // pairs with 2 (3 days)
      {"2", "b", "credit", 5000, "2025-03-04", "from A"},
      {"3", "a", "debit", 700, "2025-03-01", "to B late"},  // 4 days: no pair
      {"4", "b", "credit", 700, "2025-03-05", "from A late"},
      {"5", "a", "debit", 250.004, "2025-03-10", "card bill"},  // pairs with the card's credit
      {"6", "c", "credit", 250.0, "2025-03-10", "payment"},
      {"7", "a", "credit", 100, "2024-09-30", "too old"},
      {"8", "a", "credit", 100, "2024-10-01", "oldest month"},
      {"9", "a", "fee", 10, "2025-03-02", "fee"},
      {"10", "a", "credit", 10, "2025-3", "short date"},
  };
  const auto flow = BankFlow(in.accounts, in.transactions, day("2025-03-20"));
  // Six months ending with that of the given day, so October 2024 is the oldest and 30 September
  // falls just before it.
  ASSERT_EQ(flow.size(), 6u);
  EXPECT_EQ(flow.front().month, "2024-10");
  EXPECT_EQ(flow.front().in, 100);
  EXPECT_EQ(flow.back().month, "2025-03");
  // The late pair counts on both sides because it was not recognised as a transfer: 700 in, and
  // 700 plus the fee of 10 out. The row with the short date is in neither figure.
  EXPECT_EQ(flow.back().in, 700);
  EXPECT_EQ(flow.back().out, 710);
  // The four months between have no transactions but must still be present, with zeros.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(flow[i].in + flow[i].out, 0) << flow[i].month;

  auto pairs = TransferPairs(in.transactions, in.accounts);
  // One flag for each transaction, in list order, set on both halves of a pair. Rows 5 and 6 match
  // although 250.004 and 250.0 differ, as they are equal to the paisa.
  EXPECT_EQ(pairs, (std::vector<bool>{true, true, false, false, true, true, false, false, false, false}));
}

TEST(Summary, TransferTiesGoToTheNearestThenTheFirstListedCredit) {
  const std::vector<Account> accounts{bank("a", "A"), bank("b", "B"), bank("c", "C")};
  const std::vector<Txn> txns{
      {"d", "a", "debit", 100, "2025-03-05", ""},   {"c1", "b", "credit", 100, "2025-03-07", ""},  // 2 days after
      {"c2", "c", "credit", 100, "2025-03-03", ""},  // 2 days before, listed later
      {"c3", "a", "credit", 100, "2025-03-05", ""},  // same account: never a transfer
      {"c4", "b", "credit", 100, "2025-03-09", ""},
  };
  // c1 and c2 are equally near, so list order decides for c1. The debit is then used up and c2
  // stays unpaired. c4 lies four days away, beyond the three that a transfer may take.
  EXPECT_EQ(TransferPairs(txns, accounts), (std::vector<bool>{true, true, false, false, false}));
}

TEST(Summary, RecentTransactionsNewestFirstKeepingListOrderOnTies) {
  DashboardInputs in;
  in.accounts = {bank("a", "Savings"), card("c", "Regalia")};
  in.transactions = {{"a3", "a", "credit", 1, "2025-03-03", "x"}, {"a2", "a", "credit", 1, "2025-03-02", "x"},
                     {"a1", "a", "credit", 1, "2025-03-01", "x"}, {"c4", "c", "debit", 1, "2025-03-04", "y"},
                     {"c3", "c", "debit", 1, "2025-03-03", "y"},  {"c2", "c", "debit", 1, "2025-03-02", "y"},
                     {"c1", "c", "debit", 1, "2025-03-01", "y"},  {"u9", "u", "debit", 1, "2025-12-31", "y"}};
  const Summary s = Build(day("2025-03-10"), in);
  std::vector<std::string> ids;
  for (const auto& r : s.recentTransactions) ids.push_back(r.id);
  // Six rows at most: a1 and c1 share 1 March, a1 is listed first and takes the last place. u9 is
  // the newest of all but belongs to no known account.
  EXPECT_EQ(ids, (std::vector<std::string>{"c4", "a3", "c3", "a2", "c2", "a1"}));
  EXPECT_EQ(s.recentTransactions[0].accountName, "Regalia");
  EXPECT_EQ(s.recentTransactions[1].accountName, "Savings");
}

TEST(Summary, DatesAndFinancialYears) {
  EXPECT_EQ(FinancialYearStart("2025-03-31"), 2024);
  // A time after the date is ignored, while an impossible day or a missing day gives 0.
  EXPECT_EQ(FinancialYearStart("2025-04-01T10:00"), 2025);
  EXPECT_EQ(FinancialYearStart("2025-02-30"), 0);
  EXPECT_EQ(FinancialYearStart("2025-04"), 0);
  // The result holds the written and the stored form side by side; text that is no date comes back
  // unchanged.
  EXPECT_EQ(longDate("2025-03-05"), "5 Mar 2025 2025-03-05");
  EXPECT_EQ(longDate("soon"), "soon");
  // 2024 is a leap year, so 29 February lies between the two days.
  EXPECT_EQ(daysBetween(day("2024-02-28"), day("2024-03-01")), 2);
}
