#pragma once
#include <string>

#include "investment/records.h"

namespace coffrely::investment {

// Checks a row before it is stored, trimming its name and account and giving an empty status
// "active".
void validate(Investment& row);

}  // namespace coffrely::investment
