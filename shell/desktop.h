#pragma once
#include <filesystem>
#include <optional>

#include "app/app.h"

namespace coffrely::shell {

struct DesktopOptions {
  std::optional<std::filesystem::path> dataDir;
  // When set: load the page, have it answer one bound call through the bridge, save a screenshot
  // here and quit (exit status 0 only when the call answered).
  std::optional<std::filesystem::path> smokeScreenshot;
};

// Opens the window and runs until it closes; returns the process exit status.
int runDesktop(App& app, const DesktopOptions& options);

// True when a display is available for a window.
bool hasDisplay();

}  // namespace coffrely::shell
