// Bound methods of expenses, groups and budgets: each call opens the profile's expense store for
// itself; the calls that write an expense first learn the profile's accounts and cards.
#include <unordered_map>

#include "account/entity_stores.h"
#include "app/app.h"
#include "base/error.h"
#include "base/text.h"
#include "base/categories.h"
#include "expense/store.h"

namespace coffrely {

// Returns the store by value. The one-line methods below call straight into that temporary, which
// lives until the end of their statement and is then destroyed, so no store is kept between calls.
expense::ExpenseStore App::openExpenseStore(const std::string& profile) {
  return expense::ExpenseStore::open(expense::ExpenseStore::fileIn(dbDirFor(profile)));
}

// Builds a map from account or card id to its kind and attaches it to the store as a lookup, so
// the store can ask what an expense's id refers to without knowing the account stores.
expense::ExpenseStore App::openCheckedExpenseStore(const std::string& profile) {
  // A snapshot of the accounts taken before the expense file is opened, so a broken account
  // store fails the call without touching expense.db.
  std::unordered_map<std::string, std::string> kinds;
  const auto accountDir = accountDirFor(profile);
  // Both loops fill the same map and the cards come second, so an id present in both stores would
  // end up with the card kind.
  for (const auto& a : account::BankAccountStore::open(account::BankAccountStore::fileIn(accountDir)).list())
    kinds[a.id] = expense::kBankKind;
  for (const auto& c : account::CreditCardStore::open(account::CreditCardStore::fileIn(accountDir)).list())
    kinds[c.id] = expense::kCreditCardKind;
  auto store = openExpenseStore(profile);
  // The map is moved into the lambda because the store outlives this function; capturing it by
  // reference would dangle after the return. An account added later is not seen by this store.
  store.attachLookup([kinds = std::move(kinds)](const std::string& id) {
    auto it = kinds.find(id);
    // An unknown id throws instead of yielding an empty kind, so the caller gets an error that
    // names the id.
    if (it == kinds.end()) throw Error("no bank account or credit card with id " + quotedText(id));
    return it->second;
  });
  return store;
}

std::vector<expense::Expense> App::ListExpenses(std::string profile, std::string from, std::string to) {
  return openExpenseStore(profile).listExpenses(from, to);
}

expense::Expense App::CreateExpense(std::string profile, expense::Expense e) {
  return openCheckedExpenseStore(profile).createExpense(std::move(e));
}

expense::Expense App::UpdateExpense(std::string profile, expense::Expense e) {
  return openCheckedExpenseStore(profile).updateExpense(std::move(e));
}

// Uses the plain store: deleting needs only the expense's id, so an account store that cannot be
// opened does not stop it.
void App::DeleteExpense(std::string profile, std::string id) { openExpenseStore(profile).deleteExpense(id); }

expense::BulkResult App::BulkCreateExpenses(std::string profile, std::vector<expense::Expense> expenses) {
  // Built before the store is opened below, so a failure here ends the import before that. It is a
  // named local and so stays alive for the whole bulk call.
  auto transform = expenseImportTransform(profile);
  return openCheckedExpenseStore(profile).bulkCreateExpenses(std::move(expenses), transform);
}

// Grouping passes only expense and group ids, so it needs no account lookup, and neither does the
// removal below.
void App::AddExpensesToGroup(std::string profile, std::vector<std::string> ids, std::string groupId) {
  openExpenseStore(profile).addExpensesToGroup(ids, groupId);
}

void App::RemoveExpensesFromGroup(std::string profile, std::vector<std::string> ids, std::string groupId) {
  openExpenseStore(profile).removeExpensesFromGroup(ids, groupId);
}

std::vector<expense::Group> App::ListExpenseGroups(std::string profile) {
  return openExpenseStore(profile).listGroups();
}

expense::Group App::CreateExpenseGroup(std::string profile, std::string name) {
  return openExpenseStore(profile).createGroup(name);
}

std::vector<expense::CategoryActivity> App::ListCategoryActivity(std::string profile) {
  return openExpenseStore(profile).listCategoryActivity();
}

std::map<std::string, double> App::GetCategoryBudgets(std::string profile) {
  return openExpenseStore(profile).categoryBudgets();
}

void App::SetCategoryBudget(std::string profile, std::string category, double monthlyAmount) {
  openExpenseStore(profile).setCategoryBudget(category, monthlyAmount);
}

}  // namespace coffrely
