#include "investment/validate.h"

#include "base/error.h"
#include "base/text.h"

namespace coffrely::investment {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool oneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed) {
    if (value == a) return true;
  }
  return false;
}

}  // namespace

bool isValidDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!isDigit(text[i])) return false;
  }
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

void validate(Investment& row) {
  if (!oneOf(row.category, {"fixed_deposit", "equity_mf", "gold", "retirement"})) {
    throw Error("invalid category " + quotedText(row.category));
  }
  if (!oneOf(row.type, {"invest", "redemption", "renewal"})) throw Error("invalid type " + quotedText(row.type));
  row.name = trimSpace(row.name);
  if (row.name.empty()) throw Error("name is required");
  row.accountId = trimSpace(row.accountId);
  if (row.accountId.empty()) throw Error("account is required");
  if (row.investedAmount < 0 || row.currentValue < 0) throw Error("amounts must not be negative");
  if (!isValidDate(row.investmentDate)) {
    throw Error("invalid investment date " + quotedText(row.investmentDate) + " (want YYYY-MM-DD)");
  }
  if (row.status.empty()) row.status = "active";
  if (!oneOf(row.status, {"active", "matured", "withdrawn"})) throw Error("invalid status " + quotedText(row.status));
  if (!row.valueDate.empty() && !isValidDate(row.valueDate)) {
    throw Error("invalid value date " + quotedText(row.valueDate) + " (want YYYY-MM-DD)");
  }
  if (!row.maturityDate.empty()) {
    if (!isValidDate(row.maturityDate)) {
      throw Error("invalid maturity date " + quotedText(row.maturityDate) + " (want YYYY-MM-DD)");
    }
    if (row.maturityDate < row.investmentDate) throw Error("maturity date must not be before investment date");
  }
}

}  // namespace coffrely::investment
