#pragma once
// A financial year's tax figures suggested from the income entries and investments. Pure: the
// app layer loads the records and this only computes.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "income/records.h"
#include "investment/records.h"
#include "taxes/records.h"

namespace coffrely::taxes {

// The financial year of an income month "MM/YY": 04/25 and 03/26 both belong to 2025.
std::optional<int> entryYearStart(const std::string& monthYear);

// The financial year of a "YYYY-MM-DD" date (the day is not looked at).
std::optional<int> dateYearStart(const std::string& date);

// streams and entries as the income store lists them, kinds from the tax store (stream id ->
// kind), investments in the investment store's order.
AutoFill BuildAutoFill(int yearStart, const std::vector<income::Stream>& streams,
                       const std::vector<income::Entry>& entries, const std::map<std::string, std::string>& kinds,
                       const std::vector<investment::Investment>& investments);

// The year with its salary, other income and projected TDS taken from the auto-fill where they
// are still exactly 0; advance tax is the user's own figure and never filled.
TaxYear WithAutoFill(TaxYear year, const AutoFill& fill);

}  // namespace coffrely::taxes
