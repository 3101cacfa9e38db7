#pragma once
#include "income/records.h"

namespace coffrely::income {

void validateStream(const Stream& s);
// Everything of a stream but its name and profile: what an update may change.
void validateStreamFields(const Stream& s);
void validateEntry(const Entry& e);

}  // namespace coffrely::income
