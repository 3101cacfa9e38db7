/*
 * Plain records for bank accounts, credit cards and statements, passed between the stores and
 * JSON; they check nothing themselves, so validation happens in the stores before a write.
 */
#pragma once
#include <string>

#include "base/json.h"

namespace coffrely::account {

struct BankAccount {
  std::string id;
  std::string name;
  std::string bank;
  std::string type;  // "savings", "current" or "od"
  std::string accountNumber;
  std::string ifscCode;
  std::string branchName;
  std::string nomineeName;
};

struct CreditCard {
  std::string id;
  std::string name;
  std::string bank;
  std::string type;  // card network
  std::string cardNumber;
  std::string expiry;
  double limit = 0;  // 0 means not set
  int billingDay = 0;
  int paymentDays = 0;
};

struct Statement {
  std::string id;
  std::string entityId;
  std::string startDay;
  // The only period field the database requires; the other three may be NULL there and then read
  // back as empty.
  std::string startMonthYear;
  std::string endDay;
  std::string endMonthYear;
  std::string filePath;
  // Also 0 when the stored amount is NULL.
  double billingAmount = 0;
};

void to_json(Json& j, const BankAccount& a);
void from_json(const Json& j, BankAccount& a);
void to_json(Json& j, const CreditCard& c);
void from_json(const Json& j, CreditCard& c);
void to_json(Json& j, const Statement& s);
void from_json(const Json& j, Statement& s);

}  // namespace coffrely::account
