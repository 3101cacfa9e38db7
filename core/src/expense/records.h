#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/json.h"

namespace coffrely::expense {

struct Expense {
  std::string id;
  std::string date;
  std::string description;
  std::string category;
  std::string accountId;  // "cash" or the id of a bank account or card
  std::string type;       // payment type
  double amount = 0;
  bool recurring = false;
  std::vector<std::string> groupIds;
  std::vector<std::string> groups;  // names, in the order of groupIds
};

struct Group {
  std::string id;
  std::string name;
  std::string createdAt;
  std::string lastUpdated;  // latest expense date in the group; empty when it has none
  std::int64_t expenseCount = 0;
};

struct CategoryActivity {
  std::string category;
  std::string lastUpdated;
  std::int64_t expenseCount = 0;
};

struct BulkResult {
  int created = 0;
  int skipped = 0;
};

void to_json(Json& j, const Expense& e);
void from_json(const Json& j, Expense& e);
// The text dumpJson gives for the record, written without a document (for long lists).
std::size_t textSizeGuess(const Expense& r);
void appendJson(std::string& out, const Expense& e);
void to_json(Json& j, const Group& g);
void from_json(const Json& j, Group& g);
void to_json(Json& j, const CategoryActivity& a);
void to_json(Json& j, const BulkResult& r);

}  // namespace coffrely::expense
