#include "account/transaction_record.h"

#include <cmath>

#include "base/calendar.h"
#include "base/error.h"
#include "base/text.h"

namespace coffrely::account {

void to_json(Json& j, const Transaction& t) {
  j = Json::object();
  j["id"] = t.id;
  j["entityId"] = t.entityId;
  j["type"] = t.type;
  j["amount"] = t.amount;
  j["date"] = t.date;
  j["receiver"] = t.receiver;
  j["description"] = t.description;
  j["category"] = t.category;
}

void from_json(const Json& j, Transaction& t) {
  RecordReader r(j);
  r.field("id", t.id);
  r.field("entityId", t.entityId);
  r.field("type", t.type);
  r.field("amount", t.amount);
  r.field("date", t.date);
  r.field("receiver", t.receiver);
  r.field("description", t.description);
  r.field("category", t.category);
}

void from_json(const Json& j, std::vector<Transaction>& list) {
  list.clear();
  if (j.is_null()) return;
  if (!j.is_array()) throw Error("expected a list, got " + jsonTypeName(j));
  list.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      from_json(j[i], list.emplace_back());
    } catch (const std::exception& e) {
      throw Error("item " + std::to_string(i) + ": " + e.what());
    }
  }
}

void to_json(Json& j, const TransactionBulkResult& r) {
  j = Json::object();
  j["created"] = r.created;
  j["skipped"] = r.skipped;
}

namespace {

// Whether trimming would leave nothing; the check runs on every row of an import, so it looks
// for the first character that is not white space instead of building the trimmed text.
bool isBlank(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return trimSpace(text).empty();
    if (c != ' ' && (c < '\t' || c > '\r')) return false;
  }
  return true;
}

// The figures add amounts up and show them in hundredths: a bound far above any household sum
// keeps every total finite and every hundredth exact.
constexpr double kMaxAmount = 1e12;

}  // namespace

void validateTransaction(const Transaction& t) {
  if (isBlank(t.entityId)) throw Error("transaction entity id is required");
  if (t.type != "credit" && t.type != "debit") throw Error("invalid transaction type " + quotedText(t.type));
  if (!std::isfinite(t.amount) || !(t.amount > 0)) throw Error("transaction amount must be greater than zero");
  if (t.amount > kMaxAmount) throw Error("transaction amount must be at most 1000000000000");
  if (isBlank(t.date)) throw Error("transaction date is required");
  if (!isCalendarDate(trimSpace(t.date))) throw Error("date " + quotedText(t.date) + " must be a valid YYYY-MM-DD date");
  if (isBlank(t.receiver)) throw Error("transaction receiver is required");
}

}  // namespace coffrely::account
