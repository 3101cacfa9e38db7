// Restoring a profile from its export: the archive is unpacked and checked in a hidden folder
// beside the profiles, its stored paths and stream owners are pointed at the new name there, and
// only then does the folder take its place and the profile its row.
#include <random>
#include <set>
#include <system_error>

#include "app/app.h"
#include "app/kept_paths.h"
#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "income/store.h"
#include "paths/attachment.h"
#include "paths/files.h"
#include "paths/folders.h"
#include "profile/restore.h"

namespace coffrely {
namespace fs = std::filesystem;

namespace {

// "Home-export.zip" was exported from "Home".
std::string nameFromFileName(const std::string& fileName) {
  std::string name = fs::path(fileName).filename().string();
  for (const std::string suffix : {".zip", ".ZIP", "-export"}) {
    if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
  }
  name = trimSpace(name);
  return name.empty() ? "Restored profile" : name;
}

}  // namespace

std::string App::freeProfileName(const std::string& wanted) {
  std::set<std::string> taken;
  for (const auto& p : profiles().list()) taken.insert(p.name);
  for (int counter = 1; counter < 1000; ++counter) {
    const std::string name = counter == 1 ? wanted : wanted + " (" + std::to_string(counter) + ")";
    std::error_code ec;
    if (taken.count(name) || fs::exists(fs::symlink_status(paths::profileDir(dataDir_, name), ec))) continue;
    return name;
  }
  throw Error("no free profile name for " + quotedText(wanted));
}

profile::Profile App::RestoreProfileData(std::string fileName, Bytes data, std::string name) {
  const fs::path& dataDir = requireDataDir();
  auto& store = profiles();
  const std::string requested = trimSpace(name).empty() ? nameFromFileName(fileName) : trimSpace(name);
  const std::string restoredName = freeProfileName(requested);
  const fs::path target = paths::profileDir(dataDir, restoredName);

  std::random_device seed;
  const fs::path staging = dataDir / "profiles" / (".restore-" + std::to_string(seed()) + std::to_string(seed()));
  paths::checkNoLinks(dataDir, staging.parent_path());
  paths::makeDirs(staging.parent_path());
  const profile::UnpackedProfile unpacked = profile::unpackProfileArchive(data, staging);
  auto discard = [&] {
    std::error_code ec;
    fs::remove_all(staging, ec);
  };
  try {
    // The stores name their files by the folder they were exported from; they now live in the
    // restored profile's folder.
    if (!unpacked.sourceFolder.empty()) {
      const std::string from = kept::folderPrefix(dataDir, dataDir / "profiles" / unpacked.sourceFolder);
      const std::string to = kept::folderPrefix(dataDir, target);
      if (from != to)
        wrapping("restore attachment paths", [&] { kept::rewriteKeptPaths(kept::pathKeepersIn(staging), from, to); });
    }
    const fs::path incomeFile = staging / "income" / income::kStoreFileName;
    std::error_code ec;
    if (fs::is_regular_file(incomeFile, ec)) {
      wrapping("restore income streams", [&] {
        auto income = income::IncomeStore::open(db::StoreFile(incomeFile));
        std::set<std::string> owners;
        for (const auto& stream : income.listStreams()) owners.insert(stream.profileId);
        for (const auto& owner : owners) {
          if (owner != restoredName) income.renameProfileId(owner, restoredName);
        }
      });
    }
    wrapping("restore profile folder", [&] { paths::moveFolder(staging, target); });
  } catch (...) {
    discard();
    throw;
  }
  try {
    profile::Profile p;
    p.name = restoredName;
    return store.create(p);
  } catch (...) {
    std::error_code ec;
    fs::remove_all(target, ec);
    throw;
  }
}

}  // namespace coffrely
