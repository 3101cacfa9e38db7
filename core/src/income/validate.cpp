/*
 * Checks income streams and entries before they are used further, and throws an Error naming the
 * first rule that is broken. Streams and entries share one check for source type, tax status and
 * bank account, and a flag decides whether the value "both" is open to them. Month and day arrive
 * as text, so their shape is tested before their digits are turned into numbers.
 */
#include "income/validate.h"

#include "base/error.h"
#include "base/text.h"

namespace coffrely::income {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Reads two characters without checking them, so callers must first make sure that both exist and
// are digits. "07" at 0 gives 0 * 10 + 7 = 7.
int twoDigits(const std::string& text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// A stream may use "both" for either field; an entry passes allowBoth as false and must settle on
// one value for each.
void checkSourceAndTax(const std::string& sourceType, const std::string& taxStatus, const std::string& bankAccount,
                       bool allowBoth) {
  const bool both = allowBoth && sourceType == "both";
  if (sourceType != "account" && sourceType != "cash" && !both) {
    throw Error("invalid source type " + quotedText(sourceType));
  }
  if (taxStatus != "taxed" && taxStatus != "non_taxed" && !(allowBoth && taxStatus == "both")) {
    throw Error("invalid tax status " + quotedText(taxStatus));
  }
  // Blanks alone count as no account. "cash" is the one source type that needs none.
  if ((sourceType == "account" || both) && trimSpace(bankAccount).empty()) {
    throw Error("bank account is required for source type " + quotedText(sourceType));
  }
}

void checkMonthYear(const std::string& text) {
  if (text.size() != 5 || !isDigit(text[0]) || !isDigit(text[1]) || text[2] != '/' || !isDigit(text[3]) ||
      !isDigit(text[4])) {
    throw Error("month/year " + quotedText(text) + " must be MM/YY");
  }
  // The shape test above has passed, so positions 0 and 1 are digits: "13/24" gives 13 and is
  // refused.
  int month = twoDigits(text, 0);
  if (month < 1 || month > 12) throw Error("invalid month in " + quotedText(text));
}

void checkDay(const std::string& text) {
  if (text.size() != 2 || !isDigit(text[0]) || !isDigit(text[1]))
    throw Error("day " + quotedText(text) + " must be DD");
  int day = twoDigits(text, 0);
  if (day < 1 || day > 31) throw Error("invalid day " + quotedText(text));
}

}  // namespace

void validateStream(const Stream& s) {
  if (s.name.empty()) throw Error("income stream name is required");
  if (s.profileId.empty()) throw Error("income stream profile id is required");
  validateStreamFields(s);
}

void validateStreamFields(const Stream& s) { checkSourceAndTax(s.sourceType, s.taxStatus, s.bankAccount, true); }

void validateEntry(const Entry& e) {
  if (e.name.empty()) throw Error("income entry name is required");
  if (e.incomeStreamId.empty()) throw Error("income entry stream id is required");
  checkSourceAndTax(e.sourceType, e.taxStatus, e.bankAccount, false);
  // Written as a negated comparison so that NaN is refused too; amount <= 0 would be false for it.
  if (!(e.amount > 0)) throw Error("income entry amount must be greater than zero");
  checkMonthYear(e.monthYear);
  if (!e.day.empty()) checkDay(e.day);
}

}  // namespace coffrely::income
