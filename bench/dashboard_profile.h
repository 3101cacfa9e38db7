#pragma once
// A household's profile of a few years, large enough that the dashboard and the search have to
// read a million transactions: ten accounts and cards, expenses, holdings, vault documents,
// income and a tax year. Built once per run through the core's own methods, in a temporary
// folder of its own that is removed at exit.
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"

namespace bench {

inline constexpr const char* kDashboardProfile = "Guest";
// A merchant and a month: the Swiggy orders of any March.
inline constexpr const char* kSearchQuery = "swiggy mar";

struct DashboardProfile {
  std::filesystem::path dataDir;
  std::filesystem::path accountDir;  // account.db, credit_card.db and one folder per account
  std::filesystem::path dbDir;       // expense, investment, vault and tax stores
  std::filesystem::path incomeDir;   // income.db
  std::unique_ptr<coffrely::App> app;
};

// Built on first use; a minute or two on a small machine.
DashboardProfile& dashboardProfile();

}  // namespace bench
