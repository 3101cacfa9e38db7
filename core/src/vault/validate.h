#pragma once
// Field rules of vault documents.
#include <string>

#include "vault/records.h"

namespace coffrely::vault {

// Throws the first failure's message; the title is checked trimmed, the record is not changed.
void validateDoc(const Doc& d);

}  // namespace coffrely::vault
