#pragma once
// Points between the durable steps of an operation that must come through a crash at any of
// them (a rename that moves a folder and rewrites several stores). In the program a point does
// nothing; a test installs a hook that ends the process at one point after another and then
// checks what the next start makes of it.
#include <string_view>

namespace coffrely {

using StepHook = void (*)(std::string_view step);

void setStepHook(StepHook hook);

// Marks that the step just done is on disk.
void durableStep(std::string_view step);

}  // namespace coffrely
