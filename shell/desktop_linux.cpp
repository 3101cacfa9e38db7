// The window on Linux: WebKitGTK shows the page carried in the executable, and the page reaches
// the core through one script message channel whose calls run on a few worker threads. The
// parts are in window_linux/; this file is the entry the executable loads.
#include "desktop.h"

#include "window_linux/window.h"

namespace coffrely::shell {

int runDesktop(const CoreHost& host, const DesktopOptions& options) {
  window::Desktop desktop(host, options);
  return desktop.run();
}

extern "C" int coffrelyRunDesktop(const CoreHost* host, const DesktopOptions* options) {
  return runDesktop(*host, *options);
}

}  // namespace coffrely::shell
