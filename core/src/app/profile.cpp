// Bound methods of the profile list.
#include <algorithm>
#include <functional>
#include <optional>
#include <system_error>

#include "account/statement_store.h"
#include "base/file_path.h"
#include "app/app.h"
#include "base/error.h"
#include "base/log.h"
#include "base/steps.h"
#include "base/text.h"
#include "income/store.h"
#include "investment/store.h"
#include "paths/attachment.h"
#include "paths/files.h"
#include "paths/folders.h"
#include "paths/rename_journal.h"
#include "taxes/store.h"
#include "vault/store.h"

namespace coffrely {
namespace fs = std::filesystem;

namespace {

// The attachment path every file inside `folder` starts with (stored paths use "/" everywhere).
std::string folderPrefix(const fs::path& dataDir, const fs::path& folder) {
  return paths::attachmentPathOf(dataDir, folder) + '/';
}

bool isFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

// One store of a profile that keeps attachment paths, and how to point them at another folder.
struct PathKeeper {
  std::string label;
  std::function<void(const std::string& from, const std::string& to)> rewrite;
};

// Every store in a profile folder that keeps attachment paths. A store whose file does not
// exist holds no paths and is not created. A new store that keeps paths adds its line here,
// and a profile rename then brings its paths along like the others'.
std::vector<PathKeeper> pathKeepersIn(const fs::path& profileFolder) {
  std::vector<PathKeeper> keepers;
  const fs::path incomeFile = profileFolder / "income" / income::kStoreFileName;
  if (isFile(incomeFile)) {
    keepers.push_back({"income", [incomeFile](const std::string& from, const std::string& to) {
                         income::IncomeStore::open(db::StoreFile(incomeFile)).rewritePathPrefix(from, to);
                       }});
  }
  const fs::path investmentFile = profileFolder / "db" / investment::kStoreFileName;
  if (isFile(investmentFile)) {
    keepers.push_back({"investments", [investmentFile](const std::string& from, const std::string& to) {
                         investment::InvestmentStore::open(db::StoreFile(investmentFile)).rewritePathPrefix(from, to);
                       }});
  }
  const fs::path dbFolder = profileFolder / "db";
  if (isFile(dbFolder / taxes::kTaxesDbFile)) {
    keepers.push_back({"tax documents", [dbFolder](const std::string& from, const std::string& to) {
                         taxes::TaxStore::open(taxes::TaxStore::fileIn(dbFolder)).rewritePathPrefix(from, to);
                       }});
  }
  if (isFile(dbFolder / vault::kVaultDbFile)) {
    keepers.push_back({"vault", [dbFolder](const std::string& from, const std::string& to) {
                         vault::VaultStore::open(vault::VaultStore::fileIn(dbFolder)).rewritePathPrefix(from, to);
                       }});
  }
  std::vector<fs::path> entities;
  std::error_code ec;
  for (const auto& entity : fs::directory_iterator(profileFolder / "account", ec)) entities.push_back(entity.path());
  std::sort(entities.begin(), entities.end());
  for (const auto& entity : entities) {
    const fs::path statements = entity / "statements.db";
    if (!isFile(statements)) continue;
    keepers.push_back(
        {"statements of " + utf8Of(entity.filename()), [statements](const std::string& from, const std::string& to) {
           account::StatementStore::open(db::StoreFile(statements)).rewritePathPrefix(from, to);
         }});
  }
  return keepers;
}

// Points every kept path under `from` at `to`, one store (one transaction) at a time. When a
// store fails, the stores already done are pointed back, so that they agree with the folder
// again once the caller has moved it back, and the failure is passed on.
void rewriteKeptPaths(const std::vector<PathKeeper>& keepers, const std::string& from, const std::string& to) {
  for (std::size_t i = 0; i < keepers.size(); ++i) {
    try {
      keepers[i].rewrite(from, to);
      durableStep("attachment paths rewritten");
    } catch (const std::exception& e) {
      for (std::size_t done = i; done-- > 0;) {
        try {
          keepers[done].rewrite(to, from);
        } catch (const std::exception& back) {
          // Nothing is lost: every file stays where it is, and this line says which stored paths
          // still name the new folder.
          logLine("point " + keepers[done].label + " attachment paths back from " + quotedText(to) + " to " +
                  quotedText(from) + ": " + back.what());
        }
      }
      throw wrapError(keepers[i].label, e);
    }
  }
}

}  // namespace

std::vector<profile::Profile> App::ListProfiles() { return profiles().list(); }

profile::Profile App::CreateProfile(profile::Profile p) { return profiles().create(p); }

profile::Profile App::UpdateProfile(profile::Profile p) { return profiles().update(p); }

// The profile folder moves with the name, so every stored attachment path inside it is pointed
// at the new folder in the same step; if that cannot be done, the rename is undone as a whole.
// The folder moves first: it is the step that most often fails (a name already taken on disk,
// a file held open), and then there is nothing to undo in the stores.
//
// Each step is on disk before the next begins, and the intent is written down first: a start
// after a crash at any step finishes or undoes the rename (finishProfileRename).
profile::Profile App::RenameProfile(std::string current, std::string newName) {
  auto& store = profiles();
  const fs::path oldFolder = paths::profileDir(dataDir_, current);
  const std::string requested = trimSpace(newName);
  std::optional<paths::RenameIntent> intent;
  if (!requested.empty() && requested != current) {
    intent.emplace(dataDir_, paths::PendingRename{"profile", "", "", current, requested});
  }
  profile::Profile renamed = store.rename(current, newName);
  if (renamed.name == current) return renamed;

  const fs::path newFolder = paths::profileDir(dataDir_, renamed.name);
  const std::string from = folderPrefix(dataDir_, oldFolder);
  const std::string to = folderPrefix(dataDir_, newFolder);
  if (from != to) {
    try {
      rewriteKeptPaths(pathKeepersIn(newFolder), from, to);
    } catch (const std::exception& e) {
      try {
        store.rename(renamed.name, current);
      } catch (const std::exception& back) {
        // The next start makes the folder and the paths agree with the row again.
        intent->keep();
        logLine("rename profile " + quotedText(renamed.name) + " back to " + quotedText(current) + ": " + back.what());
        // The folder stays under the new name, so the stores that can be reached follow it after all.
        for (const auto& keeper : pathKeepersIn(newFolder)) {
          try {
            keeper.rewrite(from, to);
          } catch (const std::exception& again) {
            logLine("point " + keeper.label + " attachment paths from " + quotedText(from) + " to " + quotedText(to) +
                    ": " + again.what());
          }
        }
      }
      throw wrapError("update attachment paths", e);
    }
  }

  // Streams carry the profile's name; failing to bring it along does not undo the rename.
  std::optional<income::IncomeStore> incomeStore;
  try {
    incomeStore.emplace(income::IncomeStore::open(income::IncomeStore::fileIn(incomeDirFor(renamed.name))));
  } catch (const std::exception& e) {
    logLine("open income store after renaming profile " + quotedText(current) + " to " + quotedText(renamed.name) +
            ": " + e.what());
  }
  if (incomeStore) {
    try {
      incomeStore->renameProfileId(current, renamed.name);
      durableStep("income streams follow the profile");
    } catch (const std::exception& e) {
      logLine("sync income streams after renaming profile " + quotedText(current) + " to " + quotedText(renamed.name) +
              ": " + e.what());
    }
  }
  return renamed;
}

// Whichever name the row carries wins: the folder moves (back) to it and the stored paths and
// the streams follow. Every step is a no-op once done, so a crash in here is finished next time.
void App::finishProfileRename(const paths::PendingRename& pending) {
  auto& store = profiles();
  bool toListed = false;
  bool fromListed = false;
  for (const auto& p : store.list()) {
    toListed = toListed || p.name == pending.to;
    fromListed = fromListed || p.name == pending.from;
  }
  if (!toListed && !fromListed) return;  // deleted since: nothing of it left to agree with
  const std::string& target = toListed ? pending.to : pending.from;
  const std::string& other = toListed ? pending.from : pending.to;
  const fs::path targetFolder = paths::profileDir(dataDir_, target);
  const fs::path otherFolder = paths::profileDir(dataDir_, other);
  if (targetFolder == otherFolder) return;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(otherFolder, ec)) && !fs::exists(fs::symlink_status(targetFolder, ec))) {
    wrapping("move profile directory", [&] { paths::moveFolder(otherFolder, targetFolder); });
  }
  if (!fs::exists(targetFolder, ec)) return;
  wrapping("update attachment paths", [&] {
    rewriteKeptPaths(pathKeepersIn(targetFolder), folderPrefix(dataDir_, otherFolder),
                     folderPrefix(dataDir_, targetFolder));
  });
  const fs::path incomeFile = targetFolder / "income" / income::kStoreFileName;
  if (isFile(incomeFile)) {
    wrapping("sync income streams",
             [&] { income::IncomeStore::open(db::StoreFile(incomeFile)).renameProfileId(other, target); });
  }
}

void App::DeleteProfile(std::string name) { profiles().remove(name); }

profile::ProfileExport App::ExportProfileData(std::string name) {
  auto& store = profiles();
  profile::Profile stored = store.get(name);
  const fs::path folder = store.profileDir(stored.name);
  paths::checkNoLinks(dataDir_, folder);
  return profile::exportProfileFolder(folder, stored.name);
}

}  // namespace coffrely
