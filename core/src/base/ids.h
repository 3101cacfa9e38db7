#pragma once
#include <string>

namespace coffrely {

// A random version-4 UUID in lower-case text form.
std::string newId();

// The current moment as an RFC 3339 stamp in UTC with seconds ("2025-03-05T08:30:00Z").
std::string nowStamp();

// The current moment in UTC with up to nine fractional digits, trailing zeros dropped
// ("2025-03-05T08:30:00.1234Z"); these stamps sort in time order as text only per second.
std::string nowStampNano();

}  // namespace coffrely
