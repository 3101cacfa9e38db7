#pragma once
// Amounts are rupees held as doubles; they are compared, keyed and shown in whole paise, always
// rounded the same way: to the nearest paisa, halves away from zero.
#include <cmath>
#include <cstdint>

namespace coffrely {

// The amount in paise as a whole-numbered double; infinities and NaN pass through unchanged.
inline double inPaise(double amount) { return std::round(amount * 100); }

// The amount in paise as an integer, for keys; only for finite amounts within the checked bound.
inline std::int64_t wholePaise(double amount) { return std::llround(amount * 100); }

// The amount rounded to the paisa, still in rupees.
inline double roundedToPaise(double amount) { return inPaise(amount) / 100; }

}  // namespace coffrely
