// The window on Windows, until a native WebView2 one can be built: local web mode, opened in the
// browser as an app window (Edge's --app when it is installed, else the default browser). It
// stops on Ctrl+C like local web mode, and, with Edge, when its app window is closed: Edge runs
// there on a profile folder of its own, so its process lives exactly as long as that window.
#include "desktop.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "base/windows_text.h"
#include "parts.h"
#include "serve.h"

namespace coffrely::shell {
namespace {

std::filesystem::path edgeExecutable() {
  for (const wchar_t* root : {L"ProgramFiles(x86)", L"ProgramFiles", L"LOCALAPPDATA"}) {
    const wchar_t* folder = _wgetenv(root);
    if (!folder || !*folder) continue;
    const std::filesystem::path candidate =
        std::filesystem::path(folder) / L"Microsoft" / L"Edge" / L"Application" / L"msedge.exe";
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::atomic<bool> serving{false};
void (*stopServer)() = nullptr;

// Waits for the browser to end, then stops the server (again until it has stopped: a browser
// that ends at once may do so before the server has started listening).
void stopWhenEnded(HANDLE browser) {
  std::thread([browser] {
    WaitForSingleObject(browser, INFINITE);
    CloseHandle(browser);
    while (serving.load()) {
      stopServer();
      Sleep(100);
    }
  }).detach();
}

HANDLE startProcess(const std::filesystem::path& program, const std::wstring& arguments) {
  std::wstring command = L"\"" + program.native() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

// Edge's own data for our window, beside (not inside) the data folder's usual place.
std::wstring browserProfile() {
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (!local || !*local) return {};
  return (std::filesystem::path(local) / L"Coffrely-browser").native();
}

void openInBrowser(void*, const std::string& address) {
  const std::wstring url = wideFromUtf8(address);
  // The address carries only digits, letters and "#:/=.": nothing a command line could take
  // for a second argument.
  if (const auto edge = edgeExecutable(); !edge.empty()) {
    std::wstring arguments = L"--app=" + url + L" --no-first-run";
    const std::wstring profile = browserProfile();
    if (!profile.empty()) arguments += L" \"--user-data-dir=" + profile + L"\"";
    if (HANDLE browser = startProcess(edge, arguments)) {
      if (!profile.empty() && stopServer) {
        stopWhenEnded(browser);
      } else {
        CloseHandle(browser);
      }
      return;
    }
  }
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) std::cerr << "Open " << address << " in your browser." << std::endl;
}

}  // namespace

int runDesktop(const CoreHost& host, const DesktopOptions&) {
  std::string error;
  auto* run =
      reinterpret_cast<int (*)(const CoreHost*, const ServeOptions*)>(loadPart(kServePart, "coffrelyRunServer", error));
  if (!run) {
    std::cerr << "Error: " << error << std::endl;
    return 1;
  }
  stopServer = reinterpret_cast<void (*)()>(loadPart(kServePart, "coffrelyStopServer", error));
  host.startup(host.context, nullptr);
  ServeOptions options;
  options.onListening = openInBrowser;
  serving = true;
  const int status = run(&host, &options);
  serving = false;
  host.shutdown(host.context);
  return status;
}

}  // namespace coffrely::shell
