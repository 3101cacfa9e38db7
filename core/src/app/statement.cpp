// Bound methods of statements and their files.
#include <system_error>

#include "account/statement_store.h"
#include "base/file_path.h"
#include "app/app.h"
#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "paths/attachment.h"
#include "paths/files.h"
#include "paths/folders.h"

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

}  // namespace

std::vector<account::Statement> App::ListAccountStatements(std::string profile, std::string entity) {
  return account::StatementStore::open(account::StatementStore::fileIn(accountDirFor(profile), entity)).list();
}

account::Statement App::CreateAccountStatement(std::string profile, std::string entity, account::Statement s) {
  checkStoredAttachment(profile, s.filePath);
  return account::StatementStore::open(account::StatementStore::fileIn(accountDirFor(profile), entity)).insert(s);
}

account::Statement App::UpdateAccountStatement(std::string profile, std::string entity, account::Statement s) {
  checkStoredAttachment(profile, s.filePath);
  return account::StatementStore::open(account::StatementStore::fileIn(accountDirFor(profile), entity)).update(s);
}

void App::DeleteAccountStatement(std::string profile, std::string entity, std::string id) {
  const fs::path accountDir = accountDirFor(profile);
  auto store = account::StatementStore::open(account::StatementStore::fileIn(accountDir, entity));
  auto old = store.get(id);
  store.remove(id);
  removeStatementFile(dataDir_, accountDir, paths::entityDir(accountDir, entity), store, old);
}

account::Statement App::DeleteAccountStatementAttachment(std::string profile, std::string entity, std::string id) {
  const fs::path accountDir = accountDirFor(profile);
  auto store = account::StatementStore::open(account::StatementStore::fileIn(accountDir, entity));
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
  paths::ensureEntityDir(accountDir, entity);
  const std::string name = account::statementFileName(entity, startLabel, endLabel, fileName);
  const fs::path file = paths::entityDir(accountDir, entity) / pathFromUtf8(name);
  wrapping("save account statement attachment", [&] {
    paths::checkPlainFileName(name);
    paths::writeFileAtomically(file, data, 0644);
  });
  return paths::attachmentPathOf(dataDir_, file);
}

Bytes App::ReadAccountStatementAttachment(std::string path) { return paths::readFileBytes(readableAttachment(path)); }

}  // namespace coffrely
