/*
 * Derives the dashboard's figures from a snapshot and a day that is passed in. Build works out the
 * balances once, by account position, and uses them for the totals and for the card payments in
 * UpcomingTasks, so balances and accounts must keep the same order. A positive balance means money
 * held in a bank account but money owed on a card. Budget lines, monthly flow and recent
 * transactions are computed independently of those balances, and transactions of unknown accounts
 * are left out throughout.
 */
#include "dashboard/summary.h"

#include <algorithm>
#include <array>

#include "dashboard/account_index.h"
#include "dashboard/tax_estimate.h"
#include "dashboard/transfers.h"
#include "base/categories.h"

namespace coffrely::dashboard {
namespace chr = std::chrono;

namespace {

constexpr int kFlowMonths = 6;
// Days around today, both ends included: a holding is listed from 60 days before it matures until
// 90 days after.
constexpr int kMaturityPast = 90, kMaturityAhead = 60;
constexpr int kExpiryPast = 30, kExpiryAhead = 30;

bool isCard(const Account& account) { return account.kind == kCardKind; }

// The six most recent transactions of known accounts, newest date first; equal dates keep list
// order. A selection rather than a sort: the list may hold millions.
std::vector<RecentTxn> recentTransactions(const std::vector<Account>& accounts, const std::vector<Txn>& transactions) {
  const AccountIndex index(accounts);
  std::vector<std::pair<std::size_t, std::size_t>> best;  // (transaction, account), best first
  for (std::size_t i = 0; i < transactions.size(); ++i) {
    const Txn& t = transactions[i];
    // When the list is full, a row must be strictly newer than the last one held to get in; on
    // equal dates the earlier row stays. Testing this first spares most rows of a long list the
    // account lookup.
    if (best.size() == kRecentCount && t.date <= transactions[best.back().first].date) continue;
    auto account = index.find(t.accountId);
    if (!account) continue;
    // upper_bound lands after the rows of equal date, which keeps them in list order. The list may
    // grow to seven for a moment before the last is dropped.
    auto at = std::upper_bound(best.begin(), best.end(), t.date, [&](std::string_view date, const auto& held) {
      return date > transactions[held.first].date;
    });
    best.insert(at, {i, *account});
    if (best.size() > kRecentCount) best.pop_back();
  }
  std::vector<RecentTxn> out;
  for (auto [i, account] : best) {
    const Txn& t = transactions[i];
    // The texts are copied out of the arena, so the summary can outlive the snapshot.
    out.push_back(RecentTxn{std::string(t.id), std::string(t.accountId), accounts[account].name, std::string(t.type),
                            t.amount, std::string(t.date), std::string(t.description)});
  }
  return out;
}

// Which of the months a "YYYY-MM" text names, or -1. Plain texts are counted rather than
// compared with each month, as a profile may have millions of them.
int flowMonthIndex(std::string_view month, const std::vector<FlowMonth>& months) {
  auto digit = [&](std::size_t i) { return month[i] >= '0' && month[i] <= '9'; };
  if (month.size() == 7 && month[4] == '-' && digit(0) && digit(1) && digit(2) && digit(3) && digit(5) && digit(6)) {
    // Counts months as year * 12 + month. "2024-03" gives 24291 and a first month of "2023-12"
    // gives 24288, so the index is 3. This works because the months are consecutive and oldest
    // first; the list must not be empty.
    auto number = [&](std::string_view text) {
      return ((text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0')) * 12 +
             (text[5] - '0') * 10 + (text[6] - '0');
    };
    const int monthOfYear = (month[5] - '0') * 10 + (month[6] - '0');
    const int at = number(month) - number(months.front().month);
    // The month needs its own check: "2024-13" would otherwise count the same as "2025-01".
    return monthOfYear >= 1 && monthOfYear <= 12 && at >= 0 && at < static_cast<int>(months.size()) ? at : -1;
  }
  auto it = std::find_if(months.begin(), months.end(), [&](const FlowMonth& m) { return m.month == month; });
  return it == months.end() ? -1 : static_cast<int>(it - months.begin());
}

}  // namespace

// A maturity date in the past does not close a holding; until its status changes it stays in the
// totals and can be listed as matured.
bool isOpenHolding(const investment::Investment& holding) {
  return holding.type != "redemption" && holding.status != "matured" && holding.status != "withdrawn";
}

std::vector<double> balancesByAccount(const std::vector<Account>& accounts, const std::vector<Txn>& transactions) {
  std::vector<double> balances(accounts.size(), 0.0);
  const AccountIndex index(accounts);
  for (const Txn& t : transactions) {
    auto account = index.find(t.accountId);
    if (!account) continue;
    // True for a credit to a bank account and for anything but a credit on a card. A debit of 500
    // and a credit of 200 leave a card at 300 owed, but a bank account at -300.
    if ((t.type == "credit") != isCard(accounts[*account])) {
      balances[*account] += t.amount;
    } else {
      balances[*account] -= t.amount;
    }
  }
  return balances;
}

std::map<std::string, double> Balances(const std::vector<Account>& accounts, const std::vector<Txn>& transactions) {
  const auto balances = balancesByAccount(accounts, transactions);
  std::map<std::string, double> out;
  for (std::size_t i = 0; i < accounts.size(); ++i) out.emplace(accounts[i].id, balances[i]);
  return out;
}

std::string NextCardDue(int billingDay, int paymentDays, Day today) {
  if (billingDay <= 0 || paymentDays < 0) return "";
  const chr::year_month_day ymd(today);
  const chr::year_month thisMonth = ymd.year() / ymd.month();
  // Later statements fall due later, so the first due date not before today is the nearest. With
  // billing day 31, 20 payment days and today 10 March 2025, January's bill was due on 20
  // February; February's is cut to the 28th and falls due on 20 March, the answer. Next month is
  // needed when this month's payment date has already passed.
  for (int offset = -2; offset <= 1; ++offset) {
    const chr::year_month month = thisMonth + chr::months(offset);
    const unsigned lastDay = static_cast<unsigned>(chr::year_month_day_last(month / chr::last).day());
    const unsigned day = std::min(static_cast<unsigned>(billingDay), lastDay);
    const Day due = Day(month / chr::day(day)) + chr::days(paymentDays);
    if (due >= today) return formatDate(due);
  }
  return "";
}

std::vector<Task> UpcomingTasks(const std::vector<double>& balances, Day today, const DashboardInputs& inputs) {
  std::vector<Task> tasks;
  for (std::size_t i = 0; i < inputs.accounts.size(); ++i) {
    const Account& card = inputs.accounts[i];
    // A card that is paid off or overpaid has a balance of zero or less and needs no payment task.
    if (!isCard(card) || i >= balances.size() || balances[i] <= 0) continue;
    std::string due = NextCardDue(card.billingDay, card.paymentDays, today);
    if (due.empty()) continue;
    tasks.push_back(Task{card.id, "card_due", due, card.name + " payment", card.institution, balances[i], "account"});
  }
  for (const auto& holding : inputs.investments) {
    if (!isOpenHolding(holding)) continue;
    auto maturity = parseDate(holding.maturityDate);
    if (!maturity) continue;
    const int d = daysBetween(today, *maturity);
    if (d < -kMaturityPast || d > kMaturityAhead) continue;
    tasks.push_back(Task{holding.id, "maturity", holding.maturityDate,
                         holding.name + (d < 0 ? " has matured" : " matures"), "Renew or redeem", holding.currentValue,
                         "investment"});
  }
  for (const auto& doc : inputs.vaultDocs) {
    auto expires = parseDate(doc.expires);
    if (!expires) continue;
    const int d = daysBetween(today, *expires);
    if (d < -kExpiryPast || d > kExpiryAhead) continue;
    tasks.push_back(Task{
        doc.id, "vault_expiry", doc.expires, doc.title + (d < 0 ? " expired" : " expires"), doc.folder, {}, "vault"});
  }
  if (auto tax = advanceTaxTask(inputs.taxYear, inputs.deductions, today)) tasks.push_back(std::move(*tax));
  // Dates are compared as text, which follows the calendar only for year-first, zero-padded dates.
  // Tasks of equal date stay in the order added: cards, holdings, documents, tax.
  std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) { return a.date < b.date; });
  return tasks;
}

std::vector<BudgetLine> MonthBudget(const std::vector<expense::Expense>& expenses,
                                    const std::map<std::string, double>& budgets, Day today) {
  const std::string month = monthKey(today);
  std::map<std::string, double, std::less<>> spent;
  for (const auto& e : expenses) {
    if (e.date.compare(0, month.size(), month) == 0) spent[e.category] += e.amount;
  }
  std::vector<BudgetLine> lines;
  // Walks the known categories, so spending under any other key gets no line. Their order also
  // decides between lines of equal spending in the stable sort below.
  for (std::string_view key : expense::kCategoryKeys) {
    BudgetLine line{std::string(key), CategoryLabel(key), 0, 0};
    if (auto it = spent.find(key); it != spent.end()) line.spent = it->second;
    if (auto it = budgets.find(line.category); it != budgets.end()) line.budget = it->second;
    if (line.budget > 0 || line.spent > 0) lines.push_back(std::move(line));
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const BudgetLine& a, const BudgetLine& b) { return a.spent > b.spent; });
  return lines;
}

