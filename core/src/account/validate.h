#pragma once
// Field rules of accounts, cards and statements; each throws the first failure's message.
#include <string>

#include "account/records.h"

namespace coffrely::account {

void validateNewBankAccount(const BankAccount& a);
void validateBankAccountFields(const BankAccount& a);  // an update: everything but the name
void validateNewCreditCard(const CreditCard& c);
void validateCreditCardFields(const CreditCard& c);
void validateStatement(const Statement& s);

void validateMonthYear(const std::string& text);  // "MM/YY"
void validateDay(const std::string& text);        // "DD"

}  // namespace coffrely::account
