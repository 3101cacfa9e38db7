#include "parts.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace coffrely::shell {

void* loadPart(const std::string& file, const char* entry, std::string& error) {
  // Beside the executable itself, wherever it was started from; never a library search path.
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "cannot find the program's own folder: " + ec.message();
    return nullptr;
  }
  const std::filesystem::path path = self.parent_path() / file;
  // Loaded for the rest of the run: the part's code runs until the process ends.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    error = "cannot load " + path.string() + ": " + (reason ? reason : "unknown error");
    return nullptr;
  }
  void* symbol = dlsym(library, entry);
  if (!symbol) {
    error = path.string() + " has no " + entry;
    return nullptr;
  }
  return symbol;
}

}  // namespace coffrely::shell
