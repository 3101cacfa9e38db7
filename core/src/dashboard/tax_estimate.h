#pragma once
// A rough income-tax figure for the year and the advance-tax instalment it calls for next.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dashboard/dates.h"
#include "dashboard/records.h"
#include "taxes/records.h"

namespace coffrely::dashboard {

inline constexpr std::string_view kNewRegime = "new";
inline constexpr std::string_view kOldRegime = "old";

struct Instalment {
  std::string due;   // "YYYY-MM-DD"
  double share = 0;  // cumulative fraction of the year's tax
};

struct TaxEstimate {
  double deductionTotal = 0;  // standard deduction, plus the deductions in the old regime
  double taxable = 0;
  double tax = 0;  // whole rupees, surcharge and 4 % cess included
};

// `deductions` counts only in the old regime. Above 50 lakh of taxable income the surcharge
// applies, with marginal relief at each of its steps.
TaxEstimate EstimateTaxDetails(std::string_view regime, int yearStart, double salary, double otherIncome,
                               double deductions);
double EstimateTax(std::string_view regime, int yearStart, double salary, double otherIncome, double deductions);
std::array<Instalment, 4> AdvanceTaxSchedule(int yearStart);
// The next instalment still to pay, if any; never fails.
std::optional<Task> advanceTaxTask(const std::optional<taxes::TaxYear>& year,
                                   const std::vector<taxes::Deduction>& deductions, Day today);

}  // namespace coffrely::dashboard
