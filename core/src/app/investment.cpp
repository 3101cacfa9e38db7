// Bound methods of investments and their proof files, one folder per holding in the profile's
// investment folder.
#include <system_error>

#include "app/app.h"
#include "base/file_path.h"
#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "investment/store.h"
#include "paths/attachment.h"
#include "paths/files.h"
#include "paths/folders.h"

namespace coffrely {
namespace fs = std::filesystem;

namespace {

// The investment folder sits beside the db folder in the profile folder.
fs::path investmentFolderOf(const fs::path& dbDir) { return dbDir.parent_path() / "investment"; }

// Removes a holding's proof file. The stored path is whatever the page last sent, so only a
// file inside this profile's investment folder is removed; a file already gone is no error
// and any other problem is only logged.
void removeProofFile(const fs::path& dataDir, const fs::path& dbDir, const std::string& path) {
  if (path.empty()) return;
  const std::string lead = "delete investment attachment " + quotedText(path) + ": ";
  fs::path file;
  try {
    file = paths::resolveAttachmentPath(dataDir, path);
  } catch (const std::exception& e) {
    logLine(lead + e.what());
    return;
  }
  try {
    file = paths::resolveProfileAttachment(dataDir, investmentFolderOf(dbDir), path);
  } catch (const std::exception&) {
    logLine(lead + "not in the investment folder of this profile");
    return;
  }
  if (const std::string failure = paths::removeFileIfPresent(file); !failure.empty()) logLine(lead + failure);
}

// The last part of the user's file name, whichever separator it was written with.
std::string proofFileName(const std::string& fileName) {
  std::string name = fileName;
  while (name.size() > 1 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
  auto cut = name.find_last_of("/\\");
  if (cut != std::string::npos && name.size() > 1) name = name.substr(cut + 1);
  try {
    paths::checkPlainFileName(name);
  } catch (const std::exception&) {
    throw Error("invalid attachment file name");
  }
  return name;
}

}  // namespace

std::vector<investment::Investment> App::ListInvestments(std::string profile) {
  return investment::InvestmentStore::open(investment::InvestmentStore::fileIn(dbDirFor(profile))).list();
}

investment::Investment App::CreateInvestment(std::string profile, investment::Investment row) {
  checkStoredAttachment(profile, row.attachment);
  return investment::InvestmentStore::open(investment::InvestmentStore::fileIn(dbDirFor(profile))).insert(row);
}

investment::Investment App::UpdateInvestment(std::string profile, investment::Investment row) {
  checkStoredAttachment(profile, row.attachment);
  return investment::InvestmentStore::open(investment::InvestmentStore::fileIn(dbDirFor(profile))).update(row);
}

void App::DeleteInvestment(std::string profile, std::string id) {
  const fs::path dbDir = dbDirFor(profile);
  for (const auto& row : investment::InvestmentStore::open(investment::InvestmentStore::fileIn(dbDir)).remove(id)) {
    removeProofFile(dataDir_, dbDir, row.attachment);
  }
}

investment::UpdateResult App::RecordInvestmentUpdate(std::string profile, investment::Update update) {
  return investment::InvestmentStore::open(investment::InvestmentStore::fileIn(dbDirFor(profile))).recordUpdate(update);
}

investment::ImportResult App::ImportInvestments(std::string profile, investment::ImportBatch batch) {
  return investment::InvestmentStore::open(investment::InvestmentStore::fileIn(dbDirFor(profile))).importBatch(batch);
}

investment::Investment App::SaveInvestmentAttachment(std::string profile, std::string id, std::string fileName,
                                                     Bytes data) {
  const fs::path dbDir = dbDirFor(profile);
  auto store = investment::InvestmentStore::open(investment::InvestmentStore::fileIn(dbDir));
  const investment::Investment holding = store.get(id);
  const std::string name = proofFileName(fileName);
  const fs::path folder =
      investmentFolderOf(dbDir) / pathFromUtf8(paths::sanitizeDirName(holding.id, paths::kInvestmentFallback));
  const fs::path file = folder / pathFromUtf8(name);
  wrapping("save investment attachment", [&] {
    paths::checkNoLinks(dataDir_, folder);
    paths::makeDirs(folder);
    paths::writeFileAtomically(file, data, 0644);
  });
  const std::string path =
      wrapping("relativize investment attachment path", [&] { return paths::attachmentPathOf(dataDir_, file); });
  // The row points at the new file before the old one goes, so a failed update never leaves the
  // row naming a removed file.
  investment::Investment updated = store.setAttachment(holding.id, path);
  if (!holding.attachment.empty() && holding.attachment != path) removeProofFile(dataDir_, dbDir, holding.attachment);
  return updated;
}

Bytes App::ReadInvestmentAttachment(std::string path) { return paths::readFileBytes(readableAttachment(path)); }

investment::Investment App::DeleteInvestmentAttachment(std::string profile, std::string id) {
  const fs::path dbDir = dbDirFor(profile);
  auto store = investment::InvestmentStore::open(investment::InvestmentStore::fileIn(dbDir));
  const investment::Investment holding = store.get(id);
  investment::Investment updated = store.setAttachment(holding.id, "");
  removeProofFile(dataDir_, dbDir, holding.attachment);
  return updated;
}

}  // namespace coffrely
