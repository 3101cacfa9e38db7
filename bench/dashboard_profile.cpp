/*
 * Builds a large, made-up finance profile in a temporary folder, entirely through the app's own
 * calls, and keeps it for the rest of the process. The first request starts the app and creates
 * the accounts, whose ids and names the transactions, expenses, holdings and income then refer to.
 * One seeded random source is handed from step to step, so the order of the steps and the number
 * of draws in each decide the data. Dates count back or ahead from today, so the profile keeps
 * recent entries whenever it is built. At exit the app is shut down before its folder is deleted.
 */
#include "dashboard_profile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "dashboard/dates.h"
#include "paths/folders.h"
#include "synthetic.h"

namespace bench {
namespace fs = std::filesystem;
namespace dash = coffrely::dashboard;
using coffrely::account::Transaction;

namespace {

// Also the index range for kBanks, which has eight names, so a higher count needs more names
// there.
constexpr int kBankAccounts = 8;
// The card names and networks in createAccounts have two entries each and must grow along with
// this.
constexpr int kCards = 2;
// Includes the transfers: 98,000 ordinary rows plus 1,000 sent and 1,000 received make 100,000.
// With ten accounts that gives a million. It must stay at or above twice kTransferRounds, or the
// unsigned subtraction in createTransactions wraps around.
constexpr std::size_t kRowsPerAccount = 100'000;
constexpr std::size_t kTransferRounds = 1'000;  // each account sends and receives this many
constexpr std::size_t kExpenses = 50'000;
// A minimum, since the other expenses are spread over the whole history and some of them fall in
// this month as well.
constexpr std::size_t kExpensesThisMonth = 1'200;
constexpr int kHistoryDays = 3 * 365;
constexpr std::size_t kHoldings = 200;
constexpr std::size_t kVaultDocs = 500;

// All draws come from one engine, so one extra draw anywhere changes everything generated after
// it. The standard fixes the engine's sequence for a given seed, and plain modulo is used instead
// of the library's distributions, whose results may differ between implementations.
struct Random {
  explicit Random(std::uint64_t seed) : engine(seed) {}
  std::mt19937_64 engine;

  // Gives 0 to n - 1; n must not be zero, as the modulo would divide by it.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine() % n); }
  // With 30 percent, the draws 0 to 29 out of 0 to 99 count as a hit.
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
  // Rupees with paise, from `low` to `high` rupees.
  double amount(int low, int high) {
    // Draws whole paise, with 1 added so that the upper end can be reached. From 20 to 8,000 the
    // draw is 0 to 798,000 paise, which gives 20.00 up to 8,000.00.
    return double(low) + double(below(static_cast<std::size_t>(high - low) * 100 + 1)) / 100;
  }
  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    // The array is taken by reference, so its length is known from the type and an index cannot
    // pass its end.
    return items[below(N)];
  }
  std::string digits(int count) {
    std::string out;
    // Built as text, since a leading zero has to stay.
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + below(10));
    return out;
  }
};

std::string daysAgo(dash::Day today, int days) { return dash::formatDate(today - std::chrono::days(days)); }
// A negative count gives a date in the past; the maturity and expiry dates below make use of that.
std::string daysAhead(dash::Day today, int days) { return dash::formatDate(today + std::chrono::days(days)); }

// ---- accounts and their transactions ----

struct AccountRef {
  // Expenses, holdings and transaction rows point to an account by id, while the bulk import and
  // the income streams take its name.
  std::string id;
  std::string name;
  // Decides which payment types an expense may have and whether statement rows get a new debit or
  // credit type.
  bool card = false;
};

const char* const kBanks[] = {"HDFC", "ICICI", "SBI", "Axis", "Kotak", "Yes Bank", "IDFC First", "Federal Bank"};

