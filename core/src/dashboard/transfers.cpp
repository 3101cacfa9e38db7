#include "dashboard/transfers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/money.h"
#include "dashboard/account_index.h"
#include "dashboard/dates.h"

namespace coffrely::dashboard {
namespace {

constexpr int kWindowDays = 3;

struct Half {
  std::uint32_t bucket;    // where the amount hashes to
  int day;                 // days since the epoch
  double cents;            // the amount rounded to the paisa, times 100
  std::uint32_t account;   // position in the account list
  std::uint32_t position;  // position in the transaction list
};

// Equal amounts share a bucket, so sorting by (bucket, amount) groups them just as sorting by
// amount would; the buckets are placed by counting, and only each small bucket is compared.
// Rounded amounts are whole numbers (or infinite), so their integer value is a fair key.
std::uint32_t bucketOf(double cents, int shift) {
  if (!(std::abs(cents) < 9e18)) return 0;
  const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(cents));  // -0 and 0 alike
  return static_cast<std::uint32_t>((whole * 0x9E3779B97F4A7C15ull) >> shift);
}

// Credits by (bucket, amount, day, account, listed order); debits by (bucket, amount, day,
// listed order). Only an amount's own order matters; buckets just keep the sorts small.
bool creditOrder(const Half& a, const Half& b) {
  if (a.bucket != b.bucket) return a.bucket < b.bucket;
  if (a.cents != b.cents) return a.cents < b.cents;
  if (a.day != b.day) return a.day < b.day;
  if (a.account != b.account) return a.account < b.account;
  return a.position < b.position;
}

bool debitOrder(const Half& a, const Half& b) {
  if (a.bucket != b.bucket) return a.bucket < b.bucket;
  if (a.cents != b.cents) return a.cents < b.cents;
  if (a.day != b.day) return a.day < b.day;
  return a.position < b.position;
}

bool sameAmount(const Half& a, const Half& b) { return a.bucket == b.bucket && a.cents == b.cents; }
bool amountBefore(const Half& a, const Half& b) {
  return a.bucket != b.bucket ? a.bucket < b.bucket : a.cents < b.cents;
}

template <typename Order>
void sortByBucket(std::vector<Half>& halves, int bits, Order order) {
  std::vector<std::uint32_t> start((std::size_t{1} << bits) + 1, 0);
  for (const Half& h : halves) ++start[h.bucket + 1];
  for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
  std::vector<Half> placed(halves.size());
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  for (const Half& h : halves) placed[fill[h.bucket]++] = h;
  for (std::size_t b = 0; b + 1 < start.size(); ++b) {
    if (start[b + 1] - start[b] > 1) std::sort(placed.begin() + start[b], placed.begin() + start[b + 1], order);
  }
  halves = std::move(placed);
}

}  // namespace

// Debits only ever compete for credits of their own amount, so each amount is settled on its
// own: its debits oldest first (equal days in list order, as a stable sort by date gives), its
// credits one sorted slice. The window of three days only moves forward through the slice, so
// the whole walk is one pass over both sorted lists.
//
// Within the slice each run of equal (day, account) is a queue: a debit always takes the
// earliest listed unpaired credit of the account it chooses, so a run is consumed from its
// front and `next` is all the state it needs.
std::vector<bool> TransferPairs(const std::vector<Txn>& transactions, const std::vector<Account>& accounts) {
  std::vector<bool> paired(transactions.size(), false);
  const AccountIndex index(accounts);
  auto bitsFor = [](std::size_t count, int extra) {
    int bits = 1;
    while (bits < 30 && (std::size_t{1} << bits) < count) ++bits;
    return std::min(bits + extra, 30);
  };

  // Most rows have no row of the other kind with their amount. One pass marks the amounts each
  // kind has (a bit per hash, so a mark may be shared but is never missed), and only rows whose
  // amount the other kind may have go on to be sorted.
  const int markBits = bitsFor(transactions.size(), 3);
  std::vector<bool> debitMarks(std::size_t{1} << markBits), creditMarks(std::size_t{1} << markBits);
  for (const Txn& t : transactions) {
    if (t.type == "debit") debitMarks[bucketOf(inPaise(t.amount), 64 - markBits)] = true;
    if (t.type == "credit") creditMarks[bucketOf(inPaise(t.amount), 64 - markBits)] = true;
  }

  std::vector<Half> debits;
  std::vector<Half> credits;
  for (std::size_t i = 0; i < transactions.size(); ++i) {
    const Txn& t = transactions[i];
    const bool debit = t.type == "debit";
    if (!debit && t.type != "credit") continue;
    const double cents = inPaise(t.amount);
    if (std::isnan(cents)) continue;  // equal to nothing, so never half of a pair
    if (!(debit ? creditMarks : debitMarks)[bucketOf(cents, 64 - markBits)]) continue;
    auto account = index.find(t.accountId);
    if (!account) continue;
    auto day = parseDate(t.date);
    if (!day) continue;
    const Half half{0, static_cast<int>(day->time_since_epoch().count()), cents, static_cast<std::uint32_t>(*account),
                    static_cast<std::uint32_t>(i)};
    (debit ? debits : credits).push_back(half);
  }
  const int bits = bitsFor(std::max(debits.size(), credits.size()), 0);
  for (auto* halves : {&debits, &credits}) {
    for (Half& h : *halves) h.bucket = bucketOf(h.cents, 64 - bits);
  }
  sortByBucket(debits, bits, debitOrder);
  sortByBucket(credits, bits, creditOrder);

  std::vector<std::uint32_t> runEnd(credits.size());  // for a run's first element: one past its last
  std::vector<std::uint32_t> next(credits.size());    // for a run's first element: its first unpaired one
  for (std::size_t start = 0; start < credits.size();) {
    std::size_t end = start + 1;
    while (end < credits.size() && sameAmount(credits[end], credits[start]) && credits[end].day == credits[start].day &&
           credits[end].account == credits[start].account) {
      ++end;
    }
    runEnd[start] = static_cast<std::uint32_t>(end);
    next[start] = static_cast<std::uint32_t>(start);
    start = end;
  }

  std::size_t windowStart = 0;  // the first run of the debit's amount from three days before
  for (const Half& debit : debits) {
    while (windowStart < credits.size() &&
           (amountBefore(credits[windowStart], debit) ||
            (sameAmount(credits[windowStart], debit) && credits[windowStart].day < debit.day - kWindowDays))) {
      windowStart = runEnd[windowStart];
    }
    std::size_t bestRun = credits.size();
    int bestDistance = kWindowDays + 1;
    std::uint32_t bestPosition = 0;
    for (std::size_t run = windowStart;
         run < credits.size() && sameAmount(credits[run], debit) && credits[run].day <= debit.day + kWindowDays;
         run = runEnd[run]) {
      if (credits[run].account == debit.account || next[run] == runEnd[run]) continue;
      const Half& candidate = credits[next[run]];
      const int distance = std::abs(candidate.day - debit.day);
      if (distance < bestDistance || (distance == bestDistance && candidate.position < bestPosition)) {
        bestRun = run;
        bestDistance = distance;
        bestPosition = candidate.position;
      }
    }
    if (bestRun == credits.size()) continue;
    ++next[bestRun];
    paired[debit.position] = true;
    paired[bestPosition] = true;
  }
  return paired;
}

}  // namespace coffrely::dashboard
