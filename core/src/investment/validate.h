#pragma once
#include <string>

#include "investment/records.h"

namespace coffrely::investment {

// A real calendar date written YYYY-MM-DD (2025-02-30 is not one).
bool isValidDate(const std::string& text);

// Checks a row before it is stored, trimming its name and account and giving an empty status
// "active".
void validate(Investment& row);

}  // namespace coffrely::investment
