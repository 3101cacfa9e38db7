#pragma once
#include <string>

namespace coffrely {

// A random version-4 UUID in lower-case text form.
std::string newId();

// The current moment as an RFC 3339 stamp in UTC with seconds ("2025-03-05T08:30:00Z").
std::string nowStamp();

}  // namespace coffrely
