/*
 * Maps method names to App members in one table and runs calls made by name with JSON arguments.
 * The table is built on first use, sorted, checked for duplicates and then never changed, which is
 * what lets lookup use a binary search and hand out pointers into it. Both public call functions
 * go through one dispatcher, which finds the entry, invokes it and turns whatever the method
 * throws into an Error. They differ only in who owns the argument text while the method runs.
 */
#include "app/methods.h"

#include <algorithm>
#include <new>

#include "base/text.h"

namespace coffrely {
namespace {

// Entries are moved in: an initializer list would copy each one, names and handler included,
// on every start of the program.
template <class... Bound>
std::vector<BoundMethod> tableOf(Bound&&... bound) {
  // The fold below appends the entries from left to right. Temporaries made by bindMethod arrive
  // as rvalues and are moved; a named BoundMethod passed in would be copied.
  std::vector<BoundMethod> table;
  // The number of entries is known at compile time, so one allocation is enough and no entry is
  // moved again by the vector growing.
  table.reserve(sizeof...(bound));
  (table.push_back(std::forward<Bound>(bound)), ...);
  return table;
}

}  // namespace

// The reference stays valid until the program's statics are destroyed, and so do the pointers
// findMethod returns.
const std::vector<BoundMethod>& boundMethods() {
  // A local static is initialised once even when several threads arrive together. If the lambda
  // throws, the table counts as not built and the next call tries again.
  static const std::vector<BoundMethod> table = [] {
    // Each entry pairs the name callers use with a member of App and the names of its arguments,
    // in parameter order: SetHandCategory takes profile, source, itemId and category. The list is
    // left out for a method without arguments, such as ListDocFormats. The string is independent
    // of the C++ name, so renaming a member does not change what callers send. Entries may be
    // added in any position, since the table is sorted afterwards, but the last one takes no
    // trailing comma because this is a function call.
    std::vector<BoundMethod> t = tableOf(
        bindMethod("CreateProfile", &App::CreateProfile, {"profile"}),
        bindMethod("DeleteProfile", &App::DeleteProfile, {"profile"}),
        bindMethod("ExportProfileData", &App::ExportProfileData, {"profile"}),
        bindMethod("Greet", &App::Greet, {"name"}), bindMethod("ListProfiles", &App::ListProfiles),
        bindMethod("RenameProfile", &App::RenameProfile, {"current", "new"}),
        bindMethod("UpdateProfile", &App::UpdateProfile, {"profile"}),

        // accounts and cards
        bindMethod("ListBankAccounts", &App::ListBankAccounts, {"profile"}),
        bindMethod("CreateBankAccount", &App::CreateBankAccount, {"profile", "account"}),
        bindMethod("UpdateBankAccount", &App::UpdateBankAccount, {"profile", "account"}),
        bindMethod("DeleteBankAccount", &App::DeleteBankAccount, {"profile", "id"}),
        bindMethod("ListCreditCards", &App::ListCreditCards, {"profile"}),
        bindMethod("CreateCreditCard", &App::CreateCreditCard, {"profile", "card"}),
        bindMethod("UpdateCreditCard", &App::UpdateCreditCard, {"profile", "card"}),
        bindMethod("DeleteCreditCard", &App::DeleteCreditCard, {"profile", "id"}),

        // statements
        bindMethod("ListAccountStatements", &App::ListAccountStatements, {"profile", "entity"}),
        bindMethod("CreateAccountStatement", &App::CreateAccountStatement, {"profile", "entity", "statement"}),
        bindMethod("UpdateAccountStatement", &App::UpdateAccountStatement, {"profile", "entity", "statement"}),
        bindMethod("DeleteAccountStatement", &App::DeleteAccountStatement, {"profile", "entity", "id"}),
        bindMethod("DeleteAccountStatementAttachment", &App::DeleteAccountStatementAttachment,
                   {"profile", "entity", "id"}),
        bindMethod("SaveAccountStatementAttachment", &App::SaveAccountStatementAttachment,
                   {"profile", "entity", "startLabel", "endLabel", "fileName", "data"}),
        bindMethod("ReadAccountStatementAttachment", &App::ReadAccountStatementAttachment, {"path"}),

        // saved PDF passwords
        bindMethod("ListPdfPasswords", &App::ListPdfPasswords, {"profile"}),
        bindMethod("SavePdfPassword", &App::SavePdfPassword, {"profile", "label", "password"}),
        bindMethod("UsePdfPassword", &App::UsePdfPassword, {"profile", "id"}),
        bindMethod("DeletePdfPassword", &App::DeletePdfPassword, {"profile", "id"}),

        // document formats
        bindMethod("ListDocFormats", &App::ListDocFormats),
        bindMethod("SaveDocFormat", &App::SaveDocFormat, {"format"}),
        bindMethod("DeleteDocFormat", &App::DeleteDocFormat, {"id"}),

        // transactions
        bindMethod("ListAccountTransactions", &App::ListAccountTransactions, {"profile", "entity"}),
        bindMethod("CreateAccountTransaction", &App::CreateAccountTransaction, {"profile", "entity", "transaction"}),
        bindMethod("UpdateAccountTransaction", &App::UpdateAccountTransaction, {"profile", "entity", "transaction"}),
        bindMethod("DeleteAccountTransaction", &App::DeleteAccountTransaction, {"profile", "entity", "id"}),
        bindMethod("BulkCreateAccountTransactions", &App::BulkCreateAccountTransactions,
                   {"profile", "entity", "transactions"}),
        // (end of transactions)

        // expenses
        bindMethod("ListExpenses", &App::ListExpenses, {"profile", "from", "to"}),
        bindMethod("CreateExpense", &App::CreateExpense, {"profile", "expense"}),
        bindMethod("UpdateExpense", &App::UpdateExpense, {"profile", "expense"}),
        bindMethod("DeleteExpense", &App::DeleteExpense, {"profile", "id"}),
        bindMethod("BulkCreateExpenses", &App::BulkCreateExpenses, {"profile", "expenses"}),
        bindMethod("AddExpensesToGroup", &App::AddExpensesToGroup, {"profile", "ids", "groupId"}),
        bindMethod("RemoveExpensesFromGroup", &App::RemoveExpensesFromGroup, {"profile", "ids", "groupId"}),
        bindMethod("ListExpenseGroups", &App::ListExpenseGroups, {"profile"}),
        bindMethod("CreateExpenseGroup", &App::CreateExpenseGroup, {"profile", "name"}),
        bindMethod("ListCategoryActivity", &App::ListCategoryActivity, {"profile"}),
        bindMethod("GetCategoryBudgets", &App::GetCategoryBudgets, {"profile"}),
        bindMethod("SetCategoryBudget", &App::SetCategoryBudget, {"profile", "category", "monthlyAmount"}),
        // (end of expenses)

        // rules
        bindMethod("ListMapRules", &App::ListMapRules, {"profile"}),
        bindMethod("CreateMapRule", &App::CreateMapRule, {"profile", "rule"}),
        bindMethod("UpdateMapRule", &App::UpdateMapRule, {"profile", "rule"}),
        bindMethod("DeleteMapRule", &App::DeleteMapRule, {"profile", "id"}),
        bindMethod("ReorderMapRules", &App::ReorderMapRules, {"profile", "ids"}),
        bindMethod("ListHandMappings", &App::ListHandMappings, {"profile", "source"}),
        bindMethod("SetHandCategory", &App::SetHandCategory, {"profile", "source", "itemId", "category"}),
        bindMethod("ApplyRulesToAccountTransactions", &App::ApplyRulesToAccountTransactions, {"profile"}),
        bindMethod("ApplyRulesToExpenses", &App::ApplyRulesToExpenses, {"profile"}),
        bindMethod("CreateExpenseWithRules", &App::CreateExpenseWithRules, {"profile", "expense"}),
        bindMethod("ListMapperReview", &App::ListMapperReview, {"profile", "source", "from", "to"}),
        // (end of rules)

        // income
        bindMethod("ListIncomeStreams", &App::ListIncomeStreams, {"profile"}),
        bindMethod("CreateIncomeStream", &App::CreateIncomeStream, {"stream"}),
        bindMethod("UpdateIncomeStream", &App::UpdateIncomeStream, {"stream"}),
        bindMethod("DeleteIncomeStream", &App::DeleteIncomeStream, {"profile", "id"}),
        bindMethod("ListIncomeEntries", &App::ListIncomeEntries, {"profile", "streamId", "monthYear"}),
        bindMethod("CreateIncomeEntry", &App::CreateIncomeEntry, {"profile", "entry"}),
        bindMethod("UpdateIncomeEntry", &App::UpdateIncomeEntry, {"profile", "entry"}),
        bindMethod("DeleteIncomeEntry", &App::DeleteIncomeEntry, {"profile", "id"}),
        bindMethod("SaveIncomeAttachment", &App::SaveIncomeAttachment,
                   {"profile", "streamName", "folderName", "fileName", "data"}),
        bindMethod("ReadIncomeAttachment", &App::ReadIncomeAttachment, {"path"}),
        bindMethod("DeleteIncomeAttachment", &App::DeleteIncomeAttachment, {"profile", "entryId", "path"}),
        // (end of income)

        // investments
        bindMethod("ListInvestments", &App::ListInvestments, {"profile"}),
        bindMethod("CreateInvestment", &App::CreateInvestment, {"profile", "investment"}),
        bindMethod("UpdateInvestment", &App::UpdateInvestment, {"profile", "investment"}),
        bindMethod("DeleteInvestment", &App::DeleteInvestment, {"profile", "id"}),
        bindMethod("RecordInvestmentUpdate", &App::RecordInvestmentUpdate, {"profile", "update"}),
        bindMethod("ImportInvestments", &App::ImportInvestments, {"profile", "batch"}),
        bindMethod("SaveInvestmentAttachment", &App::SaveInvestmentAttachment, {"profile", "id", "fileName", "data"}),
        bindMethod("ReadInvestmentAttachment", &App::ReadInvestmentAttachment, {"path"}),
        bindMethod("DeleteInvestmentAttachment", &App::DeleteInvestmentAttachment, {"profile", "id"}),
        // (end of investments)

        // taxes
        bindMethod("ListTaxYears", &App::ListTaxYears, {"profile"}),
        bindMethod("SaveTaxYear", &App::SaveTaxYear, {"profile", "year"}),
        bindMethod("DeleteTaxYear", &App::DeleteTaxYear, {"profile", "yearStart"}),
        bindMethod("ListTaxDeductions", &App::ListTaxDeductions, {"profile", "yearStart"}),
        bindMethod("SaveTaxDeduction", &App::SaveTaxDeduction, {"profile", "deduction"}),
        bindMethod("DeleteTaxDeduction", &App::DeleteTaxDeduction, {"profile", "id"}),
        bindMethod("ListTaxDocuments", &App::ListTaxDocuments, {"profile", "yearStart"}),
        bindMethod("SaveTaxDocument", &App::SaveTaxDocument, {"profile", "yearStart", "kind", "fileName", "data"}),
        bindMethod("ReadTaxDocument", &App::ReadTaxDocument, {"profile", "id"}),
        bindMethod("DeleteTaxDocument", &App::DeleteTaxDocument, {"profile", "id"}),
        bindMethod("SetTaxStreamKind", &App::SetTaxStreamKind, {"profile", "streamId", "kind"}),
        bindMethod("GetTaxAutoFill", &App::GetTaxAutoFill, {"profile", "yearStart"}),
        // (end of taxes)

        // vault
        bindMethod("ListVaultDocs", &App::ListVaultDocs, {"profile"}),
        bindMethod("CreateVaultDoc", &App::CreateVaultDoc, {"profile", "doc"}),
        bindMethod("UpdateVaultDoc", &App::UpdateVaultDoc, {"profile", "doc"}),
        bindMethod("DeleteVaultDoc", &App::DeleteVaultDoc, {"profile", "id"}),
        bindMethod("ListVaultFolders", &App::ListVaultFolders, {"profile"}),
        bindMethod("CreateVaultFolder", &App::CreateVaultFolder, {"profile", "name"}),
        bindMethod("ListVaultGroups", &App::ListVaultGroups, {"profile"}),
        bindMethod("CreateVaultGroup", &App::CreateVaultGroup, {"profile", "name"}),
        bindMethod("MoveVaultDocs", &App::MoveVaultDocs, {"profile", "ids", "folderId"}),
        bindMethod("AddVaultDocsToGroup", &App::AddVaultDocsToGroup, {"profile", "ids", "groupId"}),
        bindMethod("RemoveVaultDocsFromGroup", &App::RemoveVaultDocsFromGroup, {"profile", "ids", "groupId"}),
        bindMethod("SaveVaultAttachment", &App::SaveVaultAttachment, {"profile", "folderName", "fileName", "data"}),
        bindMethod("ReadVaultAttachment", &App::ReadVaultAttachment, {"path"}),
        bindMethod("DeleteVaultAttachment", &App::DeleteVaultAttachment, {"profile", "id", "path"}),
        // (end of vault)

        // dashboard and search
        bindMethod("GetDashboardSummary", &App::GetDashboardSummary, {"profile"}),
        bindMethod("Search", &App::Search, {"profile", "query"})
        // (end of dashboard)
    );
    // Sorting and checking happen inside the initialiser, so no caller can see the table unsorted
    // or with a duplicate in it.
    return sortedMethodTable(std::move(t));
  }();
  return table;
}

// Takes the table by value, so boundMethods can move its own in and get it back without copying
// entries. An empty table or one with a single entry passes through unchanged.
std::vector<BoundMethod> sortedMethodTable(std::vector<BoundMethod> table) {
  // This order must agree with the comparison in findMethod, or its binary search would miss
  // entries. It is case-sensitive: ListExpenseGroups comes before ListExpenses, because after the
  // shared "ListExpense" the capital "G" (71) is below the small "s" (115). The sort is not
  // stable, which does not matter, as equal names are refused next.
  std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  // Sorting has put equal names side by side, so comparing neighbours once finds a duplicate.
  // Greet, Search, Greet becomes Greet, Greet, Search, and the search stops at the first Greet.
  const auto twice =
      std::adjacent_find(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.name == b.name; });
  // Only the first duplicated name in sorted order is reported; a second one shows up once the
  // first is gone.
  if (twice != table.end()) throw Error("method " + quotedText(twice->name) + " is bound twice");
  return table;
}

