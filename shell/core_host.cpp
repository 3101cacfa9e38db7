#include "core_host.h"

#include <malloc.h>

#include "app/methods.h"
#include "base/log.h"

namespace coffrely::shell {
namespace {

// An answer this large leaves its building blocks (decoded rows, the JSON text grown piece by
// piece) freed but still held by the allocator.
constexpr std::size_t kLargeAnswer = 1u << 20;

// glibc gives each thread that allocates its own arena and keeps every arena's high-water mark:
// a dozen serving threads that each once built a large answer held a gigabyte between calls.
// Two arenas are plenty for calls that mostly wait on SQLite, and blocks of a megabyte or more
// are mapped on their own, so they go back to the system the moment they are freed (a fixed
// threshold also stops glibc raising it after the first large free, which is what kept them).
void settleAllocator() {
  static const bool once = [] {
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeAnswer));
    return true;
  }();
  (void)once;
}

}  // namespace

CoreHost coreHost(CoreBinding& binding) {
  CoreHost host;
  host.context = &binding;
  host.knows = [](void*, std::string_view method) { return findMethod(method) != nullptr; };
  settleAllocator();
  host.call = [](void* context, std::string_view method, std::string&& args) {
    std::string answer = callMethodTakingArgs(*static_cast<CoreBinding*>(context)->app, method, std::move(args));
    // What the call freed below the mapping threshold is handed back too, not kept for later.
    if (answer.size() >= kLargeAnswer) malloc_trim(0);
    return answer;
  };
  host.startup = [](void* context, void* window) {
    auto& core = *static_cast<CoreBinding*>(context);
    core.app->startup(window, core.dataDir);
  };
  host.shutdown = [](void* context) { static_cast<CoreBinding*>(context)->app->shutdown(); };
  host.log = [](std::string_view line) { logLine(line); };
  host.findAsset = findAsset;
  return host;
}

}  // namespace coffrely::shell
