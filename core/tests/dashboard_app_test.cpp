// The summary and the search as the page calls them, over the profile's real stores.
#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>

#include "call_helpers.h"
#include "dashboard/dates.h"
#include "dashboard/loader.h"

using coffrely::Json;
namespace fs = std::filesystem;
namespace dash = coffrely::dashboard;

namespace {

// Dates are counted from the same Today() the summary uses, so the due and expiry windows hold on
// whatever day the test runs.
std::string daysFromToday(int days) { return dash::formatDate(dash::Today() + std::chrono::days(days)); }

// Directory iteration has no fixed order; sorting lets two listings of the same tree compare
// equal.
std::vector<std::string> filesUnder(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) out.push_back(entry.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The receiver has a default because it matters just where the description is empty and the
// receiver is shown in its place.
Json txn(const std::string& entityId, const std::string& type, double amount, const std::string& date,
         const std::string& description, const std::string& receiver = "someone") {
  return Json{{"entityId", entityId},       {"type", type},        {"amount", amount}, {"date", date},
              {"description", description}, {"receiver", receiver}};
}

}  // namespace

class DashboardAppTest : public AppTest {
 protected:
  fs::path profileDir() { return dir / "profiles" / "Guest"; }
};

TEST_F(DashboardAppTest, AFreshProfileShowsZerosAndGainsNoFile) {
  // Taken before the first read and compared again after the summary and the search, so a store
  // file created merely by looking at a profile would show up as a difference.
  const auto before = filesUnder(dir.path());
  Json s = call("GetDashboardSummary", {"Guest"});
  EXPECT_EQ(s["asOf"], daysFromToday(0));
  for (const char* total : {"bankBalance", "cardDues", "investments", "investedCost", "retirement", "netWorth"}) {
    EXPECT_EQ(s[total], 0) << total;
  }
  for (const char* list : {"tasks", "budget", "recentTransactions"}) EXPECT_EQ(s[list], Json::array()) << list;
  ASSERT_EQ(s["bankFlow"].size(), 6u);
  // The flow runs from the oldest month to the current one, so index 5 is this month. The first
  // seven characters of a date are its year and month.
  EXPECT_EQ(s["bankFlow"][5]["month"], daysFromToday(0).substr(0, 7));
  for (const auto& month : s["bankFlow"]) EXPECT_EQ(month["in"].get<double>() + month["out"].get<double>(), 0);
  EXPECT_EQ(call("Search", {"Guest", "anything"}), Json::array());
  EXPECT_EQ(filesUnder(dir.path()), before);

  EXPECT_EQ(callError("GetDashboardSummary", Json::array({"Nobody"})), "profile not found");
  EXPECT_EQ(callError("Search", Json::array({"Nobody", "x"})), "profile not found");
}

TEST_F(DashboardAppTest, SummaryAndSearchReadEveryStore) {
  const std::string bank = call(
      "CreateBankAccount", {"Guest", Json{{"name", "Savings"}, {"bank", "State Bank"}, {"type", "savings"}}})["id"];
  const std::string card = call(
      "CreateCreditCard",
      {"Guest",
       Json{{"name", "Regalia"}, {"bank", "HDFC"}, {"type", "visa"}, {"billingDay", 5}, {"paymentDays", 20}}})["id"];
  // The bank balance comes to 50000 - 1200 - 300 = 48500. The last row has an empty description on
  // purpose, to make the receiver stand in for it.
  call("BulkCreateAccountTransactions", {"Guest", "Savings",
                                         Json::array({txn(bank, "credit", 50000, daysFromToday(-2), "Salary"),
                                                      txn(bank, "debit", 1200, daysFromToday(-1), "Rent"),
                                                      txn(bank, "debit", 300, daysFromToday(-1), "", "Corner shop")})});
  // On a card a debit raises what is owed and a credit lowers it: 1000 - 400 = 600.
  call("BulkCreateAccountTransactions", {"Guest", "Regalia",
                                         Json::array({txn(card, "debit", 1000, daysFromToday(-3), "Books"),
                                                      txn(card, "credit", 400, daysFromToday(-2), "Refund")})});
  // The retirement category puts the 1500 in both the investments and the retirement totals.
  // Thirty days to maturity is close enough to raise a task.
  call("CreateInvestment", {"Guest", Json{{"category", "retirement"},
                                          {"type", "invest"},
                                          {"name", "PPF"},
                                          {"accountId", bank},
                                          {"investedAmount", 1000},
                                          {"currentValue", 1500},
                                          {"investmentDate", "2020-04-01"},
                                          {"maturityDate", daysFromToday(30)}}});
  // The first of the month always lies in the current month, whereas a date a few days back could
  // fall into the previous one and drop out of the budget.
  const std::string thisMonth = daysFromToday(0).substr(0, 7);
  call("CreateExpense", {"Guest", Json{{"date", thisMonth + "-01"},
                                       {"description", "Dinner out"},
                                       {"category", "dining"},
                                       {"accountId", "cash"},
                                       {"amount", 800}}});
  // This expense names the bank account, yet the balance expected below is still 48500: expenses
  // do not move account balances, transactions do.
  call("CreateExpense", {"Guest", Json{{"date", "2020-01-15"},
                                       {"description", "Old groceries"},
                                       {"category", "groceries"},
                                       {"accountId", bank},
                                       {"amount", 50}}});
  call("SetCategoryBudget", {"Guest", "dining", 5000});
  const std::string folder = call("CreateVaultFolder", {"Guest", "Insurance"})["id"];
  call("CreateVaultDoc",
       {"Guest", Json{{"folderId", folder}, {"title", "Car policy"}, {"expires", daysFromToday(10)}}});
  // Unlike the calls above, this one takes a single object and finds the profile inside it.
  call("CreateIncomeStream", {Json{{"profileId", "Guest"},
                                   {"name", "Acme"},
                                   {"sourceType", "account"},
                                   {"taxStatus", "taxed"},
                                   {"bankAccount", "Savings"}}});

  Json s = call("GetDashboardSummary", {"Guest"});
  EXPECT_EQ(s["bankBalance"], 48500);
  EXPECT_EQ(s["cardDues"], 600);
  EXPECT_EQ(s["investments"], 1500);
  EXPECT_EQ(s["retirement"], 1500);
  // 48500 in the bank plus 1500 invested minus 600 owed is 49400. Retirement is already part of
  // investments and must not be added a second time.
  EXPECT_EQ(s["netWorth"], 49400);
  std::vector<std::string> kinds;
  for (const auto& t : s["tasks"]) {
    // Whether an advance tax task appears depends on the day of the run, so it is left out of the
    // comparison.
    if (t["kind"] != "advance_tax") kinds.push_back(t["kind"]);
  }
  // The card's due date moves with today, and with it the order of the tasks, so the kinds are
  // sorted before comparing.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{"card_due", "maturity", "vault_expiry"}));
  ASSERT_EQ(s["budget"].size(), 1u);  // only this month's expenses
  EXPECT_EQ(s["budget"][0], (Json{{"category", "dining"}, {"label", "Dining"}, {"spent", 800}, {"budget", 5000}}));
  // Newest first; of two rows on one day the one added later comes first; no description
  // shows the receiver.
  std::vector<std::string> recent;
  for (const auto& r : s["recentTransactions"]) recent.push_back(r["description"]);
  // Salary and Refund also share a day but belong to different accounts; there the bank account's
  // row comes before the card's.
  EXPECT_EQ(recent, (std::vector<std::string>{"Corner shop", "Rent", "Salary", "Refund", "Books"}));
  EXPECT_EQ(s["recentTransactions"][0]["accountName"], "Savings");
  EXPECT_EQ(s["recentTransactions"][0]["accountId"], bank);

  // The search looks at every month's expenses and at income streams.
  Json hits = call("Search", {"Guest", "groceries old"});
  // The words are given in the reverse of their order in "Old groceries", so the search must match
  // them one by one and not as a phrase.
  ASSERT_EQ(hits.size(), 1u);
  // The two escaped bytes are the UTF-8 form of the middle dot. The account shows by its name,
  // though the expense stores its id.
  EXPECT_EQ(hits[0]["subtitle"], "Groceries \xC2\xB7 Savings");
  // Neither word occurs in the name Acme, so the hit has to come from other text the search holds
  // for an income stream.
  EXPECT_EQ(call("Search", {"Guest", "salary income"})[0]["title"], "Acme");
  // Parts of words are enough, and both must match the same entry: "state" comes from the bank's
  // name and "sav" from the account's.
  Json account = call("Search", {"Guest", "state sav"});
  ASSERT_EQ(account.size(), 1u);
  EXPECT_EQ(account[0]["amount"], 48500);  // the same balance as the summary's
  EXPECT_FALSE(call("Search", {"Guest", "car policy"})[0].contains("amount"));

  // Transactions are found by payee, amount and account, and point at their account.
  Json shop = call("Search", {"Guest", "corner savings"});
  ASSERT_EQ(shop.size(), 1u);
  EXPECT_EQ(shop[0]["kind"], "transaction");
  EXPECT_EQ(shop[0]["title"], "Corner shop");
  EXPECT_EQ(shop[0]["tab"], "account");
  EXPECT_EQ(shop[0]["accountId"], bank);
  // A debit is stored as a positive 300 with its type; the search result carries the sign instead.
  EXPECT_EQ(shop[0]["amount"], -300);
  // The amount is found as a person would type it, with the thousands separator.
  Json rent = call("Search", {"Guest", "1,200"});
  ASSERT_EQ(rent.size(), 1u);
  EXPECT_EQ(rent[0]["title"], "Rent");
  EXPECT_EQ(call("Search", {"Guest", "refund regalia"})[0]["accountId"], card);
}

TEST_F(DashboardAppTest, AFailingStoreIsSkippedWithALogLine) {
  // The expense is saved first so that its store exists before it is overwritten. Its 20 in dining
  // would otherwise give a budget line, which makes the empty budget below meaningful.
  call("CreateExpense", {"Guest", Json{{"date", daysFromToday(0)},
                                       {"description", "Tea"},
                                       {"category", "dining"},
                                       {"accountId", "cash"},
                                       {"amount", 20}}});
  const std::string bank =
      call("CreateBankAccount", {"Guest", Json{{"name", "Savings"}, {"bank", "SBI"}, {"type", "savings"}}})["id"];
  call("CreateAccountTransaction", {"Guest", "Savings", txn(bank, "credit", 70, daysFromToday(0), "Gift")});
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the summary opens the file.
  std::ofstream(profileDir() / "db" / "expense.db", std::ios::trunc)
      << "this is not a database, it is a long enough text";

  testing::internal::CaptureStderr();
  Json s = call("GetDashboardSummary", {"Guest"});
  const std::string log = testing::internal::GetCapturedStderr();
  // The text after the prefix is the database library's own reason, so just the prefix is
  // compared.
  EXPECT_NE(log.find("dashboard: profile \"Guest\": skip expenses: "), std::string::npos) << log;
  EXPECT_EQ(s["budget"], Json::array());
  EXPECT_EQ(s["bankBalance"], 70);  // the other stores still count
}

TEST(TaxAutoFillMerge, FillsOnlyWhatIsStillZero) {
  coffrely::taxes::AutoFill fill;
  fill.salary.amount = 1200000;
  fill.otherIncome.amount = 30000;
  fill.tds.amount = 90000;
  fill.deductions["80C"].amount = 150000;
  // The source ignores the year it is asked for and returns a copy of the same figures, so the
  // differences below come from what was stored beforehand.
  const auto source = [&](int) { return fill; };
  // A fixed day: December 2025 lies in the financial year that began in April 2025.
  const dash::Day today = *dash::parseDate("2025-12-01");

  dash::DashboardInputs none;
  dash::applyTaxAutoFill("P", none, today, source);
  ASSERT_TRUE(none.taxYear);  // a year appears when the stores show income
  EXPECT_EQ(none.taxYear->yearStart, 2025);
  EXPECT_EQ(none.taxYear->salary, 1200000);
  EXPECT_EQ(none.taxYear->tdsProjected, 90000);

  dash::DashboardInputs stored;
  // Salary is already set and must stay, while otherIncome is zero and so takes the 30000 found in
  // the stores.
  stored.taxYear = coffrely::taxes::TaxYear{.yearStart = 2025, .salary = 500000, .advancePaid = 0};
  // Two rows share section 80C: the one at zero takes the 150000 and the one at 20000 keeps its
  // figure. Section 80D has no figure in the source and stays at zero.
  stored.deductions = {{.section = "80C", .claimed = 0, .limit = 150000},
                       {.section = "80D", .claimed = 0, .limit = 25000},
                       {.section = "80C", .claimed = 20000, .limit = 150000}};
  dash::applyTaxAutoFill("P", stored, today, source);
  EXPECT_EQ(stored.taxYear->salary, 500000);  // the user's own figure stays
  EXPECT_EQ(stored.taxYear->otherIncome, 30000);
  EXPECT_EQ(stored.taxYear->advancePaid, 0);
  EXPECT_EQ(stored.deductions[0].claimed, 150000);
  EXPECT_EQ(stored.deductions[1].claimed, 0);
  EXPECT_EQ(stored.deductions[2].claimed, 20000);

  // A source with nothing but zeros must not bring a tax year into being.
  dash::DashboardInputs quiet;
  dash::applyTaxAutoFill("P", quiet, today, [](int) { return coffrely::taxes::AutoFill{}; });
  EXPECT_FALSE(quiet.taxYear);

  testing::internal::CaptureStderr();
  // The return type is spelled out because a body that just throws would be deduced as void. The
  // exception must end in a log line and not reach the caller.
  dash::applyTaxAutoFill("P", stored, today,
                         [](int) -> coffrely::taxes::AutoFill { throw std::runtime_error("boom"); });
  EXPECT_NE(testing::internal::GetCapturedStderr().find("dashboard: profile \"P\": skip tax auto-fill: boom"),
            std::string::npos);
}

TEST_F(DashboardAppTest, StoredRowsComeNewestFirstWhateverTheirDateText) {
  const std::string bank =
      call("CreateBankAccount", {"Guest", Json{{"name", "Savings"}, {"bank", "SBI"}, {"type", "savings"}}})["id"];
  call("BulkCreateAccountTransactions",
       {"Guest", "Savings",
        Json::array({txn(bank, "credit", 1, "2025-03-05", "b"), txn(bank, "credit", 2, "2025-03-04", "a"),
                     txn(bank, "credit", 4, "2025-03-05", "c")})});
  {
    // Rows written by another program need not hold plain dates.
    SQLite::Database db((profileDir() / "account" / "Savings" / "transactions.db").string(), SQLite::OPEN_READWRITE);
    // The enclosing block closes this second connection before the summary reads the store.
    // Compared as text, "2025-03-05 10:00" sorts after "2025-03-05", and "someday" after both,
    // since letters come after digits.
    db.exec(
        "INSERT INTO account_transaction (id, entity_id, type, amount, date, receiver, description) VALUES "
        "('x1', '" +
        bank +
        "', 'credit', 8, '2025-03-05 10:00', 'r', 'later that day'),"
        "('x2', '" +
        bank + "', 'credit', 16, 'someday', 'r', 'no date')");
  }
  Json s = call("GetDashboardSummary", {"Guest"});
  std::vector<std::string> recent;
  for (const auto& r : s["recentTransactions"]) recent.push_back(r["description"]);
  EXPECT_EQ(recent, (std::vector<std::string>{"no date", "later that day", "c", "b", "a"}));
  // The amounts 1, 2, 4, 8 and 16 are powers of two, so a wrong sum tells which rows were left
  // out.
  EXPECT_EQ(s["bankBalance"], 31);
}