std::vector<FlowMonth> BankFlow(const std::vector<Account>& accounts, const std::vector<Txn>& transactions, Day today) {
  const chr::year_month_day ymd(today);
  // The current month is one of the six: for March 2025 the first is October 2024.
  const chr::year_month first = ymd.year() / ymd.month() - chr::months(kFlowMonths - 1);
  std::vector<FlowMonth> months;
  for (int i = 0; i < kFlowMonths; ++i) months.push_back({monthKey(Day((first + chr::months(i)) / 1)), 0, 0});

  // Marks are by transaction position, so the list passed here must be the one the loop below
  // walks.
  const std::vector<bool> transfers = TransferPairs(transactions, accounts);
  const AccountIndex index(accounts);
  for (std::size_t i = 0; i < transactions.size(); ++i) {
    const Txn& t = transactions[i];
    if (transfers[i] || t.date.size() < 7) continue;
    auto account = index.find(t.accountId);
    // Card transactions are not bank money; a card's bill counts only through what the bank
    // account pays.
    if (!account || accounts[*account].kind != kBankKind) continue;
    const int at = flowMonthIndex(t.date.substr(0, 7), months);
    if (at < 0) continue;
    (t.type == "credit" ? months[at].in : months[at].out) += t.amount;
  }
  return months;
}