// Bank accounts are added before cards. createHoldings picks among the first kBankAccounts
// entries, and the income goes to entry 0, so this order must stay.
std::vector<AccountRef> createAccounts(coffrely::App& app, Random& r) {
  std::vector<AccountRef> out;
  for (int i = 0; i < kBankAccounts; ++i) {
    const std::string bank = kBanks[i];
    // Indexes 2 and 5 become current accounts and the other six savings accounts, in the name as
    // well as in the type.
    coffrely::account::BankAccount a{.name = bank + (i % 3 == 2 ? " Current" : " Savings"),
                                     .bank = bank,
                                     .type = i % 3 == 2 ? "current" : "savings",
                                     .accountNumber = r.digits(12),
                                     .ifscCode = "BANK0" + r.digits(6),
                                     .branchName = "Indiranagar",
                                     .nomineeName = "Meera"};
    // The returned account replaces the local one, because the id to remember is the one the app
    // gives back.
    a = app.CreateBankAccount(kDashboardProfile, a);
    out.push_back({a.id, a.name, false});
  }
  const char* const cardNames[] = {"HDFC Regalia", "ICICI Amazon Pay"};
  const char* const networks[] = {"visa", "mastercard"};
  for (int i = 0; i < kCards; ++i) {
    // The two cards get billing days 5 and 15.
    coffrely::account::CreditCard c{.name = cardNames[i],
                                    .bank = kBanks[i],
                                    .type = networks[i],
                                    .cardNumber = "XXXX-XXXX-XXXX-" + r.digits(4),
                                    .expiry = "08/29",
                                    .limit = 300'000,
                                    .billingDay = 5 + 10 * i,
                                    .paymentDays = 20};
    c = app.CreateCreditCard(kDashboardProfile, c);
    out.push_back({c.id, c.name, true});
  }
  return out;
}

