// The grouped transfer pairing against the plain every-debit-with-every-credit reading of the
// rule, on random snapshots crowded with equal amounts, near dates and awkward rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>

#include "dashboard/dates.h"
#include "dashboard/transfers.h"

using namespace coffrely::dashboard;

namespace {

// Reference answer for the pairing: each debit, in date order, takes the nearest free credit of
// the same amount in another account. It returns one flag per transaction, in input order.
std::vector<bool> directPairs(const std::vector<Txn>& txns, const std::vector<Account>& accounts) {
  auto known = [&](std::string_view id) {
    return std::any_of(accounts.begin(), accounts.end(), [&](const Account& a) { return a.id == id; });
  };
  std::vector<std::size_t> debits, credits;
  for (std::size_t i = 0; i < txns.size(); ++i) {
    // Rows with an unknown account or unreadable date never pair. The later dereferences of
    // `parseDate` rely on this filter.
    if (!known(txns[i].accountId) || !parseDate(txns[i].date)) continue;
    if (txns[i].type == "debit") debits.push_back(i);
    if (txns[i].type == "credit") credits.push_back(i);
  }
  // An earlier debit chooses first, so order affects the result. The stable sort keeps input order
  // among debits of the same day.
  std::stable_sort(debits.begin(), debits.end(),
                   [&](std::size_t a, std::size_t b) { return *parseDate(txns[a].date) < *parseDate(txns[b].date); });
  std::vector<bool> paired(txns.size(), false);
  std::vector<bool> creditTaken(credits.size(), false);
  for (std::size_t d : debits) {
    const Day debitDay = *parseDate(txns[d].date);
    int best = -1;
    int bestDistance = 0;
    for (std::size_t k = 0; k < credits.size(); ++k) {
      const Txn& c = txns[credits[k]];
      if (creditTaken[k] || c.accountId == txns[d].accountId) continue;
      // Amounts match in whole hundredths: 100.004, 99.995 and 100 all become 10000.
      if (std::round(c.amount * 100) != std::round(txns[d].amount * 100)) continue;
      const int distance = std::abs(daysBetween(debitDay, *parseDate(c.date)));
      if (distance > 3) continue;
      // The strict comparison leaves a tie with the credit listed first. For a debit on the 5th,
      // credits on the 3rd and 7th are both two days away, so input order decides.
      if (best < 0 || distance < bestDistance) {
        best = static_cast<int>(k);
        bestDistance = distance;
      }
    }
    if (best < 0) continue;
    creditTaken[static_cast<std::size_t>(best)] = true;
    paired[d] = true;
    paired[credits[static_cast<std::size_t>(best)]] = true;
  }
  return paired;
}

}  // namespace

TEST(TransferPairs, SameAsComparingEveryDebitWithEveryCredit) {
  // The fixed seed gives the same snapshots on every run, so a failing round can be repeated.
  std::mt19937_64 random(20251215);
  const std::vector<Account> accounts{
      {"a", "A", "", "bank"}, {"b", "B", "", "bank"}, {"c", "C", "", "credit_card"}, {"d", "D", "", "bank"}};
  const char* const accountIds[] = {"a", "b", "c", "d", "ghost"};
  const char* const types[] = {"debit", "credit", "debit", "credit", "refund"};
  const double amounts[] = {100, 100.004, 99.995, 250, 5000, 0.01, 1234.5};
  // A deque leaves its elements in place as it grows. A vector would move the strings, and short
  // texts stored inside them would move too.
  std::deque<std::string> dates;  // owns the texts the rows point at
  int pairsSeen = 0;
  for (int round = 0; round < 300; ++round) {
    std::vector<Txn> txns;
    const int count = 1 + static_cast<int>(random() % 200);
    for (int i = 0; i < count; ++i) {
      const int dayOfMonth = 1 + static_cast<int>(random() % 12);
      dates.push_back(random() % 40 == 0
                          ? "bad date"
                          : "2025-03-" + std::string(dayOfMonth < 10 ? "0" : "") + std::to_string(dayOfMonth));
      txns.push_back({"", accountIds[random() % 5], types[random() % 5], amounts[random() % 7], dates.back(), ""});
    }
    const auto expected = directPairs(txns, accounts);
    ASSERT_EQ(TransferPairs(txns, accounts), expected) << "round " << round;
    // Counts paired rows, so each transfer adds two.
    pairsSeen += static_cast<int>(std::count(expected.begin(), expected.end(), true));
  }
  EXPECT_GT(pairsSeen, 1000);  // the data was crowded enough to exercise the choices
}
