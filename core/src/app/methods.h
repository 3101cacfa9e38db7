#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/binder.h"

namespace coffrely {

// Every bound method, in the order of their names. The desktop bridge, local web mode,
// `coffrely call` and --list-methods all go through this one table. The first use builds it and
// throws Error when a name is bound twice; the program makes that use as it starts.
const std::vector<BoundMethod>& boundMethods();

// Orders a table by name for lookup. A name bound twice is a slip in the table: it fails here
// rather than leaving one of the two entries unreachable.
std::vector<BoundMethod> sortedMethodTable(std::vector<BoundMethod> table);

// The bound method of that name, or nullptr; every way of calling the core looks methods up here.
const BoundMethod* findMethod(std::string_view name);

// Runs one call; returns the JSON text of the result, or throws Error with the message.
std::string callMethod(App& app, std::string_view name, std::string_view argsJson);

// The same, taking the argument text over: it is freed once decoded, before the method runs
// (local web mode hands over request bodies of tens of megabytes this way).
std::string callMethodTakingArgs(App& app, std::string_view name, std::string&& argsJson);

}  // namespace coffrely
