/*
 * Holds one process-wide atomic hook that durableStep calls when set.
 */
#include "base/steps.h"

#include <atomic>

namespace coffrely {
namespace {

std::atomic<StepHook> hook{nullptr};

}  // namespace

void setStepHook(StepHook h) { hook.store(h); }

void durableStep(std::string_view step) {
  // A single load serves test and call, so a concurrent reset cannot null h.
  if (StepHook h = hook.load()) h(step);
}

}  // namespace coffrely