// Ordinary statement rows from the shared generator, moved into the last three years, then
// transfers between the accounts: a debit on one and the same amount credited to another up to
// three days later. Each account's rows are stored oldest first, as statements are imported.
void createTransactions(coffrely::App& app, const std::vector<AccountRef>& accounts, Random& r, dash::Day today) {
  const std::size_t n = accounts.size();
  std::vector<std::vector<Transaction>> rows(n);
  Synthetic synthetic(20261215);
  for (std::size_t a = 0; a < n; ++a) {
    // Leaves room for the transfers added below, so that each account ends at kRowsPerAccount
    // rows.
    rows[a] = synthetic.rows(kRowsPerAccount - 2 * kTransferRounds);
    for (auto& t : rows[a]) {
      t.entityId = accounts[a].id;
      // The 1 added makes the range 0 to 1,095 days back, with today included.
      t.date = daysAgo(today, static_cast<int>(r.below(kHistoryDays + 1)));
      // Money comes into a bank account about as often as it goes out; a card is mostly spent on.
      if (!accounts[a].card) t.type = r.chance(50) ? "credit" : "debit";
    }
  }
  for (std::size_t round = 0; round < kTransferRounds; ++round) {
    for (std::size_t from = 0; from < n; ++from) {
      // Steps through the other accounts without ever choosing the sender. With ten accounts,
      // sender 3 pays 4 in round 0 and 2 in round 8, then starts again with 4 in round 9. Within a
      // round each account is the receiver exactly once, so all of them receive as many transfers
      // as they send. At least two accounts are needed, or the modulo is by zero.
      const std::size_t to = (from + 1 + round % (n - 1)) % n;
      const int sent = static_cast<int>(r.below(kHistoryDays + 1));
      // The credit comes zero to three days after the debit but not later than today: sent 2 days
      // ago with a delay of 3 gives 0, not -1.
      const int received = std::max(0, sent - static_cast<int>(r.below(4)));
      const double amount = r.amount(500, 150'000);
      // Both sides carry the same reference and amount, and each names the other account as its
      // receiver.
      const std::string ref = r.digits(10);
      rows[from].push_back(Transaction{.entityId = accounts[from].id,
                                       .type = "debit",
                                       .amount = amount,
                                       .date = daysAgo(today, sent),
                                       .receiver = accounts[to].name,
                                       .description = "NEFT-" + ref + "-TRANSFER TO " + accounts[to].name});
      rows[to].push_back(Transaction{.entityId = accounts[to].id,
                                     .type = "credit",
                                     .amount = amount,
                                     .date = daysAgo(today, received),
                                     .receiver = accounts[from].name,
                                     .description = "NEFT-" + ref + "-TRANSFER FROM " + accounts[from].name});
    }
  }
  for (std::size_t a = 0; a < n; ++a) {
    // Comparing the dates as text sorts them by time because the year comes first. The stable sort
    // keeps rows of the same day in the order they were generated.
    std::stable_sort(rows[a].begin(), rows[a].end(),
                     [](const Transaction& x, const Transaction& y) { return x.date < y.date; });
    // The rows are moved out, so this account's list must not be used afterwards. Skipped rows
    // would leave the account short of its planned size, which is reported but does not stop the
    // build.
    auto result = app.BulkCreateAccountTransactions(kDashboardProfile, accounts[a].name, std::move(rows[a]));
    if (result.skipped != 0) std::fprintf(stderr, "dashboard profile: %d transaction(s) skipped\n", result.skipped);
  }
}

// ---- expenses ----

struct Spend {
  // Each merchant brings its own category and purchases. The list of items must not be empty,
  // since one of them is drawn by its size.
  const char* merchant;
  const char* category;
  std::vector<const char*> items;
};

// Merchants are drawn with equal chance, so a category's share follows its number of lines: dining
// has 3 of the 24, about one expense in eight.
const Spend kSpends[] = {
    {"Swiggy", "dining", {"dinner", "lunch", "biryani", "breakfast", "snacks"}},
    {"Zomato", "dining", {"dinner", "pizza", "lunch", "late night order"}},
    {"Starbucks", "dining", {"coffee", "coffee with team"}},
    {"BigBasket", "groceries", {"groceries", "vegetables", "monthly stock", "fruits"}},
    {"Blinkit", "groceries", {"milk and bread", "groceries", "snacks"}},
    {"DMart", "groceries", {"monthly groceries", "household items"}},
    {"Uber", "transport", {"ride to office", "airport ride", "ride home"}},
    {"Ola", "transport", {"cab to station", "ride"}},
    {"Indian Oil", "transport", {"petrol", "diesel"}},
    {"BESCOM", "utilities", {"electricity bill"}},
    {"Airtel", "utilities", {"broadband bill", "postpaid bill"}},
    {"Jio", "utilities", {"recharge"}},
    {"Amazon", "shopping", {"headphones", "books", "kitchen items", "order"}},
    {"Myntra", "shopping", {"shirts", "shoes", "kurta"}},
    {"Apollo Pharmacy", "health", {"medicines", "health checkup"}},
    {"Practo", "health", {"doctor consultation"}},
    {"Netflix", "subscriptions", {"monthly plan"}},
    {"Spotify", "subscriptions", {"premium"}},
    {"Udemy", "education", {"course"}},
    {"School", "education", {"term fees", "books"}},
    {"Supertails", "pets", {"dog food", "vet visit"}},
    {"Society", "housing", {"maintenance"}},
    {"House", "housing", {"rent", "repairs"}},
    {"Gift", "misc", {"for Riya", "wedding"}},
};
const char* const kNotes[] = {"with family", "office team", "weekend", "for Amma", "birthday", "Diwali"};

std::vector<coffrely::expense::Expense> expenseRows(const std::vector<AccountRef>& accounts, Random& r,
                                                    dash::Day today) {
  // The day within the month is also the number of days in this month so far, today included.
  const int dayOfMonth = static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(today).day()));
  std::vector<coffrely::expense::Expense> out;
  out.reserve(kExpenses);
  for (std::size_t i = 0; i < kExpenses; ++i) {
    const Spend& spend = kSpends[r.below(std::size(kSpends))];
    coffrely::expense::Expense e;
    // On the 12th the draw is 0 to 11 days ago, which reaches back to the 1st and no further. On
    // the 1st, all of these rows are dated today.
    const int ago = i < kExpensesThisMonth ? static_cast<int>(r.below(static_cast<std::size_t>(dayOfMonth)))
                                           : static_cast<int>(r.below(kHistoryDays + 1));
    e.date = daysAgo(today, ago);
    // Half are typed by hand and repeat; the other half came from statements and carry a reference.
    if (r.chance(50)) {
      e.description = std::string(spend.merchant) + " " + spend.items[r.below(spend.items.size())];
      if (r.chance(30)) e.description += std::string(" - ") + r.pick(kNotes);
    } else {
      // Six random digits make most of these descriptions differ from one another, in contrast to
      // the short texts that repeat.
      e.description = std::string(spend.merchant) + " order " + r.digits(6);
    }
    e.category = spend.category;
    e.amount = r.amount(20, 8'000);
    // Wrapped in a string_view because comparing the bare pointers would compare addresses, not
    // text.
    e.recurring = std::string_view(spend.category) == "subscriptions";
    const std::size_t payer = r.below(10);
    // The draws 0 to 2 of 0 to 9 mean cash, about three expenses in ten. The others are spread
    // evenly over all accounts, cards included.
    if (payer < 3) {
      e.accountId = "cash";
      e.type = "cash";
    } else {
      const AccountRef& account = accounts[r.below(accounts.size())];
      e.accountId = account.id;
      const char* const bankTypes[] = {"upi", "card", "netbanking", "cheque"};
      const char* const cardTypes[] = {"card", "upi"};
      // Cards are limited to two of the four payment types. The arrays have different lengths, so
      // pick is called on each one separately.
      e.type = account.card ? r.pick(cardTypes) : r.pick(bankTypes);
    }
    out.push_back(std::move(e));
  }
  return out;
}

