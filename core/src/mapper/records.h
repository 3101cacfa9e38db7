#pragma once
#include <string>
#include <vector>

#include "base/json.h"

namespace coffrely::mapper {

// The two kinds of item that rules file.
inline constexpr const char* kTransactionSource = "transaction";
inline constexpr const char* kExpenseSource = "expense";

struct Rule {
  std::string id;
  std::vector<std::string> contains;  // any one of these in the text, when there are any
  std::vector<std::string> excludes;  // none of these in the text
  std::string from;                   // YYYY-MM-DD, inclusive; empty for no bound
  std::string to;
  std::string category;  // empty when the rule only adds groups
  std::vector<std::string> groups;
  bool enabled = false;
  int position = 0;
};

struct HandMapping {
  std::string source;
  std::string itemId;
  std::string category;
};

// What matching needs of a transaction or an expense.
struct Item {
  std::string source;
  std::string id;
  std::string text;
  std::string date;
};

struct ReviewItem {
  std::string source;
  std::string id;
  std::string date;
  std::string text;
  double amount = 0;
  std::string account;
  std::string party;
  std::string paymentType;
  std::string category;
  std::vector<std::string> groups;
  std::string handCategory;
  std::string categoryRuleId;
  std::string ruleCategory;
  std::vector<std::string> groupRuleIds;
  std::vector<std::string> ruleGroups;
  bool mapped = false;
};

struct Review {
  std::vector<ReviewItem> toReview;
  std::vector<ReviewItem> mapped;
};

struct ApplyResult {
  int checked = 0;
  int updated = 0;
};

void to_json(Json& j, const Rule& r);
void from_json(const Json& j, Rule& r);
void to_json(Json& j, const HandMapping& m);
void to_json(Json& j, const ReviewItem& item);
void to_json(Json& j, const Review& review);
void to_json(Json& j, const ApplyResult& result);

}  // namespace coffrely::mapper
