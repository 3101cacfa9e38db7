/*
 * Converts expense records to and from JSON. A key table per record pairs JSON names with struct
 * members, and the conversion functions pass that table to shared record helpers, so reading and
 * writing agree on the names. Expense and Group go both ways, while CategoryActivity and
 * BulkResult are only written.
 */
#include "expense/records.h"

#include "base/record_fields.h"

namespace coffrely::expense {

// Four functions share this table, so a member added here reaches the JSON document, the reader,
// the directly written text and the size guess together; one left out is missing from all four.
constexpr auto kExpenseKeys = std::tuple{jsonKey("id", &Expense::id),
                                         jsonKey("date", &Expense::date),
                                         jsonKey("description", &Expense::description),
                                         jsonKey("category", &Expense::category),
                                         jsonKey("accountId", &Expense::accountId),
                                         jsonKey("type", &Expense::type),
                                         jsonKey("amount", &Expense::amount),
                                         jsonKey("recurring", &Expense::recurring),
                                         jsonKey("groupIds", &Expense::groupIds),
                                         jsonKey("groups", &Expense::groups)};
void to_json(Json& j, const Expense& e) { writeRecord(j, e, kExpenseKeys); }
void from_json(const Json& j, Expense& e) { readRecord(j, e, kExpenseKeys); }
// Uses the same table as to_json because its text has to equal what dumpJson gives for the record.
void appendJson(std::string& out, const Expense& e) { appendRecord(out, e, kExpenseKeys); }
std::size_t textSizeGuess(const Expense& e) { return recordSizeGuess(e, kExpenseKeys); }

constexpr auto kGroupKeys =
    std::tuple{jsonKey("id", &Group::id), jsonKey("name", &Group::name), jsonKey("createdAt", &Group::createdAt),
               jsonKey("lastUpdated", &Group::lastUpdated), jsonKey("expenseCount", &Group::expenseCount)};
void to_json(Json& j, const Group& g) { writeRecord(j, g, kGroupKeys); }
void from_json(const Json& j, Group& g) { readRecord(j, g, kGroupKeys); }

constexpr auto kCategoryActivityKeys =
    std::tuple{jsonKey("category", &CategoryActivity::category), jsonKey("lastUpdated", &CategoryActivity::lastUpdated),
               jsonKey("expenseCount", &CategoryActivity::expenseCount)};
void to_json(Json& j, const CategoryActivity& a) { writeRecord(j, a, kCategoryActivityKeys); }

constexpr auto kBulkResultKeys =
    std::tuple{jsonKey("created", &BulkResult::created), jsonKey("skipped", &BulkResult::skipped)};
void to_json(Json& j, const BulkResult& r) { writeRecord(j, r, kBulkResultKeys); }

}  // namespace coffrely::expense
