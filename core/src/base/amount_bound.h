#pragma once
// One bound for every money field a record carries. The figures add amounts up and show them in
// hundredths: a bound far above any household's sum keeps every total finite and every
// hundredth exact, so no total of stored records can reach infinity and turn into null.
#include <string_view>

namespace coffrely {

inline constexpr double kMaxAmount = 1e12;

// Refuses an amount that is not a finite number, above the bound, or negative where a negative
// has no meaning; the text names the field: "<field> must be at most 1000000000000",
// "<field> must not be negative", "<field> must be a number".
void checkAmountBound(double amount, std::string_view field, bool negativeAllowed = false);

}  // namespace coffrely
