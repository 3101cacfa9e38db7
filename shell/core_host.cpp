#include "core_host.h"

#include "app/methods.h"
#include "base/log.h"

namespace coffrely::shell {

CoreHost coreHost(CoreBinding& binding) {
  CoreHost host;
  host.context = &binding;
  host.knows = [](void*, std::string_view method) { return findMethod(method) != nullptr; };
  host.call = [](void* context, std::string_view method, std::string&& args) {
    return callMethodTakingArgs(*static_cast<CoreBinding*>(context)->app, method, std::move(args));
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
