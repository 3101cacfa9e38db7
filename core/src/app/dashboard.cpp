// The dashboard summary and the search: one snapshot of the profile, then pure computation.
#include "app/app.h"
#include "base/error.h"
#include "dashboard/loader.h"
#include "dashboard/search.h"
#include "dashboard/summary.h"

namespace coffrely {

// Gathers the folders the loader reads from and passes it a callback for tax figures, which takes
// a starting year and stays bound to this profile. The check on store_ has to come first, since
// the next line dereferences it.
dashboard::DashboardInputs App::loadDashboardData(const std::string& profile, const dashboard::LoadRequest& request) {
  if (!store_) throw Error("profile store is not open");
  dashboard::ProfileFolders folders{.dbDir = store_->dbDir(profile), .accountDir = store_->accountDir(profile)};
  try {
    // A throw here leaves incomeDir at its default, and the load goes on with the other two
    // folders.
    folders.incomeDir = store_->incomeDocsDir(profile);
  } catch (const std::exception&) {
    // Income is optional for the snapshot; without its folder there is simply none.
  }
  return dashboard::loadDashboardData(profile, folders, request,
                                      [&](int yearStart) { return loadTaxAutoFill(profile, yearStart); });
}

dashboard::Summary App::GetDashboardSummary(std::string profile) {
  const dashboard::Day today = dashboard::Today();
  // The day is read once and used for the month key, the load and Build, so a call running past
  // midnight on 31 January cannot load January and summarise February.
  auto inputs = loadDashboardData(
      profile, {.today = today, .month = dashboard::monthKey(today), .withBudgets = true, .withTaxes = true});
  auto summary = dashboard::Build(today, inputs);
  dashboard::recycleDashboardData(inputs);
  return summary;
}

std::vector<dashboard::SearchHit> App::Search(std::string profile, std::string query) {
  auto inputs = loadDashboardData(
      profile, {.today = dashboard::Today(), .withIncome = true, .transactions = dashboard::TxnDetail::amounts});
  dashboard::TransactionSearch transactions(query);
  // This must run before Search below, which takes the matches collected here through take().
  // Dereferencing store_ is fine at this point because loadDashboardData has already thrown if it
  // was null.
  dashboard::searchTransactions(profile, store_->accountDir(profile), inputs, transactions);
  auto hits = dashboard::Search(query, inputs, transactions.take());
  dashboard::recycleDashboardData(inputs);
  return hits;
}

}  // namespace coffrely
