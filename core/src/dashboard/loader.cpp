#include "dashboard/loader.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "account/entity_stores.h"
#include "account/transaction_store.h"
#include "base/log.h"
#include "base/text.h"
#include "expense/store.h"
#include "income/store.h"
#include "investment/store.h"
#include "paths/folders.h"
#include "dashboard/tax_autofill.h"
#include "taxes/store.h"
#include "vault/store.h"

namespace coffrely::dashboard {
namespace fs = std::filesystem;

namespace {

// Runs one store's reading; a failure is logged and the rest of the snapshot still loads.
template <typename Read>
void readOrSkip(const std::string& profile, const std::string& what, Read&& read) {
  try {
    read();
  } catch (const std::exception& e) {
    dashboardSkip(profile, what, e.what());
  }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD" texts order like the number YYYYMMDD; other texts have no number.
std::optional<std::uint32_t> dateNumber(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!isDigit(date[i])) return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(date[i] - '0');
  }
  return value;
}

// A guess of the rows to expect stays a guess: a wild row id must not reserve gigabytes.
constexpr std::int64_t kMostExpected = 4'000'000;

struct OrderKey {
  std::uint32_t date;  // YYYYMMDD, when every date of the account is a plain date
  std::uint32_t row;   // position in storage order
  std::int64_t rowid;
};

// Statements are mostly imported in date order, so storage order is often exactly oldest first;
// then the wanted order is its reverse, and one pass that checks it spares the sort. Returns
// whether that was the case.
template <typename Newer>
bool sortByNewer(std::vector<OrderKey>& keys, Newer newer) {
  if (std::is_sorted(keys.rbegin(), keys.rend(), newer)) {
    std::reverse(keys.begin(), keys.end());
    return true;
  }
  std::sort(keys.begin(), keys.end(), newer);
  return false;
}

// The order the transaction list gives: newest date first, then the row added last first.
// Storage order is cheaper to read than SQLite's sorted order, and sorting small keys in memory
// is cheaper still; texts that are not plain dates fall back to comparing the texts.
bool sortNewestFirst(std::vector<OrderKey>& keys, const Txn* rows, bool plainDates) {
  if (plainDates) {
    return sortByNewer(keys, [](const OrderKey& a, const OrderKey& b) {
      return a.date != b.date ? a.date > b.date : a.rowid > b.rowid;
    });
  }
  return sortByNewer(keys, [&](const OrderKey& a, const OrderKey& b) {
    const std::string_view x = rows[a.row].date, y = rows[b.row].date;
    return x != y ? x > y : a.rowid > b.rowid;
  });
}

// A list this large is a fresh mapping when first reserved, and faulting it in page by page cost
// more than filling it. Huge pages turn tens of thousands of faults into a few dozen; the hint
// is only a hint.
template <typename T>
void preferHugePages(const std::vector<T>& list) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  auto begin = reinterpret_cast<std::uintptr_t>(list.data());
  const std::uintptr_t end = (begin + list.capacity() * sizeof(T)) & ~(kHugePage - 1);
  begin = (begin + kHugePage - 1) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)list;
#endif
}

// Lists a large profile's snapshot fills on every call, kept with their memory. Freed, a list of
// a million rows came back as a fresh mapping on the next call, and faulting it in page by page
// cost more than filling it. The transaction list is one for the process, so threads that take
// turns at serving calls hold it once; the smaller lists are per thread.
std::mutex spareLock;
std::vector<Txn> spareTransactions;  // the last snapshot's list, handed back empty

struct Scratch {
  std::vector<Txn> rows;  // one account's rows while they are put in order
  std::vector<OrderKey> keys;
};
thread_local Scratch scratch;

// Most rows of an account share their date with the row before (statements list a day's rows
// together), so each date is kept once per run of equal dates rather than once per row.
class DateTexts {
 public:
  explicit DateTexts(TextArena& texts) : texts_(texts) {}
  std::string_view keep(std::string_view date) {
    if (date != last_) last_ = texts_.keep(date);
    return last_;
  }

 private:
  TextArena& texts_;
  std::string_view last_;
};

