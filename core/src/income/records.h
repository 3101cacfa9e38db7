#pragma once
// Income streams and their monthly entries as they travel to and from the page.
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

namespace coffrely::income {

struct Stream {
  std::string id;
  std::string profileId;  // the owning profile's name
  std::string name;
  std::string sourceType;  // "account", "cash" or "both"
  std::string taxStatus;   // "taxed", "non_taxed" or "both"
  std::string bankAccount;
  std::string lastUpdated;  // RFC 3339 with fractional seconds; set by the store
};

struct Entry {
  std::string id;
  std::string name;
  std::string incomeStreamId;
  std::string monthYear;   // "MM/YY"
  std::string day;         // "DD" or empty
  std::string sourceType;  // "account" or "cash"
  std::string taxStatus;   // "taxed" or "non_taxed"
  std::string bankAccount;
  double amount = 0;
  double taxAmount = 0;
  double deductions = 0;
  // Attachment paths relative to the data folder; absent when no list was ever stored.
  std::optional<std::vector<std::string>> directories;
  std::string breakdown;
  std::string lastUpdated;
};

void to_json(Json& j, const Stream& s);
void from_json(const Json& j, Stream& s);
void to_json(Json& j, const Entry& e);
void from_json(const Json& j, Entry& e);

// The store keeps stamps as "2025-03-05 08:30:00.1234 +0000 UTC"; the page sees
// "2025-03-05T08:30:00.1234Z". Text in neither form passes through unchanged.
std::string storedStamp(const std::string& rfc3339);
std::string pageStamp(const std::string& stored);

}  // namespace coffrely::income
