/*
 * Answers questions about the shared keys by searching their fixed lists with exact comparison;
 * one helper compares text with ASCII case folded. Labels are tied to keys by position alone.
 */
#include "base/categories.h"

#include <algorithm>

namespace coffrely::expense {
namespace {

// Entry i labels kCategoryKeys[i], so a key added or moved there needs the same change here, or
// labels shift silently.
constexpr std::array<std::string_view, 11> kCategoryLabels = {"Housing",   "Groceries", "Dining", "Transport",
                                                              "Utilities", "Shopping",  "Health", "Subscriptions",
                                                              "Education", "Pets",      "Misc"};

}  // namespace

bool isCategoryKey(std::string_view key) {
  return std::find(kCategoryKeys.begin(), kCategoryKeys.end(), key) != kCategoryKeys.end();
}

std::string_view categoryLabel(std::string_view key) {
  auto it = std::find(kCategoryKeys.begin(), kCategoryKeys.end(), key);
  if (it == kCategoryKeys.end()) return {};
  // "dining" is found at index 2, which gives "Dining".
  return kCategoryLabels[static_cast<std::size_t>(it - kCategoryKeys.begin())];
}

bool isPaymentType(std::string_view type) {
  return std::find(kPaymentTypes.begin(), kPaymentTypes.end(), type) != kPaymentTypes.end();
}

std::vector<std::string_view> allowedPaymentTypes(std::string_view kind) {
  if (kind == kBankKind) return {"upi", "card", "netbanking", "cheque"};
  if (kind == kCreditCardKind) return {"card", "upi"};
  if (kind == kCashKind) return {"cash"};
  return {};
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Bytes outside A to Z are compared as they are, so accented letters in UTF-8 must match
    // exactly.
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace coffrely::expense
