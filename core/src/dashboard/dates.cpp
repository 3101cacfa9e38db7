/*
 * Converts between date text and whole-day values, and derives month keys and financial years from
 * them. Text enters through parseDate, which the text overload of FinancialYearStart and longDate
 * both use, so they accept the same inputs.
 */
#include "dashboard/dates.h"

#include <cstdio>
#include <ctime>

#include "base/calendar.h"

namespace coffrely::dashboard {
namespace chr = std::chrono;

std::optional<Day> parseDate(std::string_view text) {
  if (text.size() < 10) return std::nullopt;
  // Anything after the tenth character is ignored, so a date followed by a time still parses.
  text = text.substr(0, 10);
  if (!isCalendarDate(text)) return std::nullopt;
  // Checks no digits itself, so it must run after isCalendarDate has accepted the text.
  auto number = [&](std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  return Day(chr::year(number(0, 4)) / chr::month(static_cast<unsigned>(number(5, 2))) /
             chr::day(static_cast<unsigned>(number(8, 2))));
}

int daysBetween(Day a, Day b) { return static_cast<int>((b - a).count()); }

std::string formatDate(Day day) {
  const chr::year_month_day ymd(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

std::string monthKey(Day day) { return formatDate(day).substr(0, 7); }

Day Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: 125 and 2 mean March 2025.
  return Day(chr::year(local.tm_year + 1900) / chr::month(static_cast<unsigned>(local.tm_mon + 1)) /
             chr::day(static_cast<unsigned>(local.tm_mday)));
}

int FinancialYearStart(Day day) {
  const chr::year_month_day ymd(day);
  return financialYearStart(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())));
}

int FinancialYearStart(std::string_view date) {
  auto day = parseDate(date);
  // Zero stands for text that did not parse.
  return day ? FinancialYearStart(*day) : 0;
}

std::string longDate(std::string_view date) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  auto day = parseDate(date);
  if (!day) return std::string(date);
  const chr::year_month_day ymd(*day);
  char text[32];
  std::snprintf(text, sizeof text, "%u %s %04d ", static_cast<unsigned>(ymd.day()),
                kMonths[static_cast<unsigned>(ymd.month()) - 1], static_cast<int>(ymd.year()));
  // Appends the whole input, not just its first ten characters, so a trailing time stays in the
  // result.
  return text + std::string(date);
}

}  // namespace coffrely::dashboard
