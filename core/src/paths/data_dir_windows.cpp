// The data folder's platform half on Windows: the program's own file, the roaming
// application-data folder, and the write check.
#include "paths/data_dir.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <cwchar>
#include <random>

#include "base/error.h"
#include "base/file_path.h"
#include "base/windows_text.h"

namespace coffrely::paths {
namespace fs = std::filesystem;

void checkWritable(const fs::path& dir) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path probe = dir / (".write-check-" + std::to_string(random() % 10000000000ULL));
    // CREATE_NEW refuses a name already taken, so an existing file is never opened and then
    // deleted as if it were the probe.
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      if (code == ERROR_FILE_EXISTS) continue;
      throw Error("open " + utf8Of(probe) + ": " + windowsErrorText(code));
    }
    CloseHandle(file);
    if (!DeleteFileW(probe.c_str())) throw Error("remove " + utf8Of(probe) + ": " + windowsErrorText(GetLastError()));
    return;
  }
  throw Error("write check in " + utf8Of(dir) + ": no free probe name");
}

fs::path userConfigDir() {
  PWSTR folder = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder);
  if (SUCCEEDED(result) && folder && *folder) {
    fs::path path(folder);
    CoTaskMemFree(folder);
    return path;
  }
  // The caller must free the shell's buffer even when the call failed; freeing a null pointer does
  // nothing.
  CoTaskMemFree(folder);
  // The environment is the second source. A relative value is passed over because it would depend
  // on the working directory.
  if (const wchar_t* appData = _wgetenv(L"APPDATA"); appData && *appData && fs::path(appData).is_absolute()) {
    return fs::path(appData);
  }
  throw Error("the roaming application-data folder is not known");
}

fs::path executableFile() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) throw Error("find executable: " + windowsErrorText(GetLastError()));
    // A path that does not fit is cut and the returned length equals the buffer size, so only a
    // smaller length means the whole path arrived. Otherwise the buffer doubles, from 260 to 520
    // to 1040 characters and so on.
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(fs::path(buffer), ec);
  // Failing to resolve the path is not an error here; the path as Windows gave it is returned
  // instead.
  return ec ? fs::path(buffer) : resolved;
}

}  // namespace coffrely::paths
