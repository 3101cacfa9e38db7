/*
 * Checks the date and money helpers against small tables of inputs and expected results. A loop
 * walks each table with non-fatal expectations and prints the input on failure, so one bad row
 * does not hide those after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/calendar.h"
#include "base/money.h"

using namespace coffrely;

TEST(Calendar, AcceptsOnlyRealDatesWrittenYearMonthDay) {
  const struct {
    std::string text;
    bool real;
  } cases[] = {
      {"2024-02-29", true},   {"2000-02-29", true},  {"2025-12-31", true},
      {"0001-01-01", true},   {"2023-02-29", false}, {"1900-02-29", false},
      {"2025-04-31", false},  {"2025-13-01", false}, {"2025-00-10", false},
      {"2025-01-00", false},  {"2025-1-01", false},  {" 2025-01-01", false},
      {"2025-01-01 ", false}, {"2025/01/01", false}, {"2025-01-0a", false},
      {"+025-01-01", false},  {"", false},           {"2025-01-01T00", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isCalendarDate(c.text), c.real) << c.text;
}

TEST(Calendar, FinancialYearStartsInApril) {
  // January to March belong to the year before: March 2025 gives 2024, April 2025 gives 2025.
  const struct {
    int year, month, start;
  } cases[] = {{2025, 1, 2024}, {2025, 3, 2024}, {2025, 4, 2025}, {2025, 12, 2025}, {2000, 3, 1999}};
  for (const auto& c : cases) EXPECT_EQ(financialYearStart(c.year, c.month), c.start) << c.year << "-" << c.month;
}

TEST(Money, RoundsTheProductToThePaisaHalvesAwayFromZero) {
  const struct {
    double amount;
    std::int64_t paise;
  } cases[] = {
      {0.125, 13},
      {-0.125, -13},
      {10.0, 1000},
      {0.004, 0},
      {-0.005, -1},
      // The double product decides: 1.005 * 100 is just below 100.5.
      {1.005, 100},
      {2.675, 268},
      {1e12, 100000000000000},
  };
  for (const auto& c : cases) {
    // The three helpers must agree on one rounding: -0.005 gives -1 as a count, -1.0 as a double
    // and -0.01 in rupees.
    EXPECT_EQ(wholePaise(c.amount), c.paise) << c.amount;
    EXPECT_EQ(inPaise(c.amount), static_cast<double>(c.paise)) << c.amount;
    EXPECT_EQ(roundedToPaise(c.amount), static_cast<double>(c.paise) / 100) << c.amount;
  }
  // Infinity and NaN have no whole number of paise, so inPaise must hand them through.
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(inPaise(-inf), -inf);
  EXPECT_TRUE(std::isnan(inPaise(std::nan(""))));
}
