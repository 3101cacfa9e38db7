/*
 * Tells whether a name belongs to a bank account or a credit card by scanning the records of each
 * store in turn, and turns a miss into an error for callers that need the entity to exist.
 */
#include "app/entities.h"

#include <system_error>

#include "account/entity_stores.h"
#include "base/error.h"

namespace coffrely {
namespace fs = std::filesystem;

namespace {

// symlink_status does not follow links, so a symbolic link in the file's place counts as absent;
// the error code keeps a missing path from throwing.
bool isFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(file, ec));
}

template <class Store>
bool listedIn(const fs::path& accountDir, const std::string& entity) {
  const auto file = Store::fileIn(accountDir);
  if (!isFile(file.path())) return false;
  for (const auto& record : Store::open(file).list()) {
    if (record.name == entity) return true;
  }
  return false;
}

}  // namespace

// The card store is consulted only when no bank account matches.
bool entityExists(const fs::path& accountDir, const std::string& entity) {
  return listedIn<account::BankAccountStore>(accountDir, entity) ||
         listedIn<account::CreditCardStore>(accountDir, entity);
}

void requireEntity(const fs::path& accountDir, const std::string& entity) {
  if (!entityExists(accountDir, entity)) throw Error("bank account or credit card not found");
}

}  // namespace coffrely
