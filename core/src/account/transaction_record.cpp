#include "account/transaction_record.h"

#include <cmath>

#include "base/error.h"
#include "base/record_fields.h"
#include "base/text.h"

namespace coffrely::account {

constexpr auto kTransactionKeys =
    std::tuple{jsonKey("id", &Transaction::id), jsonKey("entityId", &Transaction::entityId),
               jsonKey("type", &Transaction::type), jsonKey("amount", &Transaction::amount),
               jsonKey("date", &Transaction::date), jsonKey("receiver", &Transaction::receiver),
               jsonKey("description", &Transaction::description), jsonKey("category", &Transaction::category)};
void to_json(Json& j, const Transaction& t) { writeRecord(j, t, kTransactionKeys); }
void from_json(const Json& j, Transaction& t) { readRecord(j, t, kTransactionKeys); }

constexpr auto kTransactionBulkResultKeys =
    std::tuple{jsonKey("created", &TransactionBulkResult::created),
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The figures add amounts up and show them in hundredths: a bound far above any household sum
// keeps every total finite and every hundredth exact.
constexpr double kMaxAmount = 1e12;

bool isCalendarDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!isDigit(text[i])) return false;
  }
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= (month == 2 && leap ? 29 : kDays[month - 1]);
}

}  // namespace

void validateTransaction(const Transaction& t) {
  if (isBlank(t.entityId)) throw Error("transaction entity id is required");
  if (t.type != "credit" && t.type != "debit") throw Error("invalid transaction type " + quotedText(t.type));
  if (!std::isfinite(t.amount) || !(t.amount > 0)) throw Error("transaction amount must be greater than zero");
  if (t.amount > kMaxAmount) throw Error("transaction amount must be at most 1000000000000");
  if (isBlank(t.date)) throw Error("transaction date is required");
  if (!isCalendarDate(trimSpace(t.date))) throw Error("date " + quotedText(t.date) + " must be a valid YYYY-MM-DD date");
  if (isBlank(t.receiver)) throw Error("transaction receiver is required");
}

}  // namespace coffrely::account
