#pragma once
#include <vector>

#include "vault/records.h"

namespace coffrely::vault {

// The vault's listing order, stable over the given order: documents with an issue date first
// (newest issued first), then those with only an expiry (soonest first), then the rest; ties go
// to the most recently added.
void sortDocs(std::vector<Doc>& docs);

}  // namespace coffrely::vault
