/*
 * Estimates a year's income tax under either regime and picks the advance-tax instalment to remind
 * of next. Income less its allowance goes through the regime's slab table, then the rebate, then
 * the surcharge, and cess and rounding come last; each stage works on the previous one's result,
 * so the order matters. The reminder runs that estimate for both regimes, takes the lower tax and
 * walks the year's due dates against it.
 */
#include "dashboard/tax_estimate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

namespace coffrely::dashboard {
namespace {

struct Slab {
  double upTo;
  double rate;
};

// An infinite top bound lets the last slab take whatever income is left, so slabTax needs no
// special case for it.
constexpr double kAbove = std::numeric_limits<double>::infinity();
constexpr Slab kNewSlabs[] = {{400000, 0},     {800000, 0.05},  {1200000, 0.10}, {1600000, 0.15},
                              {2000000, 0.20}, {2400000, 0.25}, {kAbove, 0.30}};
constexpr Slab kNewSlabsUntil2024[] = {{300000, 0},     {700000, 0.05},  {1000000, 0.10},
                                       {1200000, 0.15}, {1500000, 0.20}, {kAbove, 0.30}};
constexpr Slab kOldSlabs[] = {{250000, 0}, {500000, 0.05}, {1000000, 0.20}, {kAbove, 0.30}};

double standardDeduction(std::string_view regime) { return regime == kOldRegime ? 50000 : 75000; }

// Adds up each slab's rate on only the part of the income inside that slab. Old regime, 600000:
// 250000 at 0, 250000 at 5 % (12500) and 100000 at 20 % (20000) give 32500. The slabs must be in
// ascending order, because each one's lower bound is the previous one's upTo.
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

// Surcharge steps on taxable income: 10 % above 50 lakh, 15 % above 1 crore, 25 % above
// 2 crore and, in the old regime only, 37 % above 5 crore (the new regime stops at 25 %).
struct SurchargeStep {
  double above;
  double rate;
};
constexpr SurchargeStep kSurcharge[] = {{5000000, 0.10}, {10000000, 0.15}, {20000000, 0.25}, {50000000, 0.37}};

double regimeSlabTax(bool old, int yearStart, double taxable) {
  if (old) return slabTax(taxable, kOldSlabs);
  return yearStart <= 2024 ? slabTax(taxable, kNewSlabsUntil2024) : slabTax(taxable, kNewSlabs);
}

// The step whose rate applies to this income, or -1 below the first.
int surchargeStep(bool old, double taxable) {
  int at = -1;
  for (int i = 0; i < static_cast<int>(std::size(kSurcharge)); ++i) {
    // An income exactly on a step still belongs below it. The rate test ends the new regime's walk
    // before the 37 % entry.
    if (taxable <= kSurcharge[i].above || (!old && kSurcharge[i].rate > 0.25)) break;
    at = i;
  }
  return at;
}

// Tax and surcharge together: just above a step they may not exceed the tax and surcharge at the
// step itself by more than the income above it.
double withSurcharge(bool old, int yearStart, double taxable, double tax) {
  const int at = surchargeStep(old, taxable);
  if (at < 0) return tax;
  const double step = kSurcharge[at].above;
  // At exactly the step's income the previous step's rate still applies, or none at the first
  // step.
  const double rateAtStep = at > 0 ? kSurcharge[at - 1].rate : 0;
  const double atStep = regimeSlabTax(old, yearStart, step) * (1 + rateAtStep);
  return std::min(tax * (1 + kSurcharge[at].rate), atStep + (taxable - step));
}

}  // namespace

TaxEstimate EstimateTaxDetails(std::string_view regime, int yearStart, double salary, double otherIncome,
                               double deductions) {
  const bool old = regime == kOldRegime;
  const double rebateLimit = yearStart >= 2025 ? 1200000 : 700000;
  // The standard deduction is capped at the salary, so it never reduces other income. The old
  // regime's deductions have no such cap, hence the clamp of taxable at 0.
  double allowance = std::min(salary, standardDeduction(regime));
  if (old) allowance += deductions;
  const double taxable = std::max(0.0, (otherIncome + salary) - allowance);

  double tax = regimeSlabTax(old, yearStart, taxable);
  if (old) {
    if (taxable <= 500000) tax = 0;
  } else {
    // Just above the rebate limit the tax may not exceed what the income exceeds it by.
    tax = taxable <= rebateLimit ? 0 : std::min(tax, taxable - rebateLimit);
  }
  tax = withSurcharge(old, yearStart, taxable, tax);
  // The 4 % is charged on tax and surcharge together, and adding 0.5 before floor rounds to the
  // nearest rupee.
  return TaxEstimate{.deductionTotal = allowance, .taxable = taxable, .tax = std::floor(tax * 1.04 + 0.5)};
}

double EstimateTax(std::string_view regime, int yearStart, double salary, double otherIncome, double deductions) {
  return EstimateTaxDetails(regime, yearStart, salary, otherIncome, deductions).tax;
}

// The shares are cumulative, not per instalment, and the last date falls in the next calendar
// year: 2026-03-15 for 2025.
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
  // A claim above its limit counts only up to the limit.
  for (const auto& d : deductions) deducted += std::min(d.claimed, d.limit);
  const double tax = std::min(EstimateTax(kNewRegime, year->yearStart, year->salary, year->otherIncome, deducted),
                              EstimateTax(kOldRegime, year->yearStart, year->salary, year->otherIncome, deducted));

  for (const Instalment& instalment : AdvanceTaxSchedule(year->yearStart)) {
    auto due = parseDate(instalment.due);
    // Instalments already past are skipped; one due today is still offered.
    if (!due || daysBetween(today, *due) < 0) continue;
    // Projected TDS comes off the whole year's tax before the share is taken. With tax 100000, TDS
    // 20000 and share 0.45, 36000 is owed by then; 12000 already paid leaves 24000.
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
