/*
 * Finds records whose texts hold every word of a query, in any order and also inside longer words.
 * TransactionSearch is offered rows one at a time and keeps a bounded heap of the newest matches;
 * its take() belongs after the last offer, since it empties the heap. Search then walks the
 * snapshot kind by kind and places those finished hits after the accounts. Collector tests the
 * snapshot's records and counts hits by kind, so a walk can stop once its kind is full.
 */
#include "dashboard/search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "dashboard/dates.h"
#include "dashboard/summary.h"
#include "base/categories.h"

namespace coffrely::dashboard {
namespace {

constexpr std::string_view kSeparator = " \xC2\xB7 ";  // " · "

// lowerCase's answer in `out`. Nearly every text a household types is plain ASCII, where
// lower-casing is a byte map with no code points to decode.
void lowerInto(std::string& out, std::string_view text) {
  // The cast matters where char is signed: the bytes of a multi-byte character would be negative
  // there and pass for ASCII.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) {
    out = lowerCase(text);
    return;
  }
  out.resize(text.size());
  std::transform(text.begin(), text.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
}

// matchWords with the caller's buffers.
bool wordsOccur(const std::vector<std::string>& words, std::span<const std::string_view> texts, std::string& joined,
                std::string& lowered) {
  // The space between texts keeps a word from matching across a boundary: "cat" and "each" run
  // together would contain "tea". With no words at all the answer is true, so callers deal with an
  // empty query themselves.
  joined.clear();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += texts[i];
  }
  lowerInto(lowered, joined);
  for (const auto& word : words) {
    if (lowered.find(word) == std::string::npos) return false;
  }
  return true;
}

// The names a hit shows for a paying account: "cash" is the wallet, an unknown id stays as is.
class AccountNames {
 public:
  explicit AccountNames(const std::vector<Account>& accounts) {
    for (const auto& a : accounts) names_.emplace(a.id, a.name);
  }
  // The view points at a literal, into names_ or into the id passed in, so it must not outlive
  // either of the last two.
  std::string_view operator()(const std::string& id) const {
    if (id == expense::kCashAccount) return "Cash";
    auto it = names_.find(id);
    return it == names_.end() ? std::string_view(id) : std::string_view(it->second);
  }

 private:
  std::unordered_map<std::string, std::string> names_;
};

// Gathers hits in the order they come. add() counts but does not enforce the limit; callers ask
// full() before they offer more of a kind.
class Collector {
 public:
  explicit Collector(std::vector<std::string> words) : words_(std::move(words)) {}

  bool full(std::string_view kind) const {
    auto it = counts_.find(kind);
    return it != counts_.end() && it->second >= kHitsPerKind;
  }
  // Adds the hit when the words occur in its title, subtitle or the extra texts.
  void offer(SearchHit hit, std::vector<std::string_view> extra) {
    // These views point into hit, so it may be moved only after the match is decided.
    extra.push_back(hit.title);
    extra.push_back(hit.subtitle);
    if (matches(extra)) add(std::move(hit));
  }
  // The same test without a hit to hand, so that a record's hit is only built when it matches:
  // texts in the order offer() joins them.
  bool matches(std::span<const std::string_view> texts) { return wordsOccur(words_, texts, joined_, lowered_); }
  void add(SearchHit hit) {
    ++counts_[hit.kind];
    hits_.push_back(std::move(hit));
  }
  std::vector<SearchHit> take() { return std::move(hits_); }

