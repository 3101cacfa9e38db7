#pragma once
// Records of taxes.db and of the auto-fill, with their JSON mapping.
#include <map>
#include <string>
#include <vector>

#include "base/json.h"

namespace coffrely::taxes {

struct TaxYear {
  int yearStart = 0;  // 2025 is 1 April 2025 to 31 March 2026
  double salary = 0;
  double otherIncome = 0;
  double tdsProjected = 0;
  double advancePaid = 0;
};

struct Deduction {
  std::string id;
  int yearStart = 0;
  std::string section;  // "80C", "80CCD(1B)", ...
  std::string label;
  double claimed = 0;
  double limit = 0;
};

struct Document {
  std::string id;
  int yearStart = 0;
  std::string kind;      // "ais", "tis", "form16", "itr", "itr-ack", "challan", or anything else
  std::string name;      // the user's file name, unchanged
  std::string filePath;  // relative to the data folder
  std::string added;     // RFC 3339, UTC
};

// How an income stream counts for tax.
inline constexpr const char* kStreamSalary = "salary";
inline constexpr const char* kStreamOther = "other";
inline constexpr const char* kStreamExempt = "exempt";
bool isStreamKind(const std::string& kind);

// One auto-filled amount and the names of the streams or holdings behind it.
struct Figure {
  double amount = 0;
  std::vector<std::string> sources;  // each name once, in order of first contribution

  void add(double value, const std::string& source);
};

// One income stream's share of the year.
struct IncomeStream {
  std::string id;
  std::string name;
  std::string kind;
  double gross = 0;
  double tds = 0;
};

struct AutoFill {
  int yearStart = 0;
  Figure salary;
  Figure otherIncome;
  Figure tds;
  std::map<std::string, Figure> deductions;  // only "80C" and "80CCD(1B)", only when positive
  std::vector<IncomeStream> streams;
};

void to_json(Json& j, const TaxYear& y);
void from_json(const Json& j, TaxYear& y);
void to_json(Json& j, const Deduction& d);
void from_json(const Json& j, Deduction& d);
void to_json(Json& j, const Document& d);
void from_json(const Json& j, Document& d);
void to_json(Json& j, const Figure& f);
void to_json(Json& j, const IncomeStream& s);
void to_json(Json& j, const AutoFill& a);

}  // namespace coffrely::taxes
