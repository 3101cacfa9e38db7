/*
 * Sets up the data folder and profile store at start-up and hands them to the bound methods.
 * Start-up failures are logged rather than thrown, leaving the folder path empty or the store
 * null, which the accessors turn into errors on later calls. The per-profile folder helpers go
 * through those accessors, so startup must have succeeded first.
 */
#include "app/app.h"

#include "base/error.h"
#include "base/log.h"
#include "paths/data_dir.h"
#include "paths/folders.h"

namespace coffrely {

App::App() = default;
App::~App() = default;

void App::startup(void* shellContext, const std::optional<std::filesystem::path>& dataDirOverride) {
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
    store_ = profile::Store::open(profile::Store::fileIn(dataDir_));
  } catch (const std::exception& e) {
    logLine(std::string("open profile store: ") + e.what());
    return;
  }
  // Reached only with both the folder and the store in place, since finishing a rename looks up
  // profile folders through them.
  finishPendingRenames();
}

void App::shutdown() {
  if (store_) store_->close();
}

const std::filesystem::path& App::requireDataDir() const {
  if (dataDir_.empty()) throw Error("data directory not available");
  return dataDir_;
}

profile::Store& App::profiles() {
  // Checked first so a missing folder is reported itself, not as the missing store it leads to.
  requireDataDir();
  if (!store_) throw Error("profile store not available");
  return *store_;
}

std::filesystem::path App::dbDirFor(const std::string& profile) {
  auto dir = profiles().dbDir(profile);
  // Runs before makeDirs, so a path it refuses gets no folders created.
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
