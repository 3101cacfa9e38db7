#pragma once
// The dashboard's figures: pure computation over a profile snapshot and a calendar day.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dashboard/dates.h"
#include "dashboard/records.h"

namespace coffrely::dashboard {

Summary Build(Day today, const DashboardInputs& inputs);

// Balance per account position, from the recorded transactions alone (there is no opening
// balance): a bank account's credits minus the rest, a card's charges minus its credits.
std::vector<double> balancesByAccount(const std::vector<Account>& accounts, const std::vector<Txn>& transactions);
// The same keyed by account id.
std::map<std::string, double> Balances(const std::vector<Account>& accounts, const std::vector<Txn>& transactions);

// The first payment date of a card, from two statements back to the next one, that is not
// before today; empty when the card has no billing day or none qualifies.
std::string NextCardDue(int billingDay, int paymentDays, Day today);
std::vector<Task> UpcomingTasks(const std::vector<double>& balances, Day today, const DashboardInputs& inputs);
std::vector<BudgetLine> MonthBudget(const std::vector<expense::Expense>& expenses,
                                    const std::map<std::string, double>& budgets, Day today);
// Six months up to today's, oldest first, of the bank accounts' money in and out, transfers
// between own accounts left out.
std::vector<FlowMonth> BankFlow(const std::vector<Account>& accounts, const std::vector<Txn>& transactions, Day today);
std::string CategoryLabel(std::string_view key);

// Open holdings count in the totals and may fall due; closed ones and redemptions do not.
bool isOpenHolding(const investment::Investment& holding);

}  // namespace coffrely::dashboard
