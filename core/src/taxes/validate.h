#pragma once
// Field rules of taxes.db; each throws the first failure's message.
#include <string>

#include "taxes/records.h"

namespace coffrely::taxes {

void validateYear(int yearStart);  // 1900 to 2200
// Trims section and label in place.
void validateDeduction(Deduction& d);
void validateDocument(const Document& d);
void validateStreamKind(const std::string& streamId, const std::string& kind);

}  // namespace coffrely::taxes
