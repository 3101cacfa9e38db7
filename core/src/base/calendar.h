#pragma once
// Dates as every record keeps them: text written "YYYY-MM-DD".
#include <string_view>

namespace coffrely {

// A calendar date written YYYY-MM-DD with two-digit month and day, the day within its month.
// Nothing around it is trimmed: a caller that accepts spaces trims first.
bool isCalendarDate(std::string_view text);

// The start year of the Indian financial year (April to March) holding a month, 1 to 12.
int financialYearStart(int year, int month);

}  // namespace coffrely
