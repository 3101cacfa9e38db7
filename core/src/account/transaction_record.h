#pragma once
// One entity's transactions, kept in transactions.db inside the entity's folder.
#include <string>
#include <vector>

#include "base/json.h"

namespace coffrely::account {

struct Transaction {
  std::string id;
  std::string entityId;
  std::string type;  // "credit" or "debit"
  double amount = 0;
  std::string date;
  std::string receiver;
  std::string description;
  std::string category;
};

struct TransactionBulkResult {
  std::vector<Transaction> created;  // in input order, with their new ids
  int skipped = 0;                   // rows already stored
};

void to_json(Json& j, const Transaction& t);
void from_json(const Json& j, Transaction& t);
// The text dumpJson gives for the record, written without a document (for long lists).
std::size_t textSizeGuess(const Transaction& r);
void appendJson(std::string& out, const Transaction& t);
void to_json(Json& j, const TransactionBulkResult& r);

// Throws the first failing field's message.
void validateTransaction(const Transaction& t);

}  // namespace coffrely::account
