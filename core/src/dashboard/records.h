#pragma once
// What the dashboard and the search send to the page, and the read-only snapshot of a profile
// they are computed from.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "dashboard/text_arena.h"
#include "expense/records.h"
#include "income/records.h"
#include "investment/records.h"
#include "taxes/records.h"
#include "vault/records.h"

namespace coffrely::dashboard {

inline constexpr std::string_view kBankKind = "bank";
inline constexpr std::string_view kCardKind = "credit_card";
// How many of the newest transactions the summary lists.
inline constexpr std::size_t kRecentCount = 6;

struct Task {
  std::string id;
  std::string kind;  // "card_due", "maturity", "vault_expiry" or "advance_tax"
  std::string date;
  std::string title;
  std::string detail;
  std::optional<double> amount;
  std::string tab;  // the screen that shows the record
};

struct BudgetLine {
  std::string category;
  std::string label;
  double spent = 0;
  double budget = 0;  // 0: no budget set
};

struct FlowMonth {
  std::string month;  // "YYYY-MM"
  double in = 0;
  double out = 0;
};

struct RecentTxn {
  std::string id;
  std::string accountId;
  std::string accountName;
  std::string type;
  double amount = 0;
  std::string date;
  std::string description;
};

struct Summary {
  std::string asOf;
  double bankBalance = 0;
  double cardDues = 0;
  double investments = 0;
  double investedCost = 0;
  double retirement = 0;
  double netWorth = 0;
  std::vector<Task> tasks;
  std::vector<BudgetLine> budget;
  std::vector<FlowMonth> bankFlow;
  std::vector<RecentTxn> recentTransactions;
};

struct SearchHit {
  std::string kind;
  std::string id;
  std::string title;
  std::string subtitle;
  std::string tab;
  std::optional<double> amount;
  std::string date;
  std::string accountId;  // transactions only: the account that holds the row
};

// A bank account or a credit card as the dashboard sees it.
struct Account {
  std::string id;
  std::string name;
  std::string institution;
  std::string kind;  // kBankKind or kCardKind
  std::string number;
  int billingDay = 0;   // cards only
  int paymentDays = 0;  // cards only
};

// One transaction. The texts live in the snapshot's arena (or in literals, in tests): a profile
// can hold millions of these and a heap string apiece would cost more than reading them. A
// snapshot may leave the id and description empty where nothing shows them (see TxnDetail).
struct Txn {
  std::string_view id;
  std::string_view accountId;
  std::string_view type;
  double amount = 0;
  std::string_view date;
  std::string_view description;
};

struct DashboardInputs {
  std::vector<Account> accounts;  // bank accounts first, then cards
  std::vector<Txn> transactions;  // per account in account order, each newest first
  std::vector<investment::Investment> investments;
  std::vector<expense::Expense> expenses;
  std::map<std::string, double> budgets;
  std::vector<income::Stream> incomeStreams;
  std::vector<vault::Doc> vaultDocs;
  std::optional<taxes::TaxYear> taxYear;
  std::vector<taxes::Deduction> deductions;
  TextArena texts;  // backs the transactions' texts
};

void to_json(Json& j, const Task& t);
void to_json(Json& j, const BudgetLine& b);
void to_json(Json& j, const FlowMonth& f);
void to_json(Json& j, const RecentTxn& r);
void to_json(Json& j, const Summary& s);
void to_json(Json& j, const SearchHit& h);

}  // namespace coffrely::dashboard
