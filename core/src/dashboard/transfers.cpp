#include "dashboard/transfers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "dashboard/account_index.h"
#include "dashboard/dates.h"

namespace coffrely::dashboard {
namespace {

constexpr int kWindowDays = 3;

struct Half {
  int day;                // days since the epoch
  std::size_t account;    // position in the account list
  std::size_t position;   // position in the transaction list
};

// The credits of one rounded amount, sorted by (day, account, position). Each run of equal
// (day, account) is a queue: a debit always takes the earliest listed unpaired credit of the
// account it chooses, so a run is consumed from its front and `next` is all the state it needs.
struct CreditGroup {
  std::vector<Half> credits;
  std::vector<std::size_t> runEnd;  // for a run's first element: one past its last
  std::vector<std::size_t> next;    // for a run's first element: its first unpaired element
};

double roundedCents(double amount) { return std::round(amount * 100); }

}  // namespace

std::vector<bool> TransferPairs(const std::vector<Txn>& transactions, const std::vector<Account>& accounts) {
  std::vector<bool> paired(transactions.size(), false);
  const AccountIndex index(accounts);

  std::vector<Half> debits;
  std::unordered_map<double, CreditGroup> groups;
  for (std::size_t i = 0; i < transactions.size(); ++i) {
    const Txn& t = transactions[i];
    const bool debit = t.type == "debit";
    if (!debit && t.type != "credit") continue;
    auto account = index.find(t.accountId);
    if (!account) continue;
    auto day = parseDate(t.date);
    if (!day) continue;
    Half half{static_cast<int>(day->time_since_epoch().count()), *account, i};
    if (debit) {
      debits.push_back(half);
    } else {
      groups[roundedCents(t.amount)].credits.push_back(half);
    }
  }
  std::stable_sort(debits.begin(), debits.end(), [](const Half& a, const Half& b) { return a.day < b.day; });

  for (auto& [cents, group] : groups) {
    auto& credits = group.credits;
    std::sort(credits.begin(), credits.end(), [](const Half& a, const Half& b) {
      if (a.day != b.day) return a.day < b.day;
      if (a.account != b.account) return a.account < b.account;
      return a.position < b.position;
    });
    group.runEnd.assign(credits.size(), 0);
    group.next.assign(credits.size(), 0);
    for (std::size_t start = 0; start < credits.size();) {
      std::size_t end = start + 1;
      while (end < credits.size() && credits[end].day == credits[start].day &&
             credits[end].account == credits[start].account) {
        ++end;
      }
      group.runEnd[start] = end;
      group.next[start] = start;
      start = end;
    }
  }

  for (const Half& debit : debits) {
    auto found = groups.find(roundedCents(transactions[debit.position].amount));
    if (found == groups.end()) continue;
    CreditGroup& group = found->second;
    const auto& credits = group.credits;
    auto first = std::lower_bound(credits.begin(), credits.end(), debit.day - kWindowDays,
                                  [](const Half& h, int day) { return h.day < day; });
    // Runs start at `first` because a day change always starts a new run.
    std::size_t bestRun = credits.size();
    int bestDistance = kWindowDays + 1;
    std::size_t bestPosition = 0;
    for (std::size_t run = static_cast<std::size_t>(first - credits.begin());
         run < credits.size() && credits[run].day <= debit.day + kWindowDays; run = group.runEnd[run]) {
      if (credits[run].account == debit.account || group.next[run] == group.runEnd[run]) continue;
      const Half& candidate = credits[group.next[run]];
      const int distance = std::abs(candidate.day - debit.day);
      if (distance < bestDistance || (distance == bestDistance && candidate.position < bestPosition)) {
        bestRun = run;
        bestDistance = distance;
        bestPosition = candidate.position;
      }
    }
    if (bestRun == credits.size()) continue;
    ++group.next[bestRun];
    paired[debit.position] = true;
    paired[bestPosition] = true;
  }
  return paired;
}

}  // namespace coffrely::dashboard