std::string CategoryLabel(std::string_view key) {
  // An unknown key is shown with its first ASCII letter raised: "gifts" becomes "Gifts".
  if (auto label = expense::categoryLabel(key); !label.empty()) return std::string(label);
  std::string label(key);
  if (!label.empty() && label[0] >= 'a' && label[0] <= 'z') label[0] = static_cast<char>(label[0] - 'a' + 'A');
  return label;
}

Summary Build(Day today, const DashboardInputs& inputs) {
  Summary s;
  s.asOf = formatDate(today);
  const auto balances = balancesByAccount(inputs.accounts, inputs.transactions);
  for (std::size_t i = 0; i < inputs.accounts.size(); ++i) {
    (isCard(inputs.accounts[i]) ? s.cardDues : s.bankBalance) += balances[i];
  }
  for (const auto& holding : inputs.investments) {
    if (!isOpenHolding(holding)) continue;
    s.investments += holding.currentValue;
    s.investedCost += holding.investedAmount;
    if (holding.category == "retirement") s.retirement += holding.currentValue;
  }
  // Retirement is already part of investments, so it is not added again.
  s.netWorth = (s.investments + s.bankBalance) - s.cardDues;
  s.tasks = UpcomingTasks(balances, today, inputs);
  s.budget = MonthBudget(inputs.expenses, inputs.budgets, today);
  s.bankFlow = BankFlow(inputs.accounts, inputs.transactions, today);
  s.recentTransactions = recentTransactions(inputs.accounts, inputs.transactions);
  return s;
}

}  // namespace coffrely::dashboard