void createExpenses(coffrely::App& app, const std::vector<AccountRef>& accounts, Random& r, dash::Day today) {
  // The expenses must be stored before the groups are made, because the groups take their members
  // from what the app lists.
  auto result = app.BulkCreateExpenses(kDashboardProfile, expenseRows(accounts, r, today));
  if (result.skipped != 0) std::fprintf(stderr, "dashboard profile: %d expense(s) skipped\n", result.skipped);

  // Trips and occasions: the expenses of a stretch of days, one of them this month.
  const struct {
    const char* name;
    int from, to;  // days ago
  } groups[] = {{"Goa trip", 400, 394}, {"Diwali", 420, 405}, {"Wedding", 250, 235}, {"This month", 10, 0}};
  // The stored expenses are read back by date range, as that is where their ids come from. About
  // 60 percent of each range joins the group. The first number is the older end, so 400 to 394
  // covers seven days.
  for (const auto& g : groups) {
    auto group = app.CreateExpenseGroup(kDashboardProfile, g.name);
    std::vector<std::string> ids;
    for (const auto& e : app.ListExpenses(kDashboardProfile, daysAgo(today, g.from), daysAgo(today, g.to))) {
      if (r.chance(60)) ids.push_back(e.id);
    }
    app.AddExpensesToGroup(kDashboardProfile, ids, group.id);
  }
  // Eight of the eleven categories get a budget; education, pets and misc go without one.
  const std::pair<const char*, double> budgets[] = {
      {"dining", 12'000},   {"groceries", 15'000}, {"transport", 6'000},     {"utilities", 5'000},
      {"shopping", 10'000}, {"health", 4'000},     {"subscriptions", 1'500}, {"housing", 35'000}};
  for (const auto& [category, amount] : budgets) app.SetCategoryBudget(kDashboardProfile, category, amount);
}

// ---- holdings ----

