#pragma once
// Gathers a read-only snapshot of one profile from its separate stores. Only stores whose file
// already exists are opened, so looking at a fresh profile creates nothing, and a store that
// fails is logged and skipped: the dashboard shows what could be read.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "dashboard/dates.h"
#include "dashboard/records.h"
#include "dashboard/search.h"
#include "taxes/records.h"

namespace coffrely::dashboard {

// Every transaction is read with its type, amount and date, enough for balances and flows.
enum class TxnDetail {
  recent,   // and each account's kRecentCount newest with their ids and descriptions: all that
            // a list of the newest transactions across accounts can show
  amounts,  // nothing more
};

struct LoadRequest {
  Day today;
  std::string month;  // "YYYY-MM": that month's expenses; empty: every expense
  bool withBudgets = false;
  bool withTaxes = false;
  bool withIncome = false;
  TxnDetail transactions = TxnDetail::recent;
};

struct ProfileFolders {
  std::filesystem::path dbDir;
  std::filesystem::path accountDir;
  std::optional<std::filesystem::path> incomeDir;  // absent: income is skipped
};

// The tax auto-fill of a financial year; may throw.
using AutoFillSource = std::function<taxes::AutoFill(int yearStart)>;

DashboardInputs loadDashboardData(const std::string& profile, const ProfileFolders& folders, const LoadRequest& request,
                                  const AutoFillSource& autoFill);
// Hands a finished snapshot's transaction list back, emptied, for the next snapshot
// to fill (on any thread): a large profile's list then costs no fresh memory on every call.
void recycleDashboardData(DashboardInputs& inputs);
void loadDashboardAccounts(const std::string& profile, const std::filesystem::path& accountDir, DashboardInputs& inputs,
                           TxnDetail detail);
// Fills the year's figures and the claims that are still exactly 0 from the auto-fill; writes
// nothing back.
void applyTaxAutoFill(const std::string& profile, DashboardInputs& inputs, Day today, const AutoFillSource& autoFill);

// Offers every stored transaction of the snapshot's accounts to the search, store by store;
// a store that fails is logged and skipped like the others.
void searchTransactions(const std::string& profile, const std::filesystem::path& accountDir,
                        const DashboardInputs& inputs, TransactionSearch& search);

bool fileExists(const std::filesystem::path& path);
void dashboardSkip(const std::string& profile, const std::string& what, const std::string& error);

}  // namespace coffrely::dashboard
