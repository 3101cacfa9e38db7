/*
 * Answers whether the words and dates of an expense are acceptable, by searching fixed tables and
 * checking dates digit by digit. Unknown input gives false or an empty result, so the caller
 * chooses the error. The functions keep no state between calls.
 */
#include "expense/categories.h"

#include <algorithm>

namespace coffrely::expense {
namespace {

// Matched to kCategoryKeys by position, so adding or reordering a key needs the same change here.
constexpr std::array<std::string_view, 11> kCategoryLabels = {
    "Housing", "Groceries",     "Dining",    "Transport", "Utilities", "Shopping",
    "Health",  "Subscriptions", "Education", "Pets",      "Misc"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks neither the range nor the digits; isCalendarDate does both before calling it.
int digitsAt(std::string_view text, std::size_t start, std::size_t count) {
  int value = 0;
  for (std::size_t i = start; i < start + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

bool isCategoryKey(std::string_view key) {
  return std::find(kCategoryKeys.begin(), kCategoryKeys.end(), key) != kCategoryKeys.end();
}

std::string_view categoryLabel(std::string_view key) {
  auto it = std::find(kCategoryKeys.begin(), kCategoryKeys.end(), key);
  if (it == kCategoryKeys.end()) return {};
  return kCategoryLabels[static_cast<std::size_t>(it - kCategoryKeys.begin())];
}

bool isPaymentType(std::string_view type) {
  return std::find(kPaymentTypes.begin(), kPaymentTypes.end(), type) != kPaymentTypes.end();
}

// The first type listed is the one normalize fills in when an expense names none, so the order
// matters. An unknown kind gives an empty list, which normalize reports.
std::vector<std::string_view> allowedPaymentTypes(std::string_view kind) {
  if (kind == kBankKind) return {"upi", "card", "netbanking", "cheque"};
  if (kind == kCreditCardKind) return {"card", "upi"};
  if (kind == kCashKind) return {"cash"};
  return {};
}

bool isCalendarDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!isDigit(text[i])) return false;
  }
  const int year = digitsAt(text, 0, 4);
  const int month = digitsAt(text, 5, 2);
  const int day = digitsAt(text, 8, 2);
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 1900 divides by 100 but not by 400, so its February ends on the 28th; 2000 divides by 400 and
  // gets a 29th.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= last;
}

// Folds A to Z only; other bytes, UTF-8 letters included, must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace coffrely::expense
