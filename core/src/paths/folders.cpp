#include "paths/folders.h"
#include "base/file_path.h"

#ifdef _WIN32
#include <windows.h>

#include "base/windows_text.h"
#else
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstring>

#include "base/error.h"
#include "base/text.h"
#include "paths/files.h"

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
  // A name the file system cannot hold fails here, before a level is made and without the
  // error text repeating a name that may be megabytes long.
  for (const auto& part : dir) checkNameLength(utf8Of(part), "folder name");
  fs::path built;
  for (const auto& part : dir) {
    built /= part;
    if (built == built.root_path() || built == built.root_name()) continue;
#ifdef _WIN32
    checkWindowsName(utf8Of(part), "folder name");
    if (!CreateDirectoryW(built.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      throw Error("mkdir " + utf8Of(built) + ": " + windowsErrorText(GetLastError()));
    }
#else
    if (::mkdir(built.c_str(), 0755) != 0 && errno != EEXIST) {
      throw Error("mkdir " + utf8Of(built) + ": " + std::strerror(errno));
    }
#endif
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw Error("mkdir " + utf8Of(dir) + ": not a directory");
}

void checkNoLinks(const fs::path& dataDir, const fs::path& dir) {
  const fs::path relative = dir.lexically_relative(dataDir);
  if (relative.empty() || *relative.begin() == "..") throw Error("folder is outside the data folder");
  fs::path level = dataDir;
  fs::path shown;
  for (const auto& part : relative) {
    if (part == ".") continue;
    level /= part;
    shown /= part;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(level, ec);
    if (status.type() == fs::file_type::not_found) return;
    if (isLink(level)) {
      throw Error("folder " + quotedText(genericUtf8Of(shown)) + " is a symbolic link");
    }
  }
}

fs::path profileDir(const fs::path& dataDir, std::string_view profileName) {
  return dataDir / "profiles" / pathFromUtf8(sanitizeDirName(profileName, kProfileFallback));
}

void ensureProfileDirs(const fs::path& dataDir, std::string_view profileName) {
  const fs::path base = profileDir(dataDir, profileName);
  for (auto sub : kProfileSubdirs) makeDirs(base / sub);
}

fs::path entityDir(const fs::path& accountDir, std::string_view entityName) {
  // Every store and file of an account is reached through here, so a link in its place is
  // refused once for all of them.
  const std::string name = sanitizeDirName(entityName, kEntityFallback);
  fs::path dir = accountDir / pathFromUtf8(name);
  if (isLink(dir)) {
    throw Error("folder " + quotedText(name) + " is a symbolic link");
  }
  return dir;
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
