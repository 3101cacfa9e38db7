#include "investment/records.h"

#include "base/error.h"

namespace coffrely::investment {

void to_json(Json& j, const Investment& i) {
  j = Json::object();
  j["id"] = i.id;
  j["category"] = i.category;
  j["type"] = i.type;
  j["name"] = i.name;
  j["accountId"] = i.accountId;
  j["investedAmount"] = i.investedAmount;
  j["currentValue"] = i.currentValue;
  j["investmentDate"] = i.investmentDate;
  j["maturityDate"] = i.maturityDate;
  j["attachment"] = i.attachment;
  j["status"] = i.status;
  j["parentId"] = i.parentId;
  j["valueDate"] = i.valueDate;
}

void from_json(const Json& j, Investment& i) {
  RecordReader r(j);
  r.field("id", i.id);
  r.field("category", i.category);
  r.field("type", i.type);
  r.field("name", i.name);
  r.field("accountId", i.accountId);
  r.field("investedAmount", i.investedAmount);
  r.field("currentValue", i.currentValue);
  r.field("investmentDate", i.investmentDate);
  r.field("maturityDate", i.maturityDate);
  r.field("attachment", i.attachment);
  r.field("status", i.status);
  r.field("parentId", i.parentId);
  r.field("valueDate", i.valueDate);
}

void from_json(const Json& j, Update& u) {
  RecordReader r(j);
  r.field("investmentId", u.investmentId);
  r.field("kind", u.kind);
  r.field("date", u.date);
  r.field("amount", u.amount);
  r.field("remainingValue", u.remainingValue);
}

void to_json(Json& j, const UpdateResult& r) {
  j = Json::object();
  j["investment"] = r.investment;
  j["redemption"] = r.redemption ? Json(*r.redemption) : Json(nullptr);
}

void from_json(const Json& j, Revaluation& r) {
  RecordReader reader(j);
  reader.field("id", r.id);
  reader.field("currentValue", r.currentValue);
  reader.field("valueDate", r.valueDate);
  reader.field("status", r.status);
}

namespace {

// A missing or null list is an empty one; anything else must be a list of records, whose
// faults count the records from one.
template <class T>
std::vector<T> readBatchList(const Json& batch, const char* key) {
  auto it = batch.find(key);
  if (it == batch.end()) return {};
  if (!it->is_array() && !it->is_null()) throw Error(std::string(key) + ": expected a list, got " + jsonTypeName(*it));
  return readRecordList<T>(*it, {key, 1});
}

}  // namespace

void from_json(const Json& j, ImportBatch& b) {
  RecordReader check(j);  // refuses anything but an object, as every record does
  b.create = readBatchList<Investment>(j, "create");
  b.revalue = readBatchList<Revaluation>(j, "revalue");
}

void to_json(Json& j, const ImportResult& r) {
  j = Json::object();
  j["created"] = r.created;
  j["updated"] = r.updated;
}

}  // namespace coffrely::investment
