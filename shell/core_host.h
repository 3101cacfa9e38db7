#pragma once
#include <filesystem>
#include <optional>

#include "app/app.h"
#include "host.h"

namespace coffrely::shell {

// The core as the window and local web mode reach it: the one App, and the data folder its
// start-up should use (--data-dir), both outliving the host made from them.
struct CoreBinding {
  App* app = nullptr;
  std::optional<std::filesystem::path> dataDir;
};

CoreHost coreHost(CoreBinding& binding);

}  // namespace coffrely::shell
