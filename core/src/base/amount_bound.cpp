/*
 * Throws at the first check an amount fails.
 */
#include "base/amount_bound.h"

#include <cmath>
#include <string>

#include "base/error.h"

namespace coffrely {

void checkAmountBound(double amount, std::string_view field, bool negativeAllowed) {
  // NaN goes first: it compares false with everything, so both later checks would let it through.
  if (std::isnan(amount)) throw Error(std::string(field) + " must be a number");
  if (std::fabs(amount) > kMaxAmount) throw Error(std::string(field) + " must be at most 1000000000000");
  if (!negativeAllowed && amount < 0) throw Error(std::string(field) + " must not be negative");
}

}  // namespace coffrely