void createHoldings(coffrely::App& app, const std::vector<AccountRef>& accounts, Random& r, dash::Day today) {
  const char* const funds[] = {"Axis Bluechip Fund",         "Parag Parikh Flexi Cap", "Mirae Asset Large Cap",
                               "HDFC Mid-Cap Opportunities", "UTI Nifty 50 Index",     "SBI Small Cap"};
  coffrely::investment::ImportBatch batch;
  // The remainder by 4 gives each of the four kinds 50 of the 200 holdings.
  for (std::size_t i = 0; i < kHoldings; ++i) {
    coffrely::investment::Investment h;
    h.type = "invest";
    // Limited to the first eight entries, so a holding belongs to a bank account and not to a
    // card.
    h.accountId = accounts[r.below(kBankAccounts)].id;
    h.status = "active";
    const int invested = static_cast<int>(r.below(5 * 365));
    h.investmentDate = daysAgo(today, invested);
    h.investedAmount = r.amount(5'000, 500'000);
    // The factor runs from 0.90 to 1.49, so some holdings show a loss and most a gain.
    h.currentValue = h.investedAmount * (0.9 + double(r.below(60)) / 100);
    h.valueDate = daysAgo(today, static_cast<int>(r.below(30)));
    switch (i % 4) {
      case 0: {
        h.category = "fixed_deposit";
        h.name = std::string(kBanks[r.below(kBankAccounts)]) + " FD " + r.digits(6);
        // Maturities from three months ago to a year ahead: some fall in the dashboard's window.
        const int ahead = static_cast<int>(r.below(460)) - 100;
        // The draw runs from -100 to 359 days. It is held at the day of investing: a deposit made
        // 20 days ago with a draw of -60 matures 20 days ago, not before it was opened.
        h.maturityDate = daysAhead(today, std::max(ahead, -invested));
        // Half of the deposits drawn at more than 30 days past maturity are marked as matured; the
        // other half stay active despite their date.
        if (ahead < -30 && r.chance(50)) h.status = "matured";
        break;
      }
      case 1:
        // The running number keeps the names apart, since only six funds are on the list.
        h.name = std::string(r.pick(funds)) + " SIP " + std::to_string(i);
        h.category = "equity_mf";
        break;
      case 2:
        h.name = "Sovereign Gold Bond " + std::to_string(i);
        h.category = "gold";
        break;
      default:
        // This branch gets the indexes 3, 7, 11, 15 and so on, and the remainder by 8 switches
        // between the two names, 25 holdings each.
        h.name = (i % 8 == 3 ? "PPF " : "NPS Tier I ") + std::to_string(i);
        h.category = "retirement";
        break;
    }
    batch.create.push_back(std::move(h));
  }
  // All holdings go in with one import call.
  app.ImportInvestments(kDashboardProfile, batch);
}

// ---- vault ----

