// Bound methods of one entity's transactions; the entity's name selects its folder.
#include "account/transaction_store.h"
#include "app/app.h"

namespace coffrely {

std::vector<account::Transaction> App::ListAccountTransactions(std::string profile, std::string entity) {
  return account::TransactionStore::open(account::TransactionStore::fileIn(accountDirFor(profile), entity)).list();
}

account::Transaction App::CreateAccountTransaction(std::string profile, std::string entity,
                                                   account::Transaction transaction) {
  return account::TransactionStore::open(account::TransactionStore::fileIn(accountDirFor(profile), entity))
      .insert(std::move(transaction));
}

account::Transaction App::UpdateAccountTransaction(std::string profile, std::string entity,
                                                   account::Transaction transaction) {
  return account::TransactionStore::open(account::TransactionStore::fileIn(accountDirFor(profile), entity))
      .update(transaction);
}

void App::DeleteAccountTransaction(std::string profile, std::string entity, std::string id) {
  account::TransactionStore::open(account::TransactionStore::fileIn(accountDirFor(profile), entity)).remove(id);
}

account::TransactionBulkResult App::BulkCreateAccountTransactions(std::string profile, std::string entity,
                                                                  std::vector<account::Transaction> transactions) {
  // The rules are read before the entity's store is opened: a broken rules file fails the
  // import without touching the transactions.
  auto transform = transactionImportTransform(profile);
  return account::TransactionStore::open(account::TransactionStore::fileIn(accountDirFor(profile), entity))
      .bulkInsert(std::move(transactions), transform);
}

}  // namespace coffrely
