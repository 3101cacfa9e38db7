#pragma once
// Finds a profile's accounts, cards, expenses, holdings, income streams and vault documents by
// any words a person remembers about them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "account/transaction_store.h"
#include "dashboard/records.h"

namespace coffrely::dashboard {

inline constexpr std::size_t kHitsPerKind = 100;

// Hits in a fixed walk order (accounts, cards, transactions, expenses, holdings, streams, documents), at most
// kHitsPerKind of each kind; no ranking.
// Transaction hits, when given, follow the accounts and cards.
std::vector<SearchHit> Search(std::string_view query, const DashboardInputs& inputs,
                              std::vector<SearchHit> transactionHits = {});

// Transactions are too many to hold for a search: each is offered as its store is read, and only
// the newest kHitsPerKind whose texts hold every word are kept. A transaction is matched on its
// payee, its description, its account's name, the long form of its date and its amount as
// written in the list ("1500.00", "1,500.00").
class TransactionSearch {
 public:
  explicit TransactionSearch(std::string_view query);
  bool wanted() const { return !words_.empty(); }
  void offer(const Account& account, const account::SearchRow& row);
  // Newest first; for the account tab, each hit carries its account's id.
  std::vector<SearchHit> take();

 private:
  struct Kept {
    std::string date;
    std::uint64_t order;  // later offers win ties, as the newest row added comes first in a list
    SearchHit hit;
  };
  bool holds(const Account& account, const account::SearchRow& row);

  std::vector<std::string> words_;
  bool anyDigit_ = false;
  std::vector<Kept> kept_;  // a heap with the oldest kept hit on top
  std::uint64_t offered_ = 0;
  const Account* lastAccount_ = nullptr;
  std::string accountLower_, lowered_, dateOf_, dateLower_, amountText_;
};

// Every word (already lower-cased) occurs somewhere in the texts, ignoring letter case.
bool matchWords(const std::vector<std::string>& words, const std::vector<std::string_view>& texts);

}  // namespace coffrely::dashboard
