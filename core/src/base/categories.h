#pragma once
// The spending categories, payment types and account kinds that every part of the program
// shares: rules, budgets, transactions and the dashboard all use these keys.
#include <array>
#include <string_view>
#include <vector>

#include "base/calendar.h"

namespace coffrely::expense {

// In the order lists show them; `misc` is the default and means "no real category".
inline constexpr std::array<std::string_view, 11> kCategoryKeys = {"housing",   "groceries", "dining", "transport",
                                                                   "utilities", "shopping",  "health", "subscriptions",
                                                                   "education", "pets",      "misc"};
inline constexpr std::string_view kDefaultCategory = "misc";

inline constexpr std::array<std::string_view, 5> kPaymentTypes = {"upi", "card", "netbanking", "cheque", "cash"};

inline constexpr std::string_view kCashAccount = "cash";
inline constexpr std::string_view kBankKind = "bank";
inline constexpr std::string_view kCreditCardKind = "credit_card";
inline constexpr std::string_view kCashKind = "cash";

// Keys compare exactly: "Dining" is not a category.
bool isCategoryKey(std::string_view key);
// The display label of a key, or empty text for an unknown one.
std::string_view categoryLabel(std::string_view key);
bool isPaymentType(std::string_view type);

// The payment types an account of this kind allows, default first; empty for an unknown kind.
std::vector<std::string_view> allowedPaymentTypes(std::string_view kind);

// Rules and dates meet here: the rule checks name the date check with the category ones.
using ::coffrely::isCalendarDate;

// Letter case ignored for ASCII letters only, as the cash account's id is plain ASCII.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace coffrely::expense
