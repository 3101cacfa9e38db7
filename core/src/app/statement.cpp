// Bound methods of statements and their files.
#include <system_error>

#include "account/statement_store.h"
#include "base/file_path.h"
#include "app/app.h"
#include "app/entities.h"
#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "paths/attachment.h"
#include "paths/files.h"
#include "paths/folders.h"
#include "paths/new_file.h"

namespace coffrely {
namespace fs = std::filesystem;

namespace {

bool isInsideFolder(const fs::path& folder, const fs::path& file) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  return file.parent_path() == base;
}

// Removes a statement's file after its row changed. Only a file of this entity's folder that no
// other statement still points at is removed: the path in a row is whatever the page sent, and
// two statements of the same period share one file name.
void removeStatementFile(const fs::path& dataDir, const fs::path& accountDir, const fs::path& entityFolder,
                         account::StatementStore& store, const account::Statement& old) {
  if (old.filePath.empty()) return;
  fs::path file;
  try {
    // Held to the account folder as named in the data folder, and never a store file (the
    // entity's own transactions.db and statements.db sit right beside its statements).
    file = paths::resolveProfileAttachment(dataDir, accountDir, old.filePath);
  } catch (const std::exception&) {
    logLine("keep account statement attachment " + quotedText(old.filePath) + ": not a file of the account's folder");
    return;
  }
  if (!isInsideFolder(entityFolder, file)) {
    logLine("keep account statement attachment " + quotedText(old.filePath) + ": not in the account's folder");
    return;
  }
  if (store.countOtherUsers(old.filePath, old.id) > 0) return;
  if (const std::string failure = paths::removeFileIfPresent(file); !failure.empty()) {
    logLine("delete account statement attachment " + quotedText(old.filePath) + ": " + failure);
  }
}

// The entity's store for a write: the account must exist.
account::StatementStore openForWrite(const fs::path& accountDir, const std::string& entity) {
  requireEntity(accountDir, entity);
  return account::StatementStore::open(account::StatementStore::fileIn(accountDir, entity));
}

}  // namespace

std::vector<account::Statement> App::ListAccountStatements(std::string profile, std::string entity) {
  // A read makes nothing: an unknown name, or an account that has no store yet, lists nothing.
  const fs::path accountDir = profiles().accountDir(profile);
  paths::checkNoLinks(dataDir_, accountDir);
  if (!entityExists(accountDir, entity)) return {};
  std::error_code ec;
  if (!fs::is_regular_file(paths::statementDbPath(accountDir, entity), ec)) return {};
  return account::StatementStore::open(account::StatementStore::fileIn(accountDir, entity)).list();
}

account::Statement App::CreateAccountStatement(std::string profile, std::string entity, account::Statement s) {
  checkStoredAttachment(profile, s.filePath);
  return openForWrite(accountDirFor(profile), entity).insert(s);
}

account::Statement App::UpdateAccountStatement(std::string profile, std::string entity, account::Statement s) {
  checkStoredAttachment(profile, s.filePath);
  const fs::path accountDir = accountDirFor(profile);
  auto store = openForWrite(accountDir, entity);
  // The store's own message for a record without an id comes first.
  const auto old = s.id.empty() ? std::optional<account::Statement>() : std::optional(store.get(s.id));
  auto updated = store.update(s);
  // A new file for the statement leaves its old one unused: removed unless another uses it.
  if (old && old->filePath != updated.filePath) {
    removeStatementFile(dataDir_, accountDir, paths::entityDir(accountDir, entity), store, *old);
  }
  return updated;
}

void App::DeleteAccountStatement(std::string profile, std::string entity, std::string id) {
  const fs::path accountDir = accountDirFor(profile);
  auto store = openForWrite(accountDir, entity);
  auto old = store.get(id);
  store.remove(id);
  removeStatementFile(dataDir_, accountDir, paths::entityDir(accountDir, entity), store, old);
}

account::Statement App::DeleteAccountStatementAttachment(std::string profile, std::string entity, std::string id) {
  const fs::path accountDir = accountDirFor(profile);
  auto store = openForWrite(accountDir, entity);
  auto old = store.get(id);
  auto cleared = old;
  cleared.filePath.clear();
  auto updated = store.update(cleared);
  removeStatementFile(dataDir_, accountDir, paths::entityDir(accountDir, entity), store, old);
  return updated;
}

std::string App::SaveAccountStatementAttachment(std::string profile, std::string entity, std::string startLabel,
                                                std::string endLabel, std::string fileName, Bytes data) {
  const fs::path accountDir = accountDirFor(profile);
  requireEntity(accountDir, entity);
  paths::ensureEntityDir(accountDir, entity);
  const std::string name = account::statementFileName(entity, startLabel, endLabel, fileName);
  // Two statements of one period share a name; the second takes a free one beside the first.
  const fs::path file = wrapping("save account statement attachment", [&] {
    paths::checkPlainFileName(name);
    return paths::writeNewFile(paths::entityDir(accountDir, entity), name, data);
  });
  return paths::attachmentPathOf(dataDir_, file);
}

Bytes App::ReadAccountStatementAttachment(std::string path) { return paths::readFileBytes(readableAttachment(path)); }

}  // namespace coffrely
