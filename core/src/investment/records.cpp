/*
 * Converts investment records to and from JSON through tables that pair each key with a struct
 * member. Investment goes both ways and uses one table for it, while updates, revaluations and
 * batches are only read and results are only written. A batch is read by hand, because either of
 * its lists may be left out.
 */
#include "investment/records.h"

#include "base/error.h"
#include "base/record_fields.h"

namespace coffrely::investment {

// Reading and writing share this table, so renaming a key here changes the accepted input and the
// output together.
constexpr auto kInvestmentKeys = std::tuple{jsonKey("id", &Investment::id),
                                            jsonKey("category", &Investment::category),
                                            jsonKey("type", &Investment::type),
                                            jsonKey("name", &Investment::name),
                                            jsonKey("accountId", &Investment::accountId),
                                            jsonKey("investedAmount", &Investment::investedAmount),
                                            jsonKey("currentValue", &Investment::currentValue),
                                            jsonKey("investmentDate", &Investment::investmentDate),
                                            jsonKey("maturityDate", &Investment::maturityDate),
                                            jsonKey("attachment", &Investment::attachment),
                                            jsonKey("status", &Investment::status),
                                            jsonKey("parentId", &Investment::parentId),
                                            jsonKey("valueDate", &Investment::valueDate)};
void to_json(Json& j, const Investment& i) { writeRecord(j, i, kInvestmentKeys); }
void from_json(const Json& j, Investment& i) { readRecord(j, i, kInvestmentKeys); }

constexpr auto kUpdateKeys = std::tuple{jsonKey("investmentId", &Update::investmentId), jsonKey("kind", &Update::kind),
                                        jsonKey("date", &Update::date), jsonKey("amount", &Update::amount),
                                        jsonKey("remainingValue", &Update::remainingValue)};
void from_json(const Json& j, Update& u) { readRecord(j, u, kUpdateKeys); }

// The redemption is filled by recordUpdate for a withdrawal or a maturity and stays unset for a
// plain "value" update.
constexpr auto kUpdateResultKeys =
    std::tuple{jsonKey("investment", &UpdateResult::investment), jsonKey("redemption", &UpdateResult::redemption)};
void to_json(Json& j, const UpdateResult& r) { writeRecord(j, r, kUpdateResultKeys); }

// These are the fields a revaluation may carry; importBatch takes everything else from the stored
// holding.
constexpr auto kRevaluationKeys =
    std::tuple{jsonKey("id", &Revaluation::id), jsonKey("currentValue", &Revaluation::currentValue),
               jsonKey("valueDate", &Revaluation::valueDate), jsonKey("status", &Revaluation::status)};
void from_json(const Json& j, Revaluation& r) { readRecord(j, r, kRevaluationKeys); }

namespace {

// A missing or null list is an empty one; anything else must be a list of records, whose
// faults count the records from one.
template <class T>
std::vector<T> readBatchList(const Json& batch, const char* key) {
  // The caller must already know that batch is an object, since the lookup is by key.
  auto it = batch.find(key);
  if (it == batch.end()) return {};
  // Null is let through here and handled by the list reader. The error names the key and the type
  // found, so a wrong "create" can be told from a wrong "revalue".
  if (!it->is_array() && !it->is_null()) throw Error(std::string(key) + ": expected a list, got " + jsonTypeName(*it));
  // Counting from one matches importBatch, which also reports the first record of a list as 1.
  return readRecordList<T>(*it, {key, 1});
}

}  // namespace

void from_json(const Json& j, ImportBatch& b) {
  // Must come before the lookups below, which expect an object. The reader itself is not used
  // again, as the two lists have their own handling of missing and null values.
  RecordReader check(j);  // refuses anything but an object, as every record does
  b.create = readBatchList<Investment>(j, "create");
  b.revalue = readBatchList<Revaluation>(j, "revalue");
}

constexpr auto kImportResultKeys =
    std::tuple{jsonKey("created", &ImportResult::created), jsonKey("updated", &ImportResult::updated)};
void to_json(Json& j, const ImportResult& r) { writeRecord(j, r, kImportResultKeys); }

}  // namespace coffrely::investment
