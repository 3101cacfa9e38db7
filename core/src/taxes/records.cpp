/*
 * Turns the tax records into JSON and back, and holds the small rules that belong to them: which
 * stream kinds exist and how a Figure collects its sources. TaxYear, Deduction and Document travel
 * both ways, while Figure, IncomeStream and AutoFill are only written. AutoFill is assembled by
 * hand because it nests the others, whose own conversions then run for each part.
 */
#include "taxes/records.h"

#include <algorithm>

#include "base/record_fields.h"

namespace coffrely::taxes {

bool isStreamKind(const std::string& kind) {
  return kind == kStreamSalary || kind == kStreamOther || kind == kStreamExempt;
}

void Figure::add(double value, const std::string& source) {
  amount += value;
  // The amount counts each time, the name once: 100 from A, 50 from B and 25 from A give 175 with
  // sources A, B.
  if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

// One table serves both writing and reading, so a key cannot be spelled differently in the two
// directions. A new field needs its entry here to reach the JSON.
constexpr auto kTaxYearKeys =
    std::tuple{jsonKey("yearStart", &TaxYear::yearStart), jsonKey("salary", &TaxYear::salary),
               jsonKey("otherIncome", &TaxYear::otherIncome), jsonKey("tdsProjected", &TaxYear::tdsProjected),
               jsonKey("advancePaid", &TaxYear::advancePaid)};
void to_json(Json& j, const TaxYear& y) { writeRecord(j, y, kTaxYearKeys); }
void from_json(const Json& j, TaxYear& y) { readRecord(j, y, kTaxYearKeys); }

constexpr auto kDeductionKeys =
    std::tuple{jsonKey("id", &Deduction::id),           jsonKey("yearStart", &Deduction::yearStart),
               jsonKey("section", &Deduction::section), jsonKey("label", &Deduction::label),
               jsonKey("claimed", &Deduction::claimed), jsonKey("limit", &Deduction::limit)};
void to_json(Json& j, const Deduction& d) { writeRecord(j, d, kDeductionKeys); }
void from_json(const Json& j, Deduction& d) { readRecord(j, d, kDeductionKeys); }

constexpr auto kDocumentKeys = std::tuple{
    jsonKey("id", &Document::id),     jsonKey("yearStart", &Document::yearStart), jsonKey("kind", &Document::kind),
    jsonKey("name", &Document::name), jsonKey("filePath", &Document::filePath),   jsonKey("added", &Document::added)};
void to_json(Json& j, const Document& d) { writeRecord(j, d, kDocumentKeys); }
void from_json(const Json& j, Document& d) { readRecord(j, d, kDocumentKeys); }

void to_json(Json& j, const Figure& f) {
  j = Json::object();
  j["amount"] = f.amount;
  // The page tells "no sources" by null, not by an empty list.
  j["sources"] = f.sources.empty() ? Json(nullptr) : Json(f.sources);
}

constexpr auto kIncomeStreamKeys = std::tuple{
    jsonKey("id", &IncomeStream::id), jsonKey("name", &IncomeStream::name), jsonKey("kind", &IncomeStream::kind),
    jsonKey("gross", &IncomeStream::gross), jsonKey("tds", &IncomeStream::tds)};
void to_json(Json& j, const IncomeStream& s) { writeRecord(j, s, kIncomeStreamKeys); }

void to_json(Json& j, const AutoFill& a) {
  j = Json::object();
  j["yearStart"] = a.yearStart;
  j["salary"] = a.salary;
  j["otherIncome"] = a.otherIncome;
  j["tds"] = a.tds;
  // Started as an object, and the streams below as an array, so that with no entries the page gets
  // an empty container and not null.
  Json deductions = Json::object();
  for (const auto& [section, figure] : a.deductions) deductions[section] = figure;
  j["deductions"] = deductions;
  Json streams = Json::array();
  for (const auto& s : a.streams) streams.push_back(s);
  j["streams"] = streams;
}

}  // namespace coffrely::taxes
