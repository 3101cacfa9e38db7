#pragma once
#include <string_view>

namespace coffrely {

// One line on standard error, prefixed with the local date and time ("2025/03/05 14:02:11 ").
void logLine(std::string_view message);

}  // namespace coffrely
