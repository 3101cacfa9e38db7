/*
 * Checks a date's text by shape first, then by value.
 */
#include "base/calendar.h"

namespace coffrely {
namespace {

// The caller ensures that from + count stays within the text.
bool readDigits(std::string_view text, std::size_t from, std::size_t count, int& out) {
  out = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // So 1900 has no 29 February, while 2000 has one.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool isCalendarDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int year = 0, month = 0, day = 0;
  if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) || !readDigits(text, 8, 2, day)) return false;
  // The month is tested before daysInMonth uses it as a table index; 00 or 13 would read outside
  // the table.
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// March 2025 gives 2024, April 2025 gives 2025.
int financialYearStart(int year, int month) { return month >= 4 ? year : year - 1; }

}  // namespace coffrely
