#include "mapper/records.h"

namespace coffrely::mapper {

void to_json(Json& j, const Rule& r) {
  j = Json::object();
  j["id"] = r.id;
  j["contains"] = r.contains;
  j["excludes"] = r.excludes;
  if (!r.from.empty()) j["from"] = r.from;
  if (!r.to.empty()) j["to"] = r.to;
  if (!r.category.empty()) j["category"] = r.category;
  j["groups"] = r.groups;
  j["enabled"] = r.enabled;
  j["position"] = r.position;
}

void from_json(const Json& j, Rule& r) {
  RecordReader reader(j);
  reader.field("id", r.id);
  reader.field("contains", r.contains);
  reader.field("excludes", r.excludes);
  reader.field("from", r.from);
  reader.field("to", r.to);
  reader.field("category", r.category);
  reader.field("groups", r.groups);
  reader.field("enabled", r.enabled);
  reader.field("position", r.position);
}

void to_json(Json& j, const HandMapping& m) {
  j = Json::object();
  j["source"] = m.source;
  j["itemId"] = m.itemId;
  j["category"] = m.category;
}

void to_json(Json& j, const ReviewItem& item) {
  j = Json::object();
  j["source"] = item.source;
  j["id"] = item.id;
  j["date"] = item.date;
  j["text"] = item.text;
  j["amount"] = item.amount;
  j["account"] = item.account;
  j["party"] = item.party;
  j["paymentType"] = item.paymentType;
  j["category"] = item.category;
  j["groups"] = item.groups;
  j["handCategory"] = item.handCategory;
  j["categoryRuleId"] = item.categoryRuleId;
  j["ruleCategory"] = item.ruleCategory;
  j["groupRuleIds"] = item.groupRuleIds;
  j["ruleGroups"] = item.ruleGroups;
  j["mapped"] = item.mapped;
}

void to_json(Json& j, const Review& review) {
  j = Json::object();
  j["toReview"] = review.toReview;
  j["mapped"] = review.mapped;
}

void to_json(Json& j, const ApplyResult& result) {
  j = Json::object();
  j["checked"] = result.checked;
  j["updated"] = result.updated;
}

}  // namespace coffrely::mapper
