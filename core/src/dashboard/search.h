#pragma once
// Finds a profile's accounts, cards, expenses, holdings, income streams and vault documents by
// any words a person remembers about them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dashboard/records.h"

namespace coffrely::dashboard {

inline constexpr std::size_t kHitsPerKind = 100;

// Hits in a fixed walk order (accounts, cards, expenses, holdings, streams, documents), at most
// kHitsPerKind of each kind; no ranking.
std::vector<SearchHit> Search(std::string_view query, const DashboardInputs& inputs);

// Every word (already lower-cased) occurs somewhere in the texts, ignoring letter case.
bool matchWords(const std::vector<std::string>& words, const std::vector<std::string_view>& texts);

}  // namespace coffrely::dashboard
