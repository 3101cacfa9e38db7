#include "dashboard/tax_estimate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace coffrely::dashboard {
namespace {

struct Slab {
  double upTo;
  double rate;
};

constexpr double kAbove = std::numeric_limits<double>::infinity();
constexpr Slab kNewSlabs[] = {{400000, 0},     {800000, 0.05},  {1200000, 0.10}, {1600000, 0.15},
                              {2000000, 0.20}, {2400000, 0.25}, {kAbove, 0.30}};
constexpr Slab kNewSlabsUntil2024[] = {{300000, 0},     {700000, 0.05},  {1000000, 0.10},
                                       {1200000, 0.15}, {1500000, 0.20}, {kAbove, 0.30}};
constexpr Slab kOldSlabs[] = {{250000, 0}, {500000, 0.05}, {1000000, 0.20}, {kAbove, 0.30}};

double standardDeduction(std::string_view regime) { return regime == kOldRegime ? 50000 : 75000; }

template <std::size_t N>
double slabTax(double taxable, const Slab (&slabs)[N]) {
  double tax = 0;
  double lower = 0;
  for (const Slab& slab : slabs) {
    if (taxable <= lower) break;
    tax += (std::min(taxable, slab.upTo) - lower) * slab.rate;
    lower = slab.upTo;
  }
  return tax;
}

}  // namespace

double EstimateTax(std::string_view regime, int yearStart, double salary, double otherIncome, double deductions) {
  const bool old = regime == kOldRegime;
  const double rebateLimit = yearStart >= 2025 ? 1200000 : 700000;
  double allowance = std::min(salary, standardDeduction(regime));
  if (old) allowance += deductions;
  const double taxable = std::max(0.0, (otherIncome + salary) - allowance);

  double tax = 0;
  if (old) {
    tax = taxable <= 500000 ? 0 : slabTax(taxable, kOldSlabs);
  } else {
    tax = yearStart <= 2024 ? slabTax(taxable, kNewSlabsUntil2024) : slabTax(taxable, kNewSlabs);
    // Just above the rebate limit the tax may not exceed what the income exceeds it by.
    tax = taxable <= rebateLimit ? 0 : std::min(tax, taxable - rebateLimit);
  }
  return std::floor(tax * 1.04 + 0.5);
}

std::array<Instalment, 4> AdvanceTaxSchedule(int yearStart) {
  auto due = [](int year, const char* monthDay) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%s", year, monthDay);
    return std::string(text);
  };
  return {Instalment{due(yearStart, "06-15"), 0.15}, Instalment{due(yearStart, "09-15"), 0.45},
          Instalment{due(yearStart, "12-15"), 0.75}, Instalment{due(yearStart + 1, "03-15"), 1.0}};
}

std::optional<Task> advanceTaxTask(const std::optional<taxes::TaxYear>& year,
                                   const std::vector<taxes::Deduction>& deductions, Day today) {
  if (!year) return std::nullopt;
  double deducted = 0;
  for (const auto& d : deductions) deducted += std::min(d.claimed, d.limit);
  const double tax =
      std::min(EstimateTax(kNewRegime, year->yearStart, year->salary, year->otherIncome, deducted),
               EstimateTax(kOldRegime, year->yearStart, year->salary, year->otherIncome, deducted));

  for (const Instalment& instalment : AdvanceTaxSchedule(year->yearStart)) {
    auto due = parseDate(instalment.due);
    if (!due || daysBetween(today, *due) < 0) continue;
    const double owed = std::floor((tax - year->tdsProjected) * instalment.share + 0.5);
    const double remaining = std::max(0.0, owed - year->advancePaid);
    // Paid up to this instalment: nothing to remind of, and later ones are not due yet.
    if (remaining <= 0) return std::nullopt;
    char detail[32];
    std::snprintf(detail, sizeof detail, "%.0f%% cumulative", instalment.share * 100);
    return Task{.id = "advance-tax",
                .kind = "advance_tax",
                .date = instalment.due,
                .title = "Advance tax instalment",
                .detail = detail,
                .amount = remaining,
                .tab = "taxes"};
  }
  return std::nullopt;
}

}  // namespace coffrely::dashboard
