#include "income/records.h"

namespace coffrely::income {

void to_json(Json& j, const Stream& s) {
  j = Json::object();
  j["id"] = s.id;
  j["profileId"] = s.profileId;
  j["name"] = s.name;
  j["sourceType"] = s.sourceType;
  j["taxStatus"] = s.taxStatus;
  j["bankAccount"] = s.bankAccount;
  j["lastUpdated"] = s.lastUpdated;
}

void from_json(const Json& j, Stream& s) {
  RecordReader r(j);
  r.field("id", s.id);
  r.field("profileId", s.profileId);
  r.field("name", s.name);
  r.field("sourceType", s.sourceType);
  r.field("taxStatus", s.taxStatus);
  r.field("bankAccount", s.bankAccount);
  r.field("lastUpdated", s.lastUpdated);
}

void to_json(Json& j, const Entry& e) {
  j = Json::object();
  j["id"] = e.id;
  j["name"] = e.name;
  j["incomeStreamId"] = e.incomeStreamId;
  j["monthYear"] = e.monthYear;
  j["day"] = e.day;
  j["sourceType"] = e.sourceType;
  j["taxStatus"] = e.taxStatus;
  j["bankAccount"] = e.bankAccount;
  j["amount"] = e.amount;
  j["taxAmount"] = e.taxAmount;
  j["deductions"] = e.deductions;
  j["directories"] = e.directories ? Json(*e.directories) : Json(nullptr);
  j["breakdown"] = e.breakdown;
  j["lastUpdated"] = e.lastUpdated;
}

void from_json(const Json& j, Entry& e) {
  RecordReader r(j);
  r.field("id", e.id);
  r.field("name", e.name);
  r.field("incomeStreamId", e.incomeStreamId);
  r.field("monthYear", e.monthYear);
  r.field("day", e.day);
  r.field("sourceType", e.sourceType);
  r.field("taxStatus", e.taxStatus);
  r.field("bankAccount", e.bankAccount);
  r.field("amount", e.amount);
  r.field("taxAmount", e.taxAmount);
  r.field("deductions", e.deductions);
  r.field("directories", e.directories);
  r.field("breakdown", e.breakdown);
  r.field("lastUpdated", e.lastUpdated);
}

namespace {

constexpr std::string_view kStoredSuffix = " +0000 UTC";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD?HH:MM:SS" followed by an optional fraction of 1-9 digits; returns the length
// of that prefix, or 0.
std::size_t stampLength(std::string_view text, char separator) {
  static constexpr std::string_view shape = "0000-00-00?00:00:00";
  if (text.size() < shape.size()) return 0;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    char want = shape[i];
    if (want == '0' ? !isDigit(text[i]) : want == '?' ? text[i] != separator : text[i] != want) return 0;
  }
  std::size_t n = shape.size();
  if (n < text.size() && text[n] == '.') {
    std::size_t digits = 0;
    while (n + 1 + digits < text.size() && isDigit(text[n + 1 + digits])) ++digits;
    if (digits == 0 || digits > 9) return 0;
    n += 1 + digits;
  }
  return n;
}

}  // namespace

std::string storedStamp(const std::string& rfc3339) {
  std::size_t n = stampLength(rfc3339, 'T');
  if (n == 0 || n + 1 != rfc3339.size() || rfc3339[n] != 'Z') return rfc3339;
  std::string out = rfc3339.substr(0, n);
  out[10] = ' ';
  return out + std::string(kStoredSuffix);
}

std::string pageStamp(const std::string& stored) {
  std::size_t n = stampLength(stored, ' ');
  if (n == 0 || stored.substr(n) != kStoredSuffix) return stored;
  std::string out = stored.substr(0, n);
  out[10] = 'T';
  return out + "Z";
}

}  // namespace coffrely::income
