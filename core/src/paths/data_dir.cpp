/*
 * Chooses the folder that holds the program's data and proves with a probe file that it can be
 * written to. dataDir gathers the two places to look, beside the executable and in the user's
 * configuration folder, and resolveDataDir tries them in order. Nothing is remembered between
 * calls, so each one probes the disk again.
 */
#include "paths/data_dir.h"
#include "base/file_path.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "base/error.h"

namespace coffrely::paths {
namespace fs = std::filesystem;

namespace {

bool isDir(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool isWritable(const fs::path& dir) {
  try {
    checkWritable(dir);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void createDirs(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw Error("mkdir " + utf8Of(dir) + ": " + ec.message());
  // This also runs when the folder already existed, so one its owner had made read-only becomes
  // 0755. The error code is not looked at; the checkWritable that follows in resolveDataDir
  // decides whether the folder will do.
  fs::permissions(dir,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec,
                  ec);
}

[[noreturn]] void failJoined(const std::string& first, const std::string& second) {
  throw Error(first + "\n" + second);
}

}  // namespace

#ifndef _WIN32  // the Windows forms are in data_dir_windows.cpp
void checkWritable(const fs::path& dir) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path probe = dir / (".write-check-" + std::to_string(random() % 10000000000ULL));
    int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
      // O_EXCL fails on a name already taken, so the probe never opens or deletes an existing
      // file. Only that failure is worth another name.
      if (errno == EEXIST) continue;
      throw Error("open " + utf8Of(probe) + ": " + std::strerror(errno));
    }
    ::close(fd);
    if (::unlink(probe.c_str()) != 0) throw Error("remove " + utf8Of(probe) + ": " + std::strerror(errno));
    return;
  }
  throw Error("write check in " + utf8Of(dir) + ": no free probe name");
}

fs::path userConfigDir() {
  // A relative value is passed over, since it would mean a different folder for each working
  // directory.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    return xdg;
  }
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config";
  throw Error("neither $XDG_CONFIG_HOME nor $HOME is defined");
}

#endif

fs::path resolveDataDir(const fs::path& programDir, const fs::path& configDir, const std::string& configError) {
  const fs::path primary = programDir / "Coffrely_Database";
  if (isDir(primary) && isWritable(primary)) return primary;

  const fs::path fallback = configDir.empty() ? fs::path() : configDir / "Coffrely";
  // Tested before anything is created: if only the configuration folder exists, making the primary
  // one first would start a second, empty data folder.
  if (!fallback.empty() && isDir(fallback) && isWritable(fallback)) return fallback;

  std::string primaryError;
  try {
    createDirs(primary);
    checkWritable(primary);
    return primary;
  } catch (const std::exception& e) {
    // Kept so that failJoined can report both reasons, one per line, if the fallback fails too.
    primaryError = e.what();
  }
  if (fallback.empty()) failJoined(primaryError, configError);
  try {
    createDirs(fallback);
  } catch (const std::exception& e) {
    failJoined(primaryError, e.what());
  }
  try {
    checkWritable(fallback);
  } catch (const std::exception& e) {
    failJoined(primaryError, e.what());
  }
  return fallback;
}

#ifndef _WIN32
fs::path executableFile() {
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec) throw Error("find executable: " + ec.message());
  return exe;
}
#endif

fs::path dataDir() {
  const fs::path exe = executableFile();
  fs::path configDir;
  std::string configError;
  try {
    configDir = userConfigDir();
  } catch (const std::exception& e) {
    // Not fatal yet: the text matters only when the folder beside the program cannot be used
    // either.
    configError = e.what();
  }
  return resolveDataDir(exe.parent_path(), configDir, configError);
}

}  // namespace coffrely::paths
