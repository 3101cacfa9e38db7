// Bound methods of one entity's transactions; the entity's name selects its folder, and only
// the name of a listed bank account or card does.
#include <system_error>

#include "account/transaction_store.h"
#include "app/app.h"
#include "app/entities.h"
#include "paths/folders.h"

namespace coffrely {
namespace fs = std::filesystem;

namespace {

// The entity's store for a write: the account must exist.
account::TransactionStore openForWrite(const fs::path& accountDir, const std::string& entity) {
  requireEntity(accountDir, entity);
  return account::TransactionStore::open(account::TransactionStore::fileIn(accountDir, entity));
}

}  // namespace

std::vector<account::Transaction> App::ListAccountTransactions(std::string profile, std::string entity) {
  // A read makes nothing: an unknown name, or an account that has no store yet, lists nothing.
  const fs::path accountDir = profiles().accountDir(profile);
  paths::checkNoLinks(dataDir_, accountDir);
  if (!entityExists(accountDir, entity)) return {};
  std::error_code ec;
  if (!fs::is_regular_file(paths::transactionDbPath(accountDir, entity), ec)) return {};
  return account::TransactionStore::open(account::TransactionStore::fileIn(accountDir, entity)).list();
}

account::Transaction App::CreateAccountTransaction(std::string profile, std::string entity,
                                                   account::Transaction transaction) {
  return openForWrite(accountDirFor(profile), entity).insert(std::move(transaction));
}

account::Transaction App::UpdateAccountTransaction(std::string profile, std::string entity,
                                                   account::Transaction transaction) {
  return openForWrite(accountDirFor(profile), entity).update(transaction);
}

void App::DeleteAccountTransaction(std::string profile, std::string entity, std::string id) {
  openForWrite(accountDirFor(profile), entity).remove(id);
}

std::vector<account::ImportRecord> App::ListAccountImports(std::string profile, std::string entity) {
  const fs::path accountDir = profiles().accountDir(profile);
  paths::checkNoLinks(dataDir_, accountDir);
  if (!entityExists(accountDir, entity)) return {};
  std::error_code ec;
  if (!fs::is_regular_file(paths::transactionDbPath(accountDir, entity), ec)) return {};
  return account::TransactionStore::open(account::TransactionStore::fileIn(accountDir, entity)).listImports();
}

account::UndoImportResult App::UndoAccountImport(std::string profile, std::string entity, std::string importId) {
  return openForWrite(accountDirFor(profile), entity).undoImport(importId);
}

account::TransactionBulkResult App::BulkCreateAccountTransactions(std::string profile, std::string entity,
                                                                  std::vector<account::Transaction> transactions) {
  // The rules are read before the entity's store is opened: a broken rules file fails the
  // import without touching the transactions.
  const fs::path accountDir = accountDirFor(profile);
  requireEntity(accountDir, entity);
  auto transform = transactionImportTransform(profile);
  return openForWrite(accountDir, entity).bulkInsert(std::move(transactions), transform);
}

}  // namespace coffrely
