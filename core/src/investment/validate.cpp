/*
 * Holds the rules a holding or redemption must meet before it is stored, and throws an Error at
 * the first one broken. It also tidies the row in place, so callers must store the same object
 * they passed in. Dates are checked for form first and compared afterwards.
 */
#include "investment/validate.h"

#include "base/calendar.h"
#include "base/amount_bound.h"
#include "base/error.h"
#include "base/text.h"

namespace coffrely::investment {
namespace {

// Compares the whole text with case, so "Gold" does not pass for "gold".
bool oneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed) {
    if (value == a) return true;
  }
  return false;
}

}  // namespace

void validate(Investment& row) {
  if (!oneOf(row.category, {"fixed_deposit", "equity_mf", "gold", "retirement"})) {
    throw Error("invalid category " + quotedText(row.category));
  }
  if (!oneOf(row.type, {"invest", "redemption", "renewal"})) throw Error("invalid type " + quotedText(row.type));
  // Trimmed before the test, so a name of blanks alone is refused.
  row.name = trimSpace(row.name);
  if (row.name.empty()) throw Error("name is required");
  row.accountId = trimSpace(row.accountId);
  if (row.accountId.empty()) throw Error("account is required");
  // Zero is allowed: recordUpdate gives a new redemption a current value of 0.
  if (row.investedAmount < 0 || row.currentValue < 0) throw Error("amounts must not be negative");
  checkAmountBound(row.investedAmount, "invested amount");
  checkAmountBound(row.currentValue, "current value");
  if (!isCalendarDate(row.investmentDate)) {
    throw Error("invalid investment date " + quotedText(row.investmentDate) + " (want YYYY-MM-DD)");
  }
  // The default has to be set before the check below, which would refuse an empty status.
  if (row.status.empty()) row.status = "active";
  if (!oneOf(row.status, {"active", "matured", "withdrawn"})) throw Error("invalid status " + quotedText(row.status));
  if (!row.valueDate.empty() && !isCalendarDate(row.valueDate)) {
    throw Error("invalid value date " + quotedText(row.valueDate) + " (want YYYY-MM-DD)");
  }
  if (!row.maturityDate.empty()) {
    if (!isCalendarDate(row.maturityDate)) {
      throw Error("invalid maturity date " + quotedText(row.maturityDate) + " (want YYYY-MM-DD)");
    }
    // Both dates have passed the calendar check, so text order is date order. Maturing on the
    // investment date itself is allowed.
    if (row.maturityDate < row.investmentDate) throw Error("maturity date must not be before investment date");
  }
}

}  // namespace coffrely::investment
