#include "paths/folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "base/error.h"
#include "base/text.h"

namespace coffrely::paths {
namespace fs = std::filesystem;

std::string sanitizeDirName(std::string_view name, std::string_view fallback) {
  std::string out = trimSpace(name);
  for (char& c : out) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::strchr("<>:\"/\\|?*", c) != nullptr) c = '_';
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  if (out.empty()) return std::string(fallback);
  return out;
}

void makeDirs(const fs::path& dir) {
  // Each missing level is made with mkdir so its mode is 0755 under the usual umask.
  fs::path built;
  for (const auto& part : dir) {
    built /= part;
    if (built == built.root_path()) continue;
    if (::mkdir(built.c_str(), 0755) != 0 && errno != EEXIST) {
      throw Error("mkdir " + built.string() + ": " + std::strerror(errno));
    }
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw Error("mkdir " + dir.string() + ": not a directory");
}

fs::path profileDir(const fs::path& dataDir, std::string_view profileName) {
  return dataDir / "profiles" / sanitizeDirName(profileName, kProfileFallback);
}

void ensureProfileDirs(const fs::path& dataDir, std::string_view profileName) {
  const fs::path base = profileDir(dataDir, profileName);
  for (auto sub : kProfileSubdirs) makeDirs(base / sub);
}

fs::path entityDir(const fs::path& accountDir, std::string_view entityName) {
  return accountDir / sanitizeDirName(entityName, kEntityFallback);
}

void ensureEntityDir(const fs::path& accountDir, std::string_view entityName) {
  makeDirs(entityDir(accountDir, entityName));
}

fs::path transactionDbPath(const fs::path& accountDir, std::string_view entityName) {
  return entityDir(accountDir, entityName) / "transactions.db";
}

fs::path statementDbPath(const fs::path& accountDir, std::string_view entityName) {
  return entityDir(accountDir, entityName) / "statements.db";
}

}  // namespace coffrely::paths
