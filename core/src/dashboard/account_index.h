#pragma once
// Finds a transaction's account by id. Transactions arrive grouped by account, so the previous
// answer is kept and most lookups cost one comparison instead of a hash of the id.
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dashboard/records.h"

namespace coffrely::dashboard {

class AccountIndex {
 public:
  explicit AccountIndex(const std::vector<Account>& accounts) {
    for (std::size_t i = 0; i < accounts.size(); ++i) byId_.emplace(accounts[i].id, i);  // the first keeps an id
  }

  // The position of the account in the list, or nothing for an unknown id.
  std::optional<std::size_t> find(std::string_view id) const {
    if (hasLast_ && id == lastId_) return last_;
    auto it = byId_.find(id);
    std::optional<std::size_t> found;
    if (it != byId_.end()) found = it->second;
    lastId_ = id;
    last_ = found;
    hasLast_ = true;
    return found;
  }

 private:
  std::unordered_map<std::string_view, std::size_t> byId_;
  mutable std::string_view lastId_;
  mutable std::optional<std::size_t> last_;
  mutable bool hasLast_ = false;
};

}  // namespace coffrely::dashboard
