#include "account/transaction_record.h"

#include <cmath>

#include "base/calendar.h"
#include "base/error.h"
#include "base/record_fields.h"
#include "base/text.h"

namespace coffrely::account {

constexpr auto kTransactionKeys = std::tuple{jsonKey("id", &Transaction::id),
                                             jsonKey("entityId", &Transaction::entityId),
                                             jsonKey("type", &Transaction::type),
                                             jsonKey("amount", &Transaction::amount),
                                             jsonKey("date", &Transaction::date),
                                             jsonKey("receiver", &Transaction::receiver),
                                             jsonKey("description", &Transaction::description),
                                             jsonKey("category", &Transaction::category)};
void to_json(Json& j, const Transaction& t) { writeRecord(j, t, kTransactionKeys); }
void from_json(const Json& j, Transaction& t) { readRecord(j, t, kTransactionKeys); }
void appendJson(std::string& out, const Transaction& t) { appendRecord(out, t, kTransactionKeys); }
std::size_t textSizeGuess(const Transaction& t) { return recordSizeGuess(t, kTransactionKeys); }

constexpr auto kTransactionBulkResultKeys = std::tuple{jsonKey("created", &TransactionBulkResult::created),
                                                       jsonKey("skipped", &TransactionBulkResult::skipped)};
void to_json(Json& j, const TransactionBulkResult& r) { writeRecord(j, r, kTransactionBulkResultKeys); }

namespace {

// Whether trimming would leave nothing; the check runs on every row of an import, so it looks
// for the first character that is not white space instead of building the trimmed text.
bool isBlank(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return trimSpace(text).empty();
    if (c != ' ' && (c < '\t' || c > '\r')) return false;
  }
  return true;
}

// The figures add amounts up and show them in hundredths: a bound far above any household sum
// keeps every total finite and every hundredth exact.
constexpr double kMaxAmount = 1e12;

}  // namespace

void validateTransaction(const Transaction& t) {
  if (isBlank(t.entityId)) throw Error("transaction entity id is required");
  if (t.type != "credit" && t.type != "debit") throw Error("invalid transaction type " + quotedText(t.type));
  if (!std::isfinite(t.amount) || !(t.amount > 0)) throw Error("transaction amount must be greater than zero");
  if (t.amount > kMaxAmount) throw Error("transaction amount must be at most 1000000000000");
  if (isBlank(t.date)) throw Error("transaction date is required");
  if (!isCalendarDate(trimSpace(t.date)))
    throw Error("date " + quotedText(t.date) + " must be a valid YYYY-MM-DD date");
  if (isBlank(t.receiver)) throw Error("transaction receiver is required");
}

}  // namespace coffrely::account
