#include "base/runtime_library.h"

#include <windows.h>

#include <cstring>

#include "base/file_path.h"
#include "base/windows_text.h"

namespace coffrely {

RuntimeLibrary::RuntimeLibrary(const std::string& file) : file_(file) {
  const std::filesystem::path path = pathFromUtf8(file);
  // A full path loads that file and looks for what it needs in its own folder first; a bare
  // name is looked up in the system's folder only, never in the current folder.
  const DWORD flags = path.is_absolute() ? LOAD_WITH_ALTERED_SEARCH_PATH : LOAD_LIBRARY_SEARCH_SYSTEM32;
  handle_ = LoadLibraryExW(path.c_str(), nullptr, flags);
  if (!handle_) failure_ = "cannot load " + file + ": " + windowsErrorText(GetLastError());
}

void* RuntimeLibrary::symbol(const char* name) {
  if (!handle_) return nullptr;
  FARPROC found = GetProcAddress(static_cast<HMODULE>(handle_), name);
  if (!found && failure_.empty()) failure_ = file_ + " has no " + name;
  void* entry = nullptr;
  static_assert(sizeof entry == sizeof found);
  std::memcpy(&entry, &found, sizeof entry);
  return entry;
}

}  // namespace coffrely
