#pragma once
// Calendar dates of the dashboard: every date is a day (midnight UTC), so day differences are
// whole numbers whatever the machine's zone.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace coffrely::dashboard {

using Day = std::chrono::sys_days;

// The first ten characters as "YYYY-MM-DD"; shorter texts and impossible dates fail.
std::optional<Day> parseDate(std::string_view text);
// (b - a) in days.
int daysBetween(Day a, Day b);
std::string formatDate(Day day);  // "YYYY-MM-DD"
std::string monthKey(Day day);    // "YYYY-MM"
// The local calendar date of now.
Day Today();
// The start year of the Indian financial year (April to March) holding the date; 0 when the
// text is not a date.
int FinancialYearStart(std::string_view date);
int FinancialYearStart(Day day);
// "5 Mar 2025 2025-03-05": what a person types when looking for a day; other text unchanged.
std::string longDate(std::string_view date);

}  // namespace coffrely::dashboard
