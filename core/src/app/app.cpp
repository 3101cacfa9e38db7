#include "app/app.h"

#include "base/error.h"
#include "base/log.h"
#include <system_error>

#include "paths/data_dir.h"
#include "profile/backup.h"
#include "paths/folders.h"
#include "paths/new_file.h"
#include "paths/profile_lock.h"

namespace coffrely {

App::App() = default;
App::~App() = default;

void App::startup(void* shellContext, const std::optional<std::filesystem::path>& dataDirOverride, bool tidy) {
  ctx_ = shellContext;
  try {
    if (dataDirOverride) {
      paths::makeDirs(*dataDirOverride);
      dataDir_ = std::filesystem::absolute(*dataDirOverride).lexically_normal();
    } else {
      dataDir_ = paths::dataDir();
    }
  } catch (const std::exception& e) {
    dataDir_.clear();
    logLine(std::string("resolve data dir: ") + e.what());
    return;
  }
  try {
    paths::prepareProfileLocks(dataDir_);
  } catch (const std::exception& e) {
    logLine(std::string("prepare profile locks: ") + e.what());
  }
  try {
    store_ = profile::Store::open(profile::Store::fileIn(dataDir_));
  } catch (const std::exception& e) {
    logLine(std::string("open profile store: ") + e.what());
    return;
  }
  finishPendingRenames();
  if (tidy) {
    // A save killed half-way leaves its hidden temporary; nothing reads it, so it goes.
    const int removed = paths::removeLeftoverTemporaries(dataDir_ / "profiles", std::chrono::minutes(10));
    if (removed > 0) logLine("removed " + std::to_string(removed) + " leftover temporary files");
    // A restore cut short leaves its hidden unpacking folder beside the profiles.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_ / "profiles", ec)) {
      std::error_code statError;
      if (!entry.path().filename().string().starts_with(".restore-") || entry.is_symlink(statError)) continue;
      const auto age = std::filesystem::file_time_type::clock::now() - entry.last_write_time(statError);
      if (!statError && age > std::chrono::minutes(10)) std::filesystem::remove_all(entry.path(), statError);
    }
    backUpProfiles();
  }
}

void App::backUpProfiles() {
  const std::string today = profile::localDate();
  std::vector<profile::Profile> listed;
  try {
    listed = profiles().list();
  } catch (const std::exception& e) {
    logLine(std::string("back up profiles: ") + e.what());
    return;
  }
  for (const auto& p : listed) {
    try {
      // Held shared like any call, so a rename never moves the folder half-way through the copy.
      const paths::ProfileLock lock = paths::ProfileLock::shared(dataDir_, p.name);
      const std::filesystem::path folder = paths::profileDir(dataDir_, p.name);
      std::error_code ec;
      if (!std::filesystem::is_directory(folder, ec)) continue;
      const std::filesystem::path root = dataDir_ / "backups" / folder.filename();
      paths::checkNoLinks(dataDir_, root);
      profile::backUpProfileFolder(folder, root, today);
      profile::pruneBackups(root, today);
    } catch (const std::exception& e) {
      logLine("back up profile " + p.name + ": " + e.what());
    }
  }
}

void App::shutdown() {
  if (store_) store_->close();
}

const std::filesystem::path& App::requireDataDir() const {
  if (dataDir_.empty()) throw Error("data directory not available");
  return dataDir_;
}

profile::Store& App::profiles() {
  requireDataDir();
  if (!store_) throw Error("profile store not available");
  return *store_;
}

std::filesystem::path App::dbDirFor(const std::string& profile) {
  auto dir = profiles().dbDir(profile);
  paths::checkNoLinks(dataDir_, dir);
  paths::makeDirs(dir);
  return dir;
}

std::filesystem::path App::accountDirFor(const std::string& profile) {
  auto dir = profiles().accountDir(profile);
  paths::checkNoLinks(dataDir_, dir);
  paths::makeDirs(dir);
  return dir;
}

std::filesystem::path App::incomeDirFor(const std::string& profile) {
  auto dir = profiles().incomeDocsDir(profile);
  paths::checkNoLinks(dataDir_, dir);
  paths::makeDirs(dir);
  return dir;
}

std::string App::Greet(std::string name) { return "Hello " + name + ", It's show time!"; }

}  // namespace coffrely
