/*
 * Proposes a tax year's figures from recorded income and investments. BuildAutoFill gives each
 * stream a kind, sums the year's entries into its line, and then adds those lines and the holdings
 * to salary, other income, TDS and deductions. Entries and holdings count only when their month or
 * date falls in the requested financial year. WithAutoFill then lays the income and TDS figures
 * over a stored year, where amounts already there take precedence.
 */
#include "dashboard/tax_autofill.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <unordered_map>

#include "base/calendar.h"
#include "base/money.h"

namespace coffrely::taxes {

namespace {

// Accepts digits only: no sign, space or empty text. There is no overflow check, so texts must
// stay short; the callers here pass at most four characters.
std::optional<int> wholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> yearStartOf(int year, int month) {
  if (month < 1 || month > 12) return std::nullopt;
  return financialYearStart(year, month);
}

// ECMAScript \b is the ASCII word boundary the patterns are written for.
bool isNps(const std::string& name) {
  // Built once, on the first call. The word boundaries let "NPS Tier 1" match but not "SNPS".
  static const std::regex pattern(R"(\bnps\b|national pension)", std::regex::icase | std::regex::ECMAScript);
  return std::regex_search(name, pattern);
}

bool isTaxSaverFund(const std::string& name) {
  static const std::regex pattern(R"(\belss\b|tax ?saver)", std::regex::icase | std::regex::ECMAScript);
  return std::regex_search(name, pattern);
}

}  // namespace

// Reads "MM/YY" with years in the 2000s: "04/24" is month 4 of 2024.
std::optional<int> entryYearStart(const std::string& monthYear) {
  if (monthYear.size() != 5 || monthYear[2] != '/') return std::nullopt;
  auto month = wholeNumber(monthYear.substr(0, 2));
  auto year = wholeNumber(monthYear.substr(3, 2));
  if (!month || !year) return std::nullopt;
  return yearStartOf(2000 + *year, *month);
}

// Reads only the year at positions 0 to 3 and the month at 5 and 6, so the day plays no part.
std::optional<int> dateYearStart(const std::string& date) {
  if (date.size() <= 6) return std::nullopt;
  auto year = wholeNumber(date.substr(0, 4));
  auto month = wholeNumber(date.substr(5, 2));
  if (!year || !month) return std::nullopt;
  return yearStartOf(*year, *month);
}

AutoFill BuildAutoFill(int y, const std::vector<income::Stream>& streams, const std::vector<income::Entry>& entries,
                       const std::map<std::string, std::string>& kinds,
                       const std::vector<investment::Investment>& investments) {
  AutoFill fill;
  fill.yearStart = y;

  for (const auto& stream : streams) {
    auto stored = kinds.find(stream.id);
    std::string kind;
    // A stored kind counts only if it is a recognised one; otherwise the stream's tax status
    // decides.
    if (stored != kinds.end() && isStreamKind(stored->second)) {
      kind = stored->second;
    } else {
      kind = stream.taxStatus == "taxed" ? kStreamSalary : kStreamOther;
    }
    fill.streams.push_back({stream.id, stream.name, kind, 0, 0});
  }
  std::stable_sort(fill.streams.begin(), fill.streams.end(),
                   [](const IncomeStream& a, const IncomeStream& b) { return a.name < b.name; });

  // Holds pointers into fill.streams, so it is built after the sort, and no stream may be added or
  // moved while it is in use.
  std::unordered_map<std::string, IncomeStream*> lineOf;
  for (auto& line : fill.streams) lineOf.emplace(line.id, &line);
  for (const auto& entry : entries) {
    auto line = lineOf.find(entry.incomeStreamId);
    // An unreadable month yields no value, which differs from any y, so the entry is skipped.
    if (line == lineOf.end() || entryYearStart(entry.monthYear) != y) continue;
    // What arrived, the tax deducted and the other withholdings add up to the gross.
    line->second->gross += entry.deductions + entry.amount + entry.taxAmount;
    // With 90,000 received, 8,000 tax and 2,000 other deductions, gross grows by 100,000 and TDS
    // by 8,000.
    line->second->tds += entry.taxAmount;
  }

  for (const auto& line : fill.streams) {
    if (line.kind == kStreamOther) {
      if (line.gross > 0) fill.otherIncome.add(line.gross, line.name);
    } else if (line.kind == kStreamSalary) {
      if (line.gross > 0) fill.salary.add(line.gross, line.name);
    } else {
      continue;  // exempt income counts for nothing, its TDS included
    }
    if (line.tds > 0) fill.tds.add(line.tds, line.name);
  }

  Figure section80C;
  Figure section80CCD1B;
  for (const auto& holding : investments) {
    if (holding.category == "fixed_deposit") {
      // A matured deposit carries the total received as its value: the excess is its interest.
      if (dateYearStart(holding.maturityDate) != y) continue;
      // 100,000 invested and 107,000 received make 7,000 of interest; a deposit without a gain
      // adds nothing.
      const double interest = holding.currentValue - holding.investedAmount;
      if (interest > 0) fill.otherIncome.add(interest, holding.name);
      continue;
    }
    if (holding.type == "redemption" || dateYearStart(holding.investmentDate) != y) continue;
    if (holding.investedAmount <= 0) continue;
    if (holding.category == "retirement") {
      (isNps(holding.name) ? section80CCD1B : section80C).add(holding.investedAmount, holding.name);
    } else if (holding.category == "equity_mf" && isTaxSaverFund(holding.name)) {
      section80C.add(holding.investedAmount, holding.name);
    }
  }
  // A section without investments gets no key at all, not a zero.
  if (section80C.amount > 0) fill.deductions["80C"] = section80C;
  if (section80CCD1B.amount > 0) fill.deductions["80CCD(1B)"] = section80CCD1B;

  fill.salary.amount = roundedToPaise(fill.salary.amount);
  fill.otherIncome.amount = roundedToPaise(fill.otherIncome.amount);
  fill.tds.amount = roundedToPaise(fill.tds.amount);
  return fill;
}

TaxYear WithAutoFill(TaxYear year, const AutoFill& fill) {
  // Zero stands for "not filled in", so a zero entered on purpose is replaced too. year is a copy,
  // and the caller's record stays as it was.
  if (year.salary == 0) year.salary = fill.salary.amount;
  if (year.otherIncome == 0) year.otherIncome = fill.otherIncome.amount;
  if (year.tdsProjected == 0) year.tdsProjected = fill.tds.amount;
  return year;
}

}  // namespace coffrely::taxes
