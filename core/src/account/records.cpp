#include "account/records.h"

namespace coffrely::account {

void to_json(Json& j, const BankAccount& a) {
  j = Json::object();
  j["id"] = a.id;
  j["name"] = a.name;
  j["bank"] = a.bank;
  j["type"] = a.type;
  j["accountNumber"] = a.accountNumber;
  j["ifscCode"] = a.ifscCode;
  j["branchName"] = a.branchName;
  j["nomineeName"] = a.nomineeName;
}

void from_json(const Json& j, BankAccount& a) {
  RecordReader r(j);
  r.field("id", a.id);
  r.field("name", a.name);
  r.field("bank", a.bank);
  r.field("type", a.type);
  r.field("accountNumber", a.accountNumber);
  r.field("ifscCode", a.ifscCode);
  r.field("branchName", a.branchName);
  r.field("nomineeName", a.nomineeName);
}

void to_json(Json& j, const CreditCard& c) {
  j = Json::object();
  j["id"] = c.id;
  j["name"] = c.name;
  j["bank"] = c.bank;
  j["type"] = c.type;
  j["cardNumber"] = c.cardNumber;
  j["expiry"] = c.expiry;
  j["limit"] = c.limit;
  j["billingDay"] = c.billingDay;
  j["paymentDays"] = c.paymentDays;
}

void from_json(const Json& j, CreditCard& c) {
  RecordReader r(j);
  r.field("id", c.id);
  r.field("name", c.name);
  r.field("bank", c.bank);
  r.field("type", c.type);
  r.field("cardNumber", c.cardNumber);
  r.field("expiry", c.expiry);
  r.field("limit", c.limit);
  r.field("billingDay", c.billingDay);
  r.field("paymentDays", c.paymentDays);
}

void to_json(Json& j, const Statement& s) {
  j = Json::object();
  j["id"] = s.id;
  j["entityId"] = s.entityId;
  j["startDay"] = s.startDay;
  j["startMonthYear"] = s.startMonthYear;
  j["endDay"] = s.endDay;
  j["endMonthYear"] = s.endMonthYear;
  j["filePath"] = s.filePath;
  j["billingAmount"] = s.billingAmount;
}

void from_json(const Json& j, Statement& s) {
  RecordReader r(j);
  r.field("id", s.id);
  r.field("entityId", s.entityId);
  r.field("startDay", s.startDay);
  r.field("startMonthYear", s.startMonthYear);
  r.field("endDay", s.endDay);
  r.field("endMonthYear", s.endMonthYear);
  r.field("filePath", s.filePath);
  r.field("billingAmount", s.billingAmount);
}

}  // namespace coffrely::account
