#pragma once
// Holdings and the rows that record money taken out of them.
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

namespace coffrely::investment {

struct Investment {
  std::string id;
  std::string category;  // "fixed_deposit", "equity_mf", "gold" or "retirement"
  std::string type;      // "invest", "redemption" or "renewal"
  std::string name;
  std::string accountId;
  double investedAmount = 0;   // for a redemption, the amount received
  double currentValue = 0;     // for a closed holding, the total received
  std::string investmentDate;  // YYYY-MM-DD
  std::string maturityDate;
  std::string attachment;  // path relative to the data folder
  std::string status;      // "active", "matured" or "withdrawn"
  std::string parentId;    // a redemption's holding
  std::string valueDate;   // date of currentValue

  bool closed() const { return status == "matured" || status == "withdrawn"; }
};

struct Update {
  std::string investmentId;
  std::string kind;  // "value", "withdrawn" or "matured"
  std::string date;
  double amount = 0;
  double remainingValue = 0;
};

struct UpdateResult {
  Investment investment;
  std::optional<Investment> redemption;
};

struct Revaluation {
  std::string id;
  double currentValue = 0;
  std::string valueDate;
  std::string status;  // empty keeps the stored one
};

struct ImportBatch {
  std::vector<Investment> create;
  std::vector<Revaluation> revalue;
};

struct ImportResult {
  std::vector<Investment> created;
  std::vector<Investment> updated;
};

void to_json(Json& j, const Investment& i);
void from_json(const Json& j, Investment& i);
void from_json(const Json& j, Update& u);
void to_json(Json& j, const UpdateResult& r);
void from_json(const Json& j, Revaluation& r);
void from_json(const Json& j, ImportBatch& b);
void to_json(Json& j, const ImportResult& r);

}  // namespace coffrely::investment
