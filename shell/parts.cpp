#include "parts.h"

#include <filesystem>
#include <system_error>

#include "base/file_path.h"
#include "base/runtime_library.h"
#include "paths/data_dir.h"

namespace coffrely::shell {

void* loadPart(const std::string& file, const char* entry, std::string& error) {
  // Beside the executable itself, wherever it was started from; never a library search path.
  std::filesystem::path self;
  try {
    self = paths::executableFile();
  } catch (const std::exception& e) {
    error = std::string("cannot find the program's own folder: ") + e.what();
    return nullptr;
  }
  const std::filesystem::path path = self.parent_path() / file;
  // Loaded for the rest of the run: the part's code runs until the process ends.
  RuntimeLibrary library(utf8Of(path));
  void* symbol = library.symbol(entry);
  if (!symbol) {
    error = library.failure();
    return nullptr;
  }
  return symbol;
}

}  // namespace coffrely::shell
