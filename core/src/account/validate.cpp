/*
 * Checks the fields of bank accounts, cards and statements, throwing an Error at the first broken
 * rule, so the order of the checks decides which message the caller sees. The checks for new
 * records require a name, while those for updates require an id and leave the name alone; both
 * then share the same type and card rules. Statement checks reuse the month and day text checks,
 * wrapped with a label for the field that failed.
 */
#include "account/validate.h"

#include <algorithm>

#include "base/amount_bound.h"
#include "base/error.h"
#include "base/text.h"

namespace coffrely::account {
namespace {

bool isBlank(const std::string& text) { return trimSpace(text).empty(); }

// The match is exact: "Savings" or "od " is refused, as neither case nor spaces are adjusted.
void checkAccountType(const std::string& type) {
  static const char* const kinds[] = {"savings", "current", "od"};
  if (std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return type == k; })) {
    throw Error("invalid account type " + quotedText(type));
  }
}

void checkCardRules(const CreditCard& c) {
  static const char* const networks[] = {"visa", "mastercard", "rupay", "amex", "diners", "other"};
  if (isBlank(c.bank)) throw Error("credit card bank is required");
  if (std::none_of(std::begin(networks), std::end(networks), [&](const char* n) { return c.type == n; })) {
    throw Error("invalid card type " + quotedText(c.type));
  }
  if (c.billingDay < 1 || c.billingDay > 31) {
    throw Error("invalid billing day " + std::to_string(c.billingDay) + ", must be 1-31");
  }
  // Zero is accepted; only negative values fail.
  if (c.paymentDays < 0) throw Error("payment days can't be negative");
  checkAmountBound(c.limit, "card limit");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void validateNewBankAccount(const BankAccount& a) {
  if (isBlank(a.name)) throw Error("bank account name is required");
  if (isBlank(a.bank)) throw Error("bank account bank is required");
  checkAccountType(a.type);
}

void validateBankAccountFields(const BankAccount& a) {
  if (a.id.empty()) throw Error("bank account id is required");
  checkAccountType(a.type);
  if (isBlank(a.bank)) throw Error("bank account bank is required");
}

void validateNewCreditCard(const CreditCard& c) {
  if (isBlank(c.name)) throw Error("credit card name is required");
  checkCardRules(c);
}

void validateCreditCardFields(const CreditCard& c) {
  if (c.id.empty()) throw Error("credit card id is required");
  checkCardRules(c);
}

void validateMonthYear(const std::string& text) {
  // The size test comes first, so the indexing after it stays within the text; "4/25" has four
  // characters and stops there.
  if (text.size() != 5 || !isDigit(text[0]) || !isDigit(text[1]) || text[2] != '/' || !isDigit(text[3]) ||
      !isDigit(text[4])) {
    throw Error(quotedText(text) + " must be MM/YY");
  }
  // "12/25" gives 1 * 10 + 2 = 12 and passes, while "00/25" gives 0 and "13/25" gives 13, both
  // refused. Any two digits pass as the year.
  int month = (text[0] - '0') * 10 + (text[1] - '0');
  if (month < 1 || month > 12) throw Error("invalid month in " + quotedText(text));
}

void validateDay(const std::string& text) {
  if (text.size() != 2 || !isDigit(text[0]) || !isDigit(text[1])) throw Error(quotedText(text) + " must be DD");
  int day = (text[0] - '0') * 10 + (text[1] - '0');
  if (day < 1 || day > 31) throw Error("invalid day " + quotedText(text));
}

void validateStatement(const Statement& s) {
  if (isBlank(s.entityId)) throw Error("statement entity id is required");
  // The start month is the one required period field: an empty text fails its size test, while the
  // other three are skipped when empty.
  wrapping("start month/year", [&] { validateMonthYear(s.startMonthYear); });
  if (!s.startDay.empty()) wrapping("start day", [&] { validateDay(s.startDay); });
  if (!s.endMonthYear.empty()) wrapping("end month/year", [&] { validateMonthYear(s.endMonthYear); });
  if (!s.endDay.empty()) wrapping("end day", [&] { validateDay(s.endDay); });
  checkAmountBound(s.billingAmount, "statement billing amount");
}

}  // namespace coffrely::account
