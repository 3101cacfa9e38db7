/*
 * Turns the dashboard's records and search hits into the JSON objects the page receives. The
 * Summary overload writes its totals first, then fills its four lists by handing each element to
 * the overload for that type, so a record's keys are set in one place. Optional values are left
 * out instead of being sent as null.
 */
#include "dashboard/records.h"

namespace coffrely::dashboard {

void to_json(Json& j, const Task& t) {
  j = Json{{"id", t.id}, {"kind", t.kind}, {"date", t.date}, {"title", t.title}, {"detail", t.detail}};
  // Without an amount the key is absent, so a reader has to test for it.
  if (t.amount) j["amount"] = *t.amount;
  j["tab"] = t.tab;
}

void to_json(Json& j, const BudgetLine& b) {
  j = Json{{"category", b.category}, {"label", b.label}, {"spent", b.spent}, {"budget", b.budget}};
}

void to_json(Json& j, const FlowMonth& f) { j = Json{{"month", f.month}, {"in", f.in}, {"out", f.out}}; }

void to_json(Json& j, const RecentTxn& r) {
  j = Json{{"id", r.id},         {"accountId", r.accountId}, {"accountName", r.accountName}, {"type", r.type},
           {"amount", r.amount}, {"date", r.date},           {"description", r.description}};
}

void to_json(Json& j, const Summary& s) {
  // Json(vector) of an empty list is an array, never null.
  j = Json{{"asOf", s.asOf},
           {"bankBalance", s.bankBalance},
           {"cardDues", s.cardDues},
           {"investments", s.investments},
           {"investedCost", s.investedCost},
           {"retirement", s.retirement},
           {"netWorth", s.netWorth},
           {"tasks", Json::array()},
           {"budget", Json::array()},
           {"bankFlow", Json::array()},
           {"recentTransactions", Json::array()}};
  for (const auto& t : s.tasks) j["tasks"].push_back(t);
  for (const auto& b : s.budget) j["budget"].push_back(b);
  for (const auto& f : s.bankFlow) j["bankFlow"].push_back(f);
  for (const auto& r : s.recentTransactions) j["recentTransactions"].push_back(r);
}

void to_json(Json& j, const SearchHit& h) {
  j = Json{{"kind", h.kind}, {"id", h.id}, {"title", h.title}, {"subtitle", h.subtitle}, {"tab", h.tab}};
  if (h.amount) j["amount"] = *h.amount;
  // The date is sent even when empty, unlike the amount above and the account id below, which are
  // dropped.
  j["date"] = h.date;
  if (!h.accountId.empty()) j["accountId"] = h.accountId;
}

}  // namespace coffrely::dashboard
