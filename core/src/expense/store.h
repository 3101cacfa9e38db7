#pragma once
// expense.db in a profile's db folder: expenses, their groups and the category budgets. One
// store object per call; it knows accounts only through the lookup its opener attaches.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "expense/records.h"

namespace coffrely::expense {

// Answers the kind ("bank", "credit_card" or "cash") of a paying account, or throws.
using AccountLookup = std::function<std::string(const std::string& accountId)>;
// Rewrites an incoming record before it is validated (the rules' import transform).
using ExpenseTransform = std::function<void(Expense&)>;

class ExpenseStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& dbDir);
  static ExpenseStore open(const db::StoreFile& file);

  // Without a lookup any non-cash account id is taken for a bank account.
  void attachLookup(AccountLookup lookup) { lookup_ = std::move(lookup); }

  // Validates in place: trims, fills the defaults, and throws the first failure's message.
  void normalize(Expense& e) const;

  std::vector<Expense> listExpenses(const std::string& from, const std::string& to);
  Expense getExpense(const std::string& id);
  Expense createExpense(Expense e);
  Expense updateExpense(Expense e);
  void deleteExpense(const std::string& id);
  BulkResult bulkCreateExpenses(std::vector<Expense> records, const ExpenseTransform& transform = {});
  void setExpenseCategory(const std::vector<std::string>& ids, const std::string& category);
  void addExpensesToGroup(const std::vector<std::string>& ids, const std::string& groupId);
  void removeExpensesFromGroup(const std::vector<std::string>& ids, const std::string& groupId);

  std::vector<Group> listGroups();
  Group createGroup(const std::string& name);
  Group ensureGroup(const std::string& name);  // finds the group ignoring case, or creates it

  std::vector<CategoryActivity> listCategoryActivity();
  std::map<std::string, double> categoryBudgets();
  void setCategoryBudget(const std::string& category, double monthlyAmount);

  // Runs several writes in one transaction, keeping (committing) what the writes before a
  // failure did, exactly as if each had been committed alone, and then passes the failure on.
  // Spares one disk sync per write when a long loop writes a little at a time.
  void runKeepingEarlierWrites(const std::function<void()>& writes);
  // Appends a group to the expense's groups, outside any transaction of its own (see above).
  void appendToGroup(const std::string& expenseId, const std::string& groupId);

 private:
  explicit ExpenseStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}

  bool expenseExists(const std::string& id);
  bool groupExists(const std::string& id);
  void insertExpense(const Expense& e);
  void setMembers(const std::string& expenseId, const std::vector<std::string>& groupIds);

  std::unique_ptr<SQLite::Database> db_;
  AccountLookup lookup_;
};

// Id lists as received: each trimmed, empties and later repeats dropped, first order kept.
std::vector<std::string> dedupeIds(const std::vector<std::string>& ids);

// Same date, same description ignoring case and surrounding space, same amount to the paisa.
std::string expenseDuplicateKey(const std::string& date, const std::string& description, double amount);

}  // namespace coffrely::expense
