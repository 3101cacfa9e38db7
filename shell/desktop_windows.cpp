// The window on Windows, until a native WebView2 one can be built: local web mode, opened in the
// browser as an app window (Edge's --app when it is installed, else the default browser). It
// stops on Ctrl+C like local web mode.
#include "desktop.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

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

bool startProcess(const std::filesystem::path& program, const std::wstring& arguments) {
  std::wstring command = L"\"" + program.native() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void openInBrowser(void*, const std::string& address) {
  const std::wstring url = wideFromUtf8(address);
  // The address carries only digits, letters and "#:/=.": nothing a command line could take
  // for a second argument.
  if (const auto edge = edgeExecutable(); !edge.empty() && startProcess(edge, L"--app=" + url)) return;
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) std::cerr << "Open " << address << " in your browser." << std::endl;
}

}  // namespace

int runDesktop(const CoreHost& host, const DesktopOptions&) {
  std::string error;
  auto* run = reinterpret_cast<int (*)(const CoreHost*, const ServeOptions*)>(
      loadPart(kServePart, "coffrelyRunServer", error));
  if (!run) {
    std::cerr << "Error: " << error << std::endl;
    return 1;
  }
  host.startup(host.context, nullptr);
  ServeOptions options;
  options.onListening = openInBrowser;
  const int status = run(&host, &options);
  host.shutdown(host.context);
  return status;
}

}  // namespace coffrely::shell