// Reads the accounts' transactions into inputs.transactions. The stores are opened first so
// that the list is sized once: a million rows copied on every doubling cost more than reading.
void loadTransactions(const std::string& profile, const fs::path& accountDir, DashboardInputs& inputs,
                      TxnDetail detail) {
  struct Source {
    const Account* account;
    std::string what;
    std::optional<account::TransactionStore> store;
    std::size_t expected = 0;
  };
  std::vector<Source> sources;
  std::size_t expected = 0;
  for (const Account& account : inputs.accounts) {
    const auto file = account::TransactionStore::fileIn(accountDir, account.name);
    if (!fileExists(file.path())) continue;
    Source source{&account, "transactions of " + account.name, std::nullopt};
    readOrSkip(profile, source.what, [&] {
      source.store.emplace(account::TransactionStore::open(file));
      source.expected =
          static_cast<std::size_t>(std::clamp<std::int64_t>(source.store->highestRowid(), 0, kMostExpected));
      expected += source.expected;
    });
    if (source.store) sources.push_back(std::move(source));
  }
  std::vector<Txn>& list = inputs.transactions;
  if (list.empty()) {
    const std::lock_guard hold(spareLock);
    if (spareTransactions.capacity() > list.capacity()) list.swap(spareTransactions);
  }
  const std::size_t wanted = std::min<std::size_t>(expected, kMostExpected);
  if (wanted > list.capacity()) {
    list.reserve(wanted);
    preferHugePages(list);
  }

  std::vector<OrderKey>& keys = scratch.keys;
  DateTexts dates(inputs.texts);
  for (Source& source : sources) {
    // Rows go straight into the list and are put in order there.
    const std::size_t base = list.size();
    keys.clear();
    keys.reserve(source.expected);
    bool plainDates = true;
    const std::string_view accountId = inputs.texts.keep(source.account->id);
    const auto visit = [&](const account::SummaryRow& row) {
      Txn t;
      t.accountId = accountId;
      t.type = row.type == "debit"    ? std::string_view("debit")
               : row.type == "credit" ? std::string_view("credit")
                                      : inputs.texts.keep(row.type);
      t.amount = row.amount;
      t.date = dates.keep(row.date);
      auto date = dateNumber(row.date);
      if (!date) plainDates = false;
      keys.push_back({date.value_or(0), static_cast<std::uint32_t>(list.size() - base), row.rowid});
      list.push_back(t);
    };
    // What was read before a failure stays, in the usual order.
    readOrSkip(profile, source.what, [&] { source.store->visitSummaryRows(source.account->id, visit); });
    const auto first = list.begin() + static_cast<std::ptrdiff_t>(base);
    if (sortNewestFirst(keys, list.data() + base, plainDates)) {
      std::reverse(first, list.end());
    } else {
      scratch.rows.assign(first, list.end());
      for (std::size_t i = 0; i < keys.size(); ++i) list[base + i] = scratch.rows[keys[i].row];
    }
    if (detail == TxnDetail::recent) {
      readOrSkip(profile, source.what, [&] {
        for (std::size_t i = 0; i < keys.size() && i < kRecentCount; ++i) {
          const auto stored = source.store->getByRowid(keys[i].rowid);
          Txn& t = list[base + i];
          t.id = inputs.texts.keep(stored.id);
          t.description = inputs.texts.keep(stored.description.empty() ? stored.receiver : stored.description);
        }
      });
    }
  }
}

}  // namespace

bool fileExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

void dashboardSkip(const std::string& profile, const std::string& what, const std::string& error) {
  logLine("dashboard: profile " + quotedText(profile) + ": skip " + what + ": " + error);
}

void searchTransactions(const std::string& profile, const fs::path& accountDir, const DashboardInputs& inputs,
                        TransactionSearch& search) {
  if (!search.wanted()) return;
  for (const Account& account : inputs.accounts) {
    const auto file = account::TransactionStore::fileIn(accountDir, account.name);
    if (!fileExists(file.path())) continue;
    readOrSkip(profile, "transactions of " + account.name, [&] {
      auto store = account::TransactionStore::open(file);
      store.visitSearchRows(account.id, [&](const account::SearchRow& row) { search.offer(account, row); });
    });
  }
}