void createVault(coffrely::App& app, Random& r, dash::Day today) {
  const char* const folders[] = {"Identity", "Insurance", "Property", "Vehicle", "Medical", "Education", "Bank", "Tax"};
  // Row for row this matches the folders above, so a new folder needs a row with three titles at
  // the same position.
  const char* const titles[][3] = {{"Passport", "Aadhaar", "PAN card"},
                                   {"Health insurance policy", "Term life policy", "Home insurance"},
                                   {"Sale deed", "Property tax receipt", "Rent agreement"},
                                   {"Car insurance", "RC book", "PUC certificate"},
                                   {"Lab report", "Prescription", "Vaccination record"},
                                   {"Degree certificate", "Marksheet", "School admission"},
                                   {"FD receipt", "Loan sanction letter", "KYC form"},
                                   {"Form 16", "ITR acknowledgement", "Advance tax challan"}};
  const char* const people[] = {"Arjun", "Meera", "Riya", "Kabir"};
  std::vector<std::string> folderIds;
  // The ids are kept in the order of the names, so one index serves the folder id and its titles
  // alike.
  for (const char* name : folders) folderIds.push_back(app.CreateVaultFolder(kDashboardProfile, name).id);
  const std::string important = app.CreateVaultGroup(kDashboardProfile, "Important").id;
  std::vector<std::string> importantIds;
  for (std::size_t i = 0; i < kVaultDocs; ++i) {
    const std::size_t folder = r.below(std::size(folders));
    coffrely::vault::Doc d;
    d.folderId = folderIds[folder];
    d.title = std::string(titles[folder][r.below(3)]) + " - " + r.pick(people) + " " +
              std::to_string(2015 + static_cast<int>(r.below(12)));
    d.reference = "REF" + r.digits(8);
    d.created = daysAgo(today, static_cast<int>(r.below(10 * 365)));
    // One draw decides the expiry: 0 puts it within 30 days of today, 1 to 3 somewhere in a wider
    // range, and 4 to 9 leave it unset. That is about 50, 150 and 300 of the 500 documents.
    const std::size_t expiry = r.below(10);
    if (expiry < 1) {
      d.expires = daysAhead(today, static_cast<int>(r.below(61)) - 30);  // due within a month either way
    } else if (expiry < 4) {
      // From 365 days ago to 1,459 days ahead, so some of these documents have already expired.
      d.expires = daysAhead(today, static_cast<int>(r.below(5 * 365)) - 365);
    }
    auto doc = app.CreateVaultDoc(kDashboardProfile, d);
    // About 50 ids are collected here and added to the group in one call after the loop.
    if (r.chance(10)) importantIds.push_back(doc.id);
  }
  app.AddVaultDocsToGroup(kDashboardProfile, importantIds, important);
}

// ---- income and taxes ----

