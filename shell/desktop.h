#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "host.h"

namespace coffrely::shell {

struct DesktopOptions {
  // When set: load the page, have it answer one bound call through the bridge, save a screenshot
  // here and quit (exit status 0 only when the call answered).
  std::optional<std::filesystem::path> smokeScreenshot;
};

// Opens the window and runs until it closes; returns the process exit status. The core's
// start-up and shutdown hooks run through the host once the window exists and after it closed.
int runDesktop(const CoreHost& host, const DesktopOptions& options);

// The entry point the program looks up when the window's part is loaded on demand.
extern "C" int coffrelyRunDesktop(const CoreHost* host, const DesktopOptions* options);

// True when a display is available for a window.
inline bool hasDisplay() {
  for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace coffrely::shell