void loadDashboardAccounts(const std::string& profile, const fs::path& accountDir, DashboardInputs& inputs,
                           TxnDetail detail) {
  if (const auto file = account::BankAccountStore::fileIn(accountDir); fileExists(file.path())) {
    readOrSkip(profile, "bank accounts", [&] {
      auto store = account::BankAccountStore::open(file);
      for (auto& a : store.list()) {
        inputs.accounts.push_back(Account{a.id, a.name, a.bank, std::string(kBankKind), a.accountNumber, 0, 0});
      }
    });
  }
  if (const auto file = account::CreditCardStore::fileIn(accountDir); fileExists(file.path())) {
    readOrSkip(profile, "credit cards", [&] {
      auto store = account::CreditCardStore::open(file);
      for (auto& c : store.list()) {
        inputs.accounts.push_back(
            Account{c.id, c.name, c.bank, std::string(kCardKind), c.cardNumber, c.billingDay, c.paymentDays});
      }
    });
  }
  loadTransactions(profile, accountDir, inputs, detail);
}

void applyTaxAutoFill(const std::string& profile, DashboardInputs& inputs, Day today, const AutoFillSource& autoFill) {
  const int yearStart = FinancialYearStart(today);
  taxes::AutoFill fill;
  try {
    fill = autoFill(yearStart);
  } catch (const std::exception& e) {
    dashboardSkip(profile, "tax auto-fill", e.what());
    return;
  }
  if (!inputs.taxYear) {
    if (fill.salary.amount == 0 && fill.otherIncome.amount == 0) return;
    inputs.taxYear = taxes::TaxYear{.yearStart = yearStart};
  }
  inputs.taxYear = taxes::WithAutoFill(*inputs.taxYear, fill);
  for (auto& deduction : inputs.deductions) {
    auto figure = fill.deductions.find(deduction.section);
    if (deduction.claimed == 0 && figure != fill.deductions.end()) deduction.claimed = figure->second.amount;
  }
}

DashboardInputs loadDashboardData(const std::string& profile, const ProfileFolders& folders, const LoadRequest& request,
                                  const AutoFillSource& autoFill) {
  DashboardInputs inputs;
  loadDashboardAccounts(profile, folders.accountDir, inputs, request.transactions);

  if (const auto file = investment::InvestmentStore::fileIn(folders.dbDir); fileExists(file.path())) {
    readOrSkip(profile, "investments", [&] { inputs.investments = investment::InvestmentStore::open(file).list(); });
  }
  if (const auto file = expense::ExpenseStore::fileIn(folders.dbDir); fileExists(file.path())) {
    std::optional<expense::ExpenseStore> store;
    readOrSkip(profile, "expenses", [&] {
      store.emplace(expense::ExpenseStore::open(file));
      const std::string from = request.month.empty() ? "" : request.month + "-01";
      const std::string to = request.month.empty() ? "" : request.month + "-31";
      inputs.expenses = store->listExpenses(from, to);
    });
    if (request.withBudgets && store) {
      readOrSkip(profile, "budgets", [&] { inputs.budgets = store->categoryBudgets(); });
    }
  }
  if (const auto file = vault::VaultStore::fileIn(folders.dbDir); fileExists(file.path())) {
    readOrSkip(profile, "vault", [&] { inputs.vaultDocs = vault::VaultStore::open(file).listDocs(); });
  }
  if (const auto file = taxes::TaxStore::fileIn(folders.dbDir); request.withTaxes && fileExists(file.path())) {
    const int yearStart = FinancialYearStart(request.today);
    std::optional<taxes::TaxStore> store;
    readOrSkip(profile, "taxes", [&] {
      store.emplace(taxes::TaxStore::open(file));
      for (const auto& year : store->listYears()) {
        if (year.yearStart == yearStart) {
          inputs.taxYear = year;
          break;
        }
      }
    });
    if (store && inputs.taxYear) {
      readOrSkip(profile, "tax deductions", [&] { inputs.deductions = store->listDeductions(yearStart); });
    }
  }
  if (request.withTaxes) applyTaxAutoFill(profile, inputs, request.today, autoFill);
  if (request.withIncome && folders.incomeDir) {
    if (const auto file = income::IncomeStore::fileIn(*folders.incomeDir); fileExists(file.path())) {
      readOrSkip(profile, "income", [&] { inputs.incomeStreams = income::IncomeStore::open(file).listStreams(); });
    }
  }
  return inputs;
}

void recycleDashboardData(DashboardInputs& inputs) {
  inputs.transactions.clear();
  const std::lock_guard hold(spareLock);
  if (inputs.transactions.capacity() > spareTransactions.capacity()) inputs.transactions.swap(spareTransactions);
}

}  // namespace coffrely::dashboard