 private:
  std::vector<std::string> words_;
  std::map<std::string, std::size_t, std::less<>> counts_;
  std::vector<SearchHit> hits_;
  std::string joined_, lowered_;  // kept to spare an allocation per record looked at
};

// Adds a part to a subtitle of parts between separators; empty parts are left out.
void appendPart(std::string& out, std::string_view part) {
  if (part.empty()) return;
  if (!out.empty()) out += kSeparator;
  out += part;
}

std::string spacedCategory(std::string category) {
  for (char& c : category) {
    if (c == '_') c = ' ';
  }
  return category;
}

// The amount as the lists print it, both plain and in Indian digit groups: "150000.00 1,50,000.00".
void amountTexts(std::string& out, double amount) {
  char plain[64];
  const int n = std::snprintf(plain, sizeof plain, "%.2f", std::fabs(amount));
  out.assign(plain, static_cast<std::size_t>(std::max(n, 0)));
  const std::size_t point = out.find('.');
  const std::string_view whole(out.data(), point == std::string::npos ? out.size() : point);
  if (whole.size() <= 3) return;
  std::string grouped;
  const std::size_t head = whole.size() - 3;  // the last three digits stand alone
  // A comma goes in wherever an even number of head digits is left. For 1234567.50 the head is
  // "1234", which becomes "12,34", and the tail completes "12,34,567.50". whole is a view of out,
  // so out must not change until the loop is done.
  for (std::size_t i = 0; i < head; ++i) {
    if (i > 0 && (head - i) % 2 == 0) grouped += ',';
    grouped += whole[i];
  }
  grouped += ',';
  grouped += out.substr(head);
  out += ' ';
  out += grouped;
}

bool hasDigit(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

TransactionSearch::TransactionSearch(std::string_view query) : words_(splitWords(lowerCase(query))) {
  anyDigit_ = std::any_of(words_.begin(), words_.end(), [](const std::string& w) { return hasDigit(w); });
}

// Looks for each word in the cheapest texts first: payee and description, account name, then date,
// then amount. Different words may be found in different texts; the first word found nowhere
// rejects the row.
bool TransactionSearch::holds(const Account& account, const account::SearchRow& row) {
  // The lowered name is cached by the account's address, so an Account must stay in place and keep
  // its name while its rows are offered.
  if (lastAccount_ != &account) {
    lowerInto(accountLower_, account.name);
    lastAccount_ = &account;
  }
  lowerInto(lowered_, row.receiver);
  lowered_ += ' ';
  {
    std::string description;
    lowerInto(description, row.description);
    lowered_ += description;
  }
  bool dateMade = false, amountMade = false;
  for (const auto& word : words_) {
    if (lowered_.find(word) != std::string::npos || accountLower_.find(word) != std::string::npos) continue;
    if (!dateMade) {
      if (dateOf_ != row.date) {
        dateOf_ = row.date;
        lowerInto(dateLower_, longDate(row.date));
      }
      dateMade = true;
    }
    if (dateLower_.find(word) != std::string::npos) continue;
    // The amount's text is digits and punctuation, so a word without a digit is turned away before
    // the amount is formatted.
    if (!hasDigit(word)) return false;
    if (!amountMade) {
      amountTexts(amountText_, row.amount);
      amountMade = true;
    }
    if (amountText_.find(word) == std::string::npos) return false;
  }
  return true;
}

void TransactionSearch::offer(const Account& account, const account::SearchRow& row) {
  const auto older = [](const Kept& a, const Kept& b) {
    // The heap's top is the hit that would go first: the oldest date, then the earliest offer.
    if (a.date != b.date) return a.date > b.date;
    return a.order > b.order;
  };
  if (words_.empty()) return;  // a query of spaces finds nothing
  // Counted before the row is tested, so order is its place among all offers, not just the
  // matching ones.
  ++offered_;
  // Once the heap is full, a row older than its oldest hit is dropped before the costly text
  // search. A row of the same date goes on and, if it matches, displaces that hit.
  if (kept_.size() >= kHitsPerKind) {
    const Kept& oldest = kept_.front();
    if (row.date < oldest.date || (row.date == oldest.date && offered_ < oldest.order)) return;
  }
  if (!holds(account, row)) return;
  const std::string_view title = row.description.empty() ? row.receiver : row.description;
  // The texts are copied, so a kept hit does not depend on the row after this call. A debit of 250
  // is shown as -250.
  Kept kept{std::string(row.date), offered_,
            SearchHit{"transaction", std::string(row.id), std::string(title), account.name, "account",
                      row.type == "debit" ? -row.amount : row.amount, std::string(row.date), account.id}};
  // pop_heap moves the oldest hit to the back, where the new one overwrites it, and push_heap
  // restores the heap. The size stays at kHitsPerKind.
  if (kept_.size() >= kHitsPerKind) {
    std::pop_heap(kept_.begin(), kept_.end(), older);
    kept_.back() = std::move(kept);
  } else {
    kept_.push_back(std::move(kept));
  }
  std::push_heap(kept_.begin(), kept_.end(), older);
}

std::vector<SearchHit> TransactionSearch::take() {
  // Sorting gives up the heap order that offer() relies on, which is why kept_ is emptied before
  // returning.
  std::sort(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) {
    if (a.date != b.date) return a.date > b.date;
    return a.order > b.order;
  });
  std::vector<SearchHit> hits;
  hits.reserve(kept_.size());
  for (auto& k : kept_) hits.push_back(std::move(k.hit));
  kept_.clear();
  return hits;
}

bool matchWords(const std::vector<std::string>& words, const std::vector<std::string_view>& texts) {
  std::string joined, lowered;
  return wordsOccur(words, texts, joined, lowered);
}

std::vector<SearchHit> Search(std::string_view query, const DashboardInputs& inputs,
                              std::vector<SearchHit> transactionHits) {
  std::vector<std::string> words = splitWords(lowerCase(query));
  // Without this exit a blank query would match every record, up to the limit of each kind.
  if (words.empty()) return {};
  Collector hits(std::move(words));
  const AccountNames accountName(inputs.accounts);

  const auto balances = balancesByAccount(inputs.accounts, inputs.transactions);
  for (std::size_t i = 0; i < inputs.accounts.size(); ++i) {
    const Account& a = inputs.accounts[i];
    const bool card = a.kind == kCardKind;
    const std::string kind = card ? "credit_card" : "account";
    // Not a break: accounts and cards share this loop, and one kind may fill up before the other.
    if (hits.full(kind)) continue;
    hits.offer(SearchHit{kind, a.id, a.name, a.institution, "account", balances[i], ""},
               {card ? "credit card" : "bank account", a.number});
  }
  // Added without a test or a limit: the caller passes hits that already match and are already
  // capped, as take() returns them.
  for (auto& hit : transactionHits) hits.add(std::move(hit));

  std::unordered_set<std::string> seenDescriptions;
  std::string description, subtitle, longForm;
  const std::string* longFormOf = nullptr;  // the date longForm was made from: expenses come by date
  for (const auto& e : inputs.expenses) {
    if (hits.full("expense")) break;
    // Only the newest expense of each description is looked at, matching or not.
    lowerInto(description, e.description);
    // The lowered text is the key, so "Tea" and "tea" count as one. The first in the list wins,
    // which relies on expenses coming newest first; a later one is skipped even if its own date or
    // category would have matched.
    if (!seenDescriptions.insert(description).second) continue;
    subtitle.clear();
    appendPart(subtitle, CategoryLabel(e.category));
    appendPart(subtitle, accountName(e.accountId));
    for (const auto& group : e.groups) appendPart(subtitle, group);
    if (!longFormOf || *longFormOf != e.date) {
      longForm = longDate(e.date);
      longFormOf = &e.date;
    }
    const std::string_view texts[] = {longForm, e.description, subtitle};
    if (hits.matches(texts)) hits.add(SearchHit{"expense", e.id, e.description, subtitle, "expense", e.amount, e.date});
  }

  for (const auto& holding : inputs.investments) {
    if (hits.full("investment")) break;
    const std::string category = spacedCategory(holding.category);
    hits.offer(SearchHit{"investment", holding.id, holding.name, std::string(accountName(holding.accountId)),
                         "investment", holding.currentValue, ""},
               {category});
  }

  for (const auto& stream : inputs.incomeStreams) {
    if (hits.full("income")) break;
    hits.offer(
        SearchHit{"income", stream.id, stream.name, stream.bankAccount.empty() ? stream.sourceType : stream.bankAccount,
                  "income", std::nullopt, ""},
        {"salary income"});
  }

  for (const auto& doc : inputs.vaultDocs) {
    if (hits.full("vault")) break;
    std::vector<std::string_view> extra{doc.reference};
    for (const auto& group : doc.groups) extra.push_back(group);
    // Declared outside the block because extra holds a view of it until offer() has run.
    std::string when;
    if (!doc.expires.empty()) {
      when = longDate(doc.expires);
      extra.push_back("expires");
      extra.push_back(when);
    }
    hits.offer(SearchHit{"vault", doc.id, doc.title, doc.folder, "vault", std::nullopt, doc.expires}, std::move(extra));
  }
  return hits.take();
}

}  // namespace coffrely::dashboard
