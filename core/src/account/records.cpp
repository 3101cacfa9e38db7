/*
 * Converts the account records to and from JSON. Each record has one table that pairs a JSON key
 * with a member, and both directions use it, so reading and writing cannot drift apart. The
 * conversion functions sit in the records' own namespace, where argument-dependent lookup finds
 * them.
 */
#include "account/records.h"

#include "base/record_fields.h"

namespace coffrely::account {

// A member missing from this table would be neither written nor read. The keys are separate from
// the SQL column names, so "accountNumber" here is account_number in the database.
constexpr auto kBankAccountKeys = std::tuple{jsonKey("id", &BankAccount::id),
                                             jsonKey("name", &BankAccount::name),
                                             jsonKey("bank", &BankAccount::bank),
                                             jsonKey("type", &BankAccount::type),
                                             jsonKey("accountNumber", &BankAccount::accountNumber),
                                             jsonKey("ifscCode", &BankAccount::ifscCode),
                                             jsonKey("branchName", &BankAccount::branchName),
                                             jsonKey("nomineeName", &BankAccount::nomineeName)};
void to_json(Json& j, const BankAccount& a) { writeRecord(j, a, kBankAccountKeys); }
void from_json(const Json& j, BankAccount& a) { readRecord(j, a, kBankAccountKeys); }

// Changing a key string changes the JSON that other code exchanges, even though everything here
// would still compile.
constexpr auto kCreditCardKeys = std::tuple{jsonKey("id", &CreditCard::id),
                                            jsonKey("name", &CreditCard::name),
                                            jsonKey("bank", &CreditCard::bank),
                                            jsonKey("type", &CreditCard::type),
                                            jsonKey("cardNumber", &CreditCard::cardNumber),
                                            jsonKey("expiry", &CreditCard::expiry),
                                            jsonKey("limit", &CreditCard::limit),
                                            jsonKey("billingDay", &CreditCard::billingDay),
                                            jsonKey("paymentDays", &CreditCard::paymentDays)};
void to_json(Json& j, const CreditCard& c) { writeRecord(j, c, kCreditCardKeys); }
void from_json(const Json& j, CreditCard& c) { readRecord(j, c, kCreditCardKeys); }

// The days and month-years are string members, so they travel as text; only billingAmount is a
// number.
constexpr auto kStatementKeys = std::tuple{jsonKey("id", &Statement::id),
                                           jsonKey("entityId", &Statement::entityId),
                                           jsonKey("startDay", &Statement::startDay),
                                           jsonKey("startMonthYear", &Statement::startMonthYear),
                                           jsonKey("endDay", &Statement::endDay),
                                           jsonKey("endMonthYear", &Statement::endMonthYear),
                                           jsonKey("filePath", &Statement::filePath),
                                           jsonKey("billingAmount", &Statement::billingAmount)};
void to_json(Json& j, const Statement& s) { writeRecord(j, s, kStatementKeys); }
void from_json(const Json& j, Statement& s) { readRecord(j, s, kStatementKeys); }

}  // namespace coffrely::account
