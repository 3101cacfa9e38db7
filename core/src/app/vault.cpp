// Bound methods of the document vault and its attachment files.
#include <system_error>

#include "app/app.h"
#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "paths/attachment.h"
#include "paths/files.h"
#include "paths/folders.h"
#include "vault/dirs.h"
#include "vault/store.h"

namespace coffrely {
namespace fs = std::filesystem;

namespace {

// The vault folder sits beside the database folder in the profile's folder.
fs::path vaultDirOf(const fs::path& dbDir) { return dbDir.parent_path() / "vault"; }

// Removes an attachment once nothing needs it. A stored path is whatever the page sent, so only a
// file of this profile's vault is ever removed: never a database or another domain's file.
void removeVaultFile(const fs::path& dataDir, const fs::path& vaultDir, const std::string& storedPath) {
  fs::path file;
  try {
    // Held to the vault folder as it is named in the data folder, so a linked folder on the way
    // cannot carry the removal elsewhere, and never a store file.
    file = paths::resolveProfileAttachment(dataDir, vaultDir, storedPath);
  } catch (const std::exception&) {
    logLine("keep vault attachment " + quotedText(storedPath) + ": not in the profile's vault folder");
    return;
  }
  if (const std::string failure = paths::removeFileIfPresent(file); !failure.empty()) {
    logLine("delete vault attachment " + quotedText(storedPath) + ": " + failure);
  }
}

}  // namespace

std::vector<vault::Doc> App::ListVaultDocs(std::string profile) {
  return vault::VaultStore::open(vault::VaultStore::fileIn(dbDirFor(profile))).listDocs();
}

vault::Doc App::CreateVaultDoc(std::string profile, vault::Doc doc) {
  checkStoredAttachment(profile, doc.filePath);
  return vault::VaultStore::open(vault::VaultStore::fileIn(dbDirFor(profile))).createDoc(std::move(doc));
}

vault::Doc App::UpdateVaultDoc(std::string profile, vault::Doc doc) {
  checkStoredAttachment(profile, doc.filePath);
  return vault::VaultStore::open(vault::VaultStore::fileIn(dbDirFor(profile))).updateDoc(std::move(doc));
}

void App::DeleteVaultDoc(std::string profile, std::string id) {
  const fs::path dbDir = dbDirFor(profile);
  auto store = vault::VaultStore::open(vault::VaultStore::fileIn(dbDir));
  const vault::Doc old = store.getDoc(id);
  store.deleteDoc(id);
  if (old.filePath.empty()) return;
  removeVaultFile(dataDir_, vaultDirOf(dbDir), old.filePath);
}

std::vector<vault::Shelf> App::ListVaultFolders(std::string profile) {
  return vault::VaultStore::open(vault::VaultStore::fileIn(dbDirFor(profile))).listFolders();
}

vault::Shelf App::CreateVaultFolder(std::string profile, std::string name) {
  const fs::path dbDir = dbDirFor(profile);
  auto store = vault::VaultStore::open(vault::VaultStore::fileIn(dbDir));
  // The folder is made first and the row after, so a folder that cannot exist leaves no row; a
  // folder this call made goes again when the row is refused.
  const fs::path folderDir = vault::folderDir(vaultDirOf(dbDir), trimSpace(name));
  std::error_code ec;
  const bool existed = fs::exists(fs::symlink_status(folderDir, ec));
  if (!trimSpace(name).empty()) {
    paths::checkNoLinks(dataDir_, folderDir);
    wrapping("create vault folder directory", [&] { vault::ensureFolderDir(vaultDirOf(dbDir), trimSpace(name)); });
  }
  try {
    return store.createFolder(name);
  } catch (...) {
    if (!existed) fs::remove(folderDir, ec);
    throw;
  }
}

std::vector<vault::Shelf> App::ListVaultGroups(std::string profile) {
  return vault::VaultStore::open(vault::VaultStore::fileIn(dbDirFor(profile))).listGroups();
}

vault::Shelf App::CreateVaultGroup(std::string profile, std::string name) {
  return vault::VaultStore::open(vault::VaultStore::fileIn(dbDirFor(profile))).createGroup(name);
}

void App::MoveVaultDocs(std::string profile, std::vector<std::string> ids, std::string folderId) {
  // A document's file stays in the folder it was saved under, so no stored path changes here.
  vault::VaultStore::open(vault::VaultStore::fileIn(dbDirFor(profile))).moveDocs(ids, folderId);
}

void App::AddVaultDocsToGroup(std::string profile, std::vector<std::string> ids, std::string groupId) {
  vault::VaultStore::open(vault::VaultStore::fileIn(dbDirFor(profile))).addDocsToGroup(ids, groupId);
}

void App::RemoveVaultDocsFromGroup(std::string profile, std::vector<std::string> ids, std::string groupId) {
  vault::VaultStore::open(vault::VaultStore::fileIn(dbDirFor(profile))).removeDocsFromGroup(ids, groupId);
}

std::string App::SaveVaultAttachment(std::string profile, std::string folderName, std::string fileName, Bytes data) {
  const fs::path vaultDir = vaultDirOf(dbDirFor(profile));
  const std::string baseName = vault::attachmentBaseName(fileName);
  paths::checkNoLinks(dataDir_, vault::folderDir(vaultDir, folderName));
  vault::ensureFolderDir(vaultDir, folderName);
  const fs::path file = wrapping("save vault attachment", [&] {
    fs::path free = vault::freeAttachmentFile(vault::folderDir(vaultDir, folderName), baseName);
    paths::writeFileAtomically(free, data, 0644);
    return free;
  });
  return paths::attachmentPathOf(dataDir_, file);
}

Bytes App::ReadVaultAttachment(std::string path) { return paths::readFileBytes(readableAttachment(path)); }

vault::Doc App::DeleteVaultAttachment(std::string profile, std::string id, std::string path) {
  const fs::path dbDir = dbDirFor(profile);
  auto store = vault::VaultStore::open(vault::VaultStore::fileIn(dbDir));
  vault::Doc doc = store.getDoc(id);
  paths::resolveAttachmentPath(dataDir_, path);  // a path leaving the data folder is an error
  removeVaultFile(dataDir_, vaultDirOf(dbDir), path);
  if (path != doc.filePath) return doc;
  doc.filePath.clear();
  return store.updateDoc(doc);
}

}  // namespace coffrely