void createIncomeAndTaxes(coffrely::App& app, const std::vector<AccountRef>& accounts, dash::Day today) {
  // The source and tax texts may be "both", which is stored on the stream, while each entry below
  // is given one definite value.
  struct StreamPlan {
    const char* name;
    const char* source;
    const char* tax;
    const char* kind;
    double monthly;
  };
  const StreamPlan streams[] = {{"Acme Corp salary", "account", "taxed", "salary", 185'000},
                                {"Flat rent", "account", "non_taxed", "other", 28'000},
                                {"Consulting", "both", "both", "other", 40'000}};
  const std::chrono::year_month_day ymd(today);
  for (const auto& plan : streams) {
    auto stream = app.CreateIncomeStream(coffrely::income::Stream{.profileId = kDashboardProfile,
                                                                  .name = plan.name,
                                                                  .sourceType = plan.source,
                                                                  .taxStatus = plan.tax,
                                                                  .bankAccount = accounts[0].name});
    // The kind is stored by stream id in a separate call, so the stream has to exist first.
    app.SetTaxStreamKind(kDashboardProfile, stream.id, plan.kind);
    // Two years of monthly entries.
    for (int back = 0; back < 24; ++back) {
      // Calendar arithmetic on year and month carries over the year: February 2026 less 3 months
      // is November 2025. With no day involved, the lengths of the months do not matter.
      const std::chrono::year_month month = ymd.year() / ymd.month() - std::chrono::months(back);
      // A text such as 02/26 needs five characters and the terminator, so eight are enough.
      char monthYear[8];
      std::snprintf(monthYear, sizeof monthYear, "%02u/%02d", static_cast<unsigned>(month.month()),
                    static_cast<int>(month.year()) % 100);
      // A stream with both sources alternates: the current month and every second one before it go
      // to the account, the months between are cash.
      const bool account = std::string_view(plan.source) != "both" || back % 2 == 0;
      // Cash entries name no bank account, a stream that is partly taxed gets taxed entries, and
      // only the salary carries a tax amount.
      app.CreateIncomeEntry(
          kDashboardProfile,
          coffrely::income::Entry{.name = std::string(plan.name) + " " + monthYear,
                                  .incomeStreamId = stream.id,
                                  .monthYear = monthYear,
                                  .day = "01",
                                  .sourceType = account ? "account" : "cash",
                                  .taxStatus = std::string_view(plan.tax) == "non_taxed" ? "non_taxed" : "taxed",
                                  .bankAccount = account ? accounts[0].name : "",
                                  .amount = plan.monthly,
                                  .taxAmount = std::string_view(plan.kind) == "salary" ? 32'000.0 : 0.0});
    }
  }
  const int yearStart = dash::FinancialYearStart(today);
  // The figures agree with the monthly plans: 12 times 185,000 is the salary of 2,220,000, 12
  // times 28,000 of rent is the other income of 336,000, and 12 times 32,000 is the tax deducted,
  // 384,000. Consulting is not part of them.
  app.SaveTaxYear(kDashboardProfile, coffrely::taxes::TaxYear{.yearStart = yearStart,
                                                              .salary = 2'220'000,
                                                              .otherIncome = 336'000,
                                                              .tdsProjected = 384'000,
                                                              .advancePaid = 20'000});
  // This deduction and the next are claimed up to their limits.
  app.SaveTaxDeduction(
      kDashboardProfile,
      {.yearStart = yearStart, .section = "80C", .label = "PPF and ELSS", .claimed = 150'000, .limit = 150'000});
  app.SaveTaxDeduction(
      kDashboardProfile,
      {.yearStart = yearStart, .section = "80D", .label = "Health insurance", .claimed = 25'000, .limit = 25'000});
  // Nothing is claimed here, so one section still has its whole 50,000 open.
  app.SaveTaxDeduction(kDashboardProfile,
                       {.yearStart = yearStart, .section = "80CCD(1B)", .label = "NPS", .claimed = 0, .limit = 50'000});
}

// Owns the folder and the app for the life of the process. The app is shut down and destroyed
// before the folder goes, so that it is no longer working on the files being deleted. Both checks
// cover a build that stopped before the app or the folder existed.
struct Holder {
  DashboardProfile profile;
  ~Holder() {
    if (profile.app) profile.app->shutdown();
    profile.app.reset();
    // With an error code the removal reports a failure instead of throwing, which would end the
    // program if it left a destructor.
    std::error_code ec;
    if (!profile.dataDir.empty()) fs::remove_all(profile.dataDir, ec);
  }
};

void build(DashboardProfile& p) {
  // mkdtemp replaces the six X characters in place, so the path has to be a writable string and
  // holds the real folder name afterwards.
  std::string pattern = (fs::temp_directory_path() / "coffrely-bench-dashboard-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  p.dataDir = pattern;
  std::fprintf(stderr, "generating the dashboard profile in %s ...\n", p.dataDir.c_str());
  const auto start = std::chrono::steady_clock::now();
  p.app = std::make_unique<coffrely::App>();
  p.app->startup(nullptr, p.dataDir);
  const fs::path profileDir = coffrely::paths::profileDir(p.dataDir, kDashboardProfile);
  // The baselines open the database files in these folders directly, so the paths must match where
  // the app puts its data.
  p.accountDir = profileDir / "account";
  p.dbDir = profileDir / "db";
  p.incomeDir = profileDir / "income";

  coffrely::App& app = *p.app;
  const dash::Day today = dash::Today();
  // Passed by reference to the steps that follow, which therefore continue one sequence; swapping
  // two of them changes the data of both.
  Random r(20261215);
  // Comes first because every later step except the vault needs the accounts.
  const auto accounts = createAccounts(app, r);
  createTransactions(app, accounts, r, today);
  createExpenses(app, accounts, r, today);
  createHoldings(app, accounts, r, today);
  createVault(app, r, today);
  createIncomeAndTaxes(app, accounts, today);
  std::fprintf(stderr, "dashboard profile generated in %.1f s\n",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace

// Builds on the first call and returns the same profile after that. The reference stays valid
// until the static holder is destroyed at exit.
DashboardProfile& dashboardProfile() {
  static Holder holder;
  if (!holder.profile.app) build(holder.profile);
  return holder.profile;
}

}  // namespace bench
