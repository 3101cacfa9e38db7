#include "dashboard/search.h"

#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "dashboard/dates.h"
#include "dashboard/summary.h"
#include "expense/categories.h"

namespace coffrely::dashboard {
namespace {

constexpr std::string_view kSeparator = " \xC2\xB7 ";  // " · "

// The names a hit shows for a paying account: "cash" is the wallet, an unknown id stays as is.
class AccountNames {
public:
  explicit AccountNames(const std::vector<Account>& accounts) {
    for (const auto& a : accounts) names_.emplace(a.id, a.name);
  }
  std::string operator()(const std::string& id) const {
    if (id == expense::kCashAccount) return "Cash";
    auto it = names_.find(id);
    return it == names_.end() ? id : it->second;
  }

private:
  std::unordered_map<std::string, std::string> names_;
};

class Collector {
public:
  explicit Collector(std::vector<std::string> words) : words_(std::move(words)) {}

  bool full(std::string_view kind) const {
    auto it = counts_.find(kind);
    return it != counts_.end() && it->second >= kHitsPerKind;
  }
  // Adds the hit when the words occur in its title, subtitle or the extra texts.
  void offer(SearchHit hit, std::vector<std::string_view> extra) {
    extra.push_back(hit.title);
    extra.push_back(hit.subtitle);
    if (!matchWords(words_, extra)) return;
    ++counts_[hit.kind];
    hits_.push_back(std::move(hit));
  }
  std::vector<SearchHit> take() { return std::move(hits_); }

private:
  std::vector<std::string> words_;
  std::map<std::string, std::size_t, std::less<>> counts_;
  std::vector<SearchHit> hits_;
};

std::string joinNonEmpty(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += kSeparator;
    out += part;
  }
  return out;
}

std::string spacedCategory(std::string category) {
  for (char& c : category) {
    if (c == '_') c = ' ';
  }
  return category;
}

}  // namespace

bool matchWords(const std::vector<std::string>& words, const std::vector<std::string_view>& texts) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += texts[i];
  }
  const std::string haystack = lowerCase(joined);
  for (const auto& word : words) {
    if (haystack.find(word) == std::string::npos) return false;
  }
  return true;
}

std::vector<SearchHit> Search(std::string_view query, const DashboardInputs& inputs) {
  std::vector<std::string> words = splitWords(lowerCase(query));
  if (words.empty()) return {};
  Collector hits(std::move(words));
  const AccountNames accountName(inputs.accounts);

  const auto balances = balancesByAccount(inputs.accounts, inputs.transactions);
  for (std::size_t i = 0; i < inputs.accounts.size(); ++i) {
    const Account& a = inputs.accounts[i];
    const bool card = a.kind == kCardKind;
    const std::string kind = card ? "credit_card" : "account";
    if (hits.full(kind)) continue;
    hits.offer(SearchHit{kind, a.id, a.name, a.institution, "account", balances[i], ""},
               {card ? "credit card" : "bank account", a.number});
  }

  std::unordered_set<std::string> seenDescriptions;
  for (const auto& e : inputs.expenses) {
    if (hits.full("expense")) break;
    // Only the newest expense of each description is looked at, matching or not.
    if (!seenDescriptions.insert(lowerCase(e.description)).second) continue;
    std::vector<std::string> parts{CategoryLabel(e.category), accountName(e.accountId)};
    parts.insert(parts.end(), e.groups.begin(), e.groups.end());
    const std::string when = longDate(e.date);
    hits.offer(SearchHit{"expense", e.id, e.description, joinNonEmpty(parts), "expense", e.amount, e.date}, {when});
  }

  for (const auto& holding : inputs.investments) {
    if (hits.full("investment")) break;
    const std::string category = spacedCategory(holding.category);
    hits.offer(SearchHit{"investment", holding.id, holding.name, accountName(holding.accountId), "investment",
                         holding.currentValue, ""},
               {category});
  }

  for (const auto& stream : inputs.incomeStreams) {
    if (hits.full("income")) break;
    hits.offer(SearchHit{"income", stream.id, stream.name, stream.bankAccount.empty() ? stream.sourceType : stream.bankAccount,
                         "income", std::nullopt, ""},
               {"salary income"});
  }

  for (const auto& doc : inputs.vaultDocs) {
    if (hits.full("vault")) break;
    std::vector<std::string_view> extra{doc.reference};
    for (const auto& group : doc.groups) extra.push_back(group);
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
