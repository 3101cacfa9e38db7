#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/binder.h"

namespace coffrely {

// Every bound method, in the order of their names. The desktop bridge, local web mode,
// `coffrely call` and --list-methods all go through this one table.
const std::vector<BoundMethod>& boundMethods();

// Runs one call; returns the JSON text of the result, or throws Error with the message.
std::string callMethod(App& app, std::string_view name, std::string_view argsJson);

}  // namespace coffrely