// The match is exact, including case, and a missing name is an ordinary result here; dispatch is
// what turns it into an error.
const BoundMethod* findMethod(std::string_view name) {
  const auto& table = boundMethods();
  // Finds the first entry whose name is not less than the one asked for, which is the wanted entry
  // only if the names are equal.
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [](const BoundMethod& m, std::string_view n) { return m.name < n; });
  // The end test must come first, since a name after the last entry, such as "Zebra", leaves
  // nothing to dereference. "List" shows why the second test is needed: it lands on
  // ListAccountStatements, which is not equal, so the result is nullptr.
  return it == table.end() || it->name != name ? nullptr : &*it;
}

namespace {

// `owned` is null when the caller keeps the argument text. Otherwise it points to the very string
// `argsJson` views, so that the bound call can release it early; after that the view must not be
// read.
std::string dispatch(App& app, std::string_view name, std::string_view argsJson, std::string* owned) {
  const BoundMethod* method = findMethod(name);
  // An unknown name fails before the arguments are looked at or any method runs.
  if (!method) throw Error("unknown method " + quotedText(name));
  try {
    return method->call(app, argsJson, owned);
  } catch (const Error&) {
    // This handler stands first so that an Error reaches the caller just as it was thrown, and no
    // later handler replaces it with a new one.
    throw;
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so it has to be caught before that handler. Its own
    // text is up to the library, so the message is built from the method name instead, as in
    // "SaveTaxDocument: out of memory".
    throw Error(std::string(name) + ": out of memory");
  } catch (const std::exception& e) {
    // Other standard exceptions keep their message but lose their type, so a caller has only Error
    // to handle.
    throw Error(e.what());
  } catch (...) {
    // Something thrown that is not a standard exception has no message to read, so the method name
    // is the only detail that can be given.
    throw Error(std::string(name) + ": unexpected failure");
  }
}

}  // namespace

// The text is only viewed, so the caller must keep it alive and unchanged until the call returns.
// The null pointer says that there is nothing to release early.
std::string callMethod(App& app, std::string_view name, std::string_view argsJson) {
  return dispatch(app, name, argsJson, nullptr);
}

std::string callMethodTakingArgs(App& app, std::string_view name, std::string&& argsJson) {
  // Moving into a local makes this call the owner of the text without copying it, and it is freed
  // on return at the latest, even when the method throws. The caller's string is left in a
  // moved-from state.
  std::string owned = std::move(argsJson);
  // The view and the pointer refer to the same string on purpose: the arguments are decoded
  // through the one and released through the other.
  return dispatch(app, name, owned, &owned);
}

}  // namespace coffrely
