#include "taxes/records.h"

#include <algorithm>

namespace coffrely::taxes {

bool isStreamKind(const std::string& kind) {
  return kind == kStreamSalary || kind == kStreamOther || kind == kStreamExempt;
}

void Figure::add(double value, const std::string& source) {
  amount += value;
  if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void to_json(Json& j, const TaxYear& y) {
  j = Json::object();
  j["yearStart"] = y.yearStart;
  j["salary"] = y.salary;
  j["otherIncome"] = y.otherIncome;
  j["tdsProjected"] = y.tdsProjected;
  j["advancePaid"] = y.advancePaid;
}

void from_json(const Json& j, TaxYear& y) {
  RecordReader r(j);
  r.field("yearStart", y.yearStart);
  r.field("salary", y.salary);
  r.field("otherIncome", y.otherIncome);
  r.field("tdsProjected", y.tdsProjected);
  r.field("advancePaid", y.advancePaid);
}

void to_json(Json& j, const Deduction& d) {
  j = Json::object();
  j["id"] = d.id;
  j["yearStart"] = d.yearStart;
  j["section"] = d.section;
  j["label"] = d.label;
  j["claimed"] = d.claimed;
  j["limit"] = d.limit;
}

void from_json(const Json& j, Deduction& d) {
  RecordReader r(j);
  r.field("id", d.id);
  r.field("yearStart", d.yearStart);
  r.field("section", d.section);
  r.field("label", d.label);
  r.field("claimed", d.claimed);
  r.field("limit", d.limit);
}

void to_json(Json& j, const Document& d) {
  j = Json::object();
  j["id"] = d.id;
  j["yearStart"] = d.yearStart;
  j["kind"] = d.kind;
  j["name"] = d.name;
  j["filePath"] = d.filePath;
  j["added"] = d.added;
}

void from_json(const Json& j, Document& d) {
  RecordReader r(j);
  r.field("id", d.id);
  r.field("yearStart", d.yearStart);
  r.field("kind", d.kind);
  r.field("name", d.name);
  r.field("filePath", d.filePath);
  r.field("added", d.added);
}

void to_json(Json& j, const Figure& f) {
  j = Json::object();
  j["amount"] = f.amount;
  // The page tells "no sources" by null, not by an empty list.
  j["sources"] = f.sources.empty() ? Json(nullptr) : Json(f.sources);
}

void to_json(Json& j, const IncomeStream& s) {
  j = Json::object();
  j["id"] = s.id;
  j["name"] = s.name;
  j["kind"] = s.kind;
  j["gross"] = s.gross;
  j["tds"] = s.tds;
}

void to_json(Json& j, const AutoFill& a) {
  j = Json::object();
  j["yearStart"] = a.yearStart;
  j["salary"] = a.salary;
  j["otherIncome"] = a.otherIncome;
  j["tds"] = a.tds;
  Json deductions = Json::object();
  for (const auto& [section, figure] : a.deductions) deductions[section] = figure;
  j["deductions"] = deductions;
  Json streams = Json::array();
  for (const auto& s : a.streams) streams.push_back(s);
  j["streams"] = streams;
}

}  // namespace coffrely::taxes
