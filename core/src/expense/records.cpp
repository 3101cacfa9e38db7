#include "expense/records.h"

#include "base/error.h"

namespace coffrely::expense {

void to_json(Json& j, const Expense& e) {
  j = Json::object();
  j["id"] = e.id;
  j["date"] = e.date;
  j["description"] = e.description;
  j["category"] = e.category;
  j["accountId"] = e.accountId;
  j["type"] = e.type;
  j["amount"] = e.amount;
  j["recurring"] = e.recurring;
  j["groupIds"] = e.groupIds;
  j["groups"] = e.groups;
}

void from_json(const Json& j, Expense& e) {
  RecordReader r(j);
  r.field("id", e.id);
  r.field("date", e.date);
  r.field("description", e.description);
  r.field("category", e.category);
  r.field("accountId", e.accountId);
  r.field("type", e.type);
  r.field("amount", e.amount);
  r.field("recurring", e.recurring);
  r.field("groupIds", e.groupIds);
  r.field("groups", e.groups);
}

void to_json(Json& j, const Group& g) {
  j = Json::object();
  j["id"] = g.id;
  j["name"] = g.name;
  j["createdAt"] = g.createdAt;
  j["lastUpdated"] = g.lastUpdated;
  j["expenseCount"] = g.expenseCount;
}

void from_json(const Json& j, Group& g) {
  RecordReader r(j);
  r.field("id", g.id);
  r.field("name", g.name);
  r.field("createdAt", g.createdAt);
  r.field("lastUpdated", g.lastUpdated);
  r.field("expenseCount", g.expenseCount);
}

void to_json(Json& j, const CategoryActivity& a) {
  j = Json::object();
  j["category"] = a.category;
  j["lastUpdated"] = a.lastUpdated;
  j["expenseCount"] = a.expenseCount;
}

void to_json(Json& j, const BulkResult& r) {
  j = Json::object();
  j["created"] = r.created;
  j["skipped"] = r.skipped;
}

}  // namespace coffrely::expense
