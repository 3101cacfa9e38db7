#include "parts.h"

#include <filesystem>
#include <system_error>

#include "base/runtime_library.h"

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
  RuntimeLibrary library(path.string());
  void* symbol = library.symbol(entry);
  if (!symbol) {
    error = library.failure();
    return nullptr;
  }
  return symbol;
}

}  // namespace coffrely::shell
