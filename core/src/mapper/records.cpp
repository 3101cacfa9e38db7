/*
 * Turns the mapper's records into JSON through one table per record, each entry tying a key to a
 * struct field. The to_json overloads hand the record and its table to writeRecord; Rule alone
 * also has a reader, built on readRecord and the same table. Nothing is computed or checked here,
 * so a record must be complete before it is converted.
 */
#include "mapper/records.h"

#include "base/record_fields.h"

namespace coffrely::mapper {

// Both directions use this table, so renaming a key changes what is written and what is accepted
// at once. The three text fields where empty means "no bound" or "no category" go through
// jsonKeyWhenSet, the others through jsonKey.
constexpr auto kRuleKeys = std::tuple{jsonKey("id", &Rule::id),
                                      jsonKey("contains", &Rule::contains),
                                      jsonKey("excludes", &Rule::excludes),
                                      jsonKeyWhenSet("from", &Rule::from),
                                      jsonKeyWhenSet("to", &Rule::to),
                                      jsonKeyWhenSet("category", &Rule::category),
                                      jsonKey("groups", &Rule::groups),
                                      jsonKey("enabled", &Rule::enabled),
                                      jsonKey("position", &Rule::position)};
void to_json(Json& j, const Rule& r) { writeRecord(j, r, kRuleKeys); }
void from_json(const Json& j, Rule& r) { readRecord(j, r, kRuleKeys); }

constexpr auto kHandMappingKeys =
    std::tuple{jsonKey("source", &HandMapping::source), jsonKey("itemId", &HandMapping::itemId),
               jsonKey("category", &HandMapping::category)};
void to_json(Json& j, const HandMapping& m) { writeRecord(j, m, kHandMappingKeys); }

// The hand category, the rule's category and the resulting category stay separate keys, so a
// reader can tell where a value came from. An item that skipped fillReviewItem would carry default
// rule fields and a false mapped.
constexpr auto kReviewItemKeys = std::tuple{jsonKey("source", &ReviewItem::source),
                                            jsonKey("id", &ReviewItem::id),
                                            jsonKey("date", &ReviewItem::date),
                                            jsonKey("text", &ReviewItem::text),
                                            jsonKey("amount", &ReviewItem::amount),
                                            jsonKey("account", &ReviewItem::account),
                                            jsonKey("party", &ReviewItem::party),
                                            jsonKey("paymentType", &ReviewItem::paymentType),
                                            jsonKey("category", &ReviewItem::category),
                                            jsonKey("groups", &ReviewItem::groups),
                                            jsonKey("handCategory", &ReviewItem::handCategory),
                                            jsonKey("categoryRuleId", &ReviewItem::categoryRuleId),
                                            jsonKey("ruleCategory", &ReviewItem::ruleCategory),
                                            jsonKey("groupRuleIds", &ReviewItem::groupRuleIds),
                                            jsonKey("ruleGroups", &ReviewItem::ruleGroups),
                                            jsonKey("mapped", &ReviewItem::mapped)};
void to_json(Json& j, const ReviewItem& item) { writeRecord(j, item, kReviewItemKeys); }

// Here "mapped" is a list of items, while inside each item the same key is a flag.
constexpr auto kReviewKeys = std::tuple{jsonKey("toReview", &Review::toReview), jsonKey("mapped", &Review::mapped)};
void to_json(Json& j, const Review& review) { writeRecord(j, review, kReviewKeys); }

constexpr auto kApplyResultKeys =
    std::tuple{jsonKey("checked", &ApplyResult::checked), jsonKey("updated", &ApplyResult::updated)};
void to_json(Json& j, const ApplyResult& result) { writeRecord(j, result, kApplyResultKeys); }

}  // namespace coffrely::mapper
