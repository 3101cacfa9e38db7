#pragma once
// The one bound object. Its fields are written only by startup; every call after that reads
// them, so calls on many threads need no lock here.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "account/records.h"
#include "account/transaction_record.h"
#include "account/transaction_store.h"
#include "base/json.h"
#include "dashboard/loader.h"
#include "paths/rename_journal.h"
#include "dashboard/records.h"
#include "expense/records.h"
#include "expense/store.h"
#include "formats/doc_format.h"
#include "mapper/records.h"
#include "income/records.h"
#include "investment/records.h"
#include "profile/export.h"
#include "profile/profile.h"
#include "profile/store.h"
#include "secrets/pdf_password.h"
#include "taxes/records.h"
#include "vault/records.h"

namespace coffrely {

class App {
 public:
  App();
  ~App();

  // shellContext is the desktop shell's handle for its runtime calls (opaque here).
  // dataDirOverride replaces the usual data folder choice (--data-dir).
  void startup(void* shellContext, const std::optional<std::filesystem::path>& dataDirOverride = std::nullopt);
  void shutdown();

  void* shellContext() const { return ctx_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // ---- bound methods ----
  std::string Greet(std::string name);

  std::vector<profile::Profile> ListProfiles();
  profile::Profile CreateProfile(profile::Profile profile);
  profile::Profile UpdateProfile(profile::Profile profile);
  profile::Profile RenameProfile(std::string current, std::string newName);
  void DeleteProfile(std::string name);
  profile::ProfileExport ExportProfileData(std::string name);

  // accounts and cards (app/account.cpp)
  std::vector<account::BankAccount> ListBankAccounts(std::string profile);
  account::BankAccount CreateBankAccount(std::string profile, account::BankAccount account);
  account::BankAccount UpdateBankAccount(std::string profile, account::BankAccount account);
  void DeleteBankAccount(std::string profile, std::string id);
  std::vector<account::CreditCard> ListCreditCards(std::string profile);
  account::CreditCard CreateCreditCard(std::string profile, account::CreditCard card);
  account::CreditCard UpdateCreditCard(std::string profile, account::CreditCard card);
  void DeleteCreditCard(std::string profile, std::string id);

  // statements (app/statement.cpp)
  std::vector<account::Statement> ListAccountStatements(std::string profile, std::string entity);
  account::Statement CreateAccountStatement(std::string profile, std::string entity, account::Statement statement);
  account::Statement UpdateAccountStatement(std::string profile, std::string entity, account::Statement statement);
  void DeleteAccountStatement(std::string profile, std::string entity, std::string id);
  account::Statement DeleteAccountStatementAttachment(std::string profile, std::string entity, std::string id);
  std::string SaveAccountStatementAttachment(std::string profile, std::string entity, std::string startLabel,
                                             std::string endLabel, std::string fileName, Bytes data);
  Bytes ReadAccountStatementAttachment(std::string path);

  // saved PDF passwords (app/pdfpassword.cpp)
  std::vector<secrets::PdfPassword> ListPdfPasswords(std::string profile);
  secrets::PdfPassword SavePdfPassword(std::string profile, std::string label, std::string password);
  std::string UsePdfPassword(std::string profile, std::string id);
  void DeletePdfPassword(std::string profile, std::string id);

  // document formats, shared by every profile (app/formats.cpp)
  std::vector<formats::DocFormat> ListDocFormats();
  formats::DocFormat SaveDocFormat(formats::DocFormat format);
  void DeleteDocFormat(std::string id);

  // transactions (app/transaction.cpp)
  std::vector<account::Transaction> ListAccountTransactions(std::string profile, std::string entity);
  account::Transaction CreateAccountTransaction(std::string profile, std::string entity,
                                                account::Transaction transaction);
  account::Transaction UpdateAccountTransaction(std::string profile, std::string entity,
                                                account::Transaction transaction);
  void DeleteAccountTransaction(std::string profile, std::string entity, std::string id);
  account::TransactionBulkResult BulkCreateAccountTransactions(std::string profile, std::string entity,
                                                               std::vector<account::Transaction> transactions);
  // (end of transactions)

  // expenses (app/expense.cpp)
  std::vector<expense::Expense> ListExpenses(std::string profile, std::string from, std::string to);
  expense::Expense CreateExpense(std::string profile, expense::Expense expense);
  expense::Expense UpdateExpense(std::string profile, expense::Expense expense);
  void DeleteExpense(std::string profile, std::string id);
  expense::BulkResult BulkCreateExpenses(std::string profile, std::vector<expense::Expense> expenses);
  void AddExpensesToGroup(std::string profile, std::vector<std::string> ids, std::string groupId);
  void RemoveExpensesFromGroup(std::string profile, std::vector<std::string> ids, std::string groupId);
  std::vector<expense::Group> ListExpenseGroups(std::string profile);
  expense::Group CreateExpenseGroup(std::string profile, std::string name);
  std::vector<expense::CategoryActivity> ListCategoryActivity(std::string profile);
  std::map<std::string, double> GetCategoryBudgets(std::string profile);
  void SetCategoryBudget(std::string profile, std::string category, double monthlyAmount);

 private:
  expense::ExpenseStore openExpenseStore(const std::string& profile);
  // With the account lookup built from the profile's bank accounts and cards first.
  expense::ExpenseStore openCheckedExpenseStore(const std::string& profile);

 public:
  // (end of expenses)

  // rules, hand mappings and the review list (app/mapper.cpp, app/mapper_expense.cpp)
  std::vector<mapper::Rule> ListMapRules(std::string profile);
  mapper::Rule CreateMapRule(std::string profile, mapper::Rule rule);
  mapper::Rule UpdateMapRule(std::string profile, mapper::Rule rule);
  void DeleteMapRule(std::string profile, std::string id);
  std::vector<mapper::Rule> ReorderMapRules(std::string profile, std::vector<std::string> ids);
  std::vector<mapper::HandMapping> ListHandMappings(std::string profile, std::string source);
  void SetHandCategory(std::string profile, std::string source, std::string itemId, std::string category);
  mapper::ApplyResult ApplyRulesToAccountTransactions(std::string profile);
  mapper::ApplyResult ApplyRulesToExpenses(std::string profile);
  expense::Expense CreateExpenseWithRules(std::string profile, expense::Expense expense);
  mapper::Review ListMapperReview(std::string profile, std::string source, std::string from, std::string to);

 private:
  std::vector<mapper::Rule> enabledMapRules(const std::string& profile);
  // The rules' rewriting of imported rows; empty when the profile has no enabled rule.
  account::TransactionTransform transactionImportTransform(const std::string& profile);
  expense::ExpenseTransform expenseImportTransform(const std::string& profile);
  // Debit transactions of every account and card, then expenses, with their review fields.
  std::vector<mapper::ReviewItem> collectReviewItems(const std::string& profile, const std::string& source,
                                                     const std::string& from, const std::string& to);

 public:
  // (end of rules)

  // income (app/income.cpp)
  std::vector<income::Stream> ListIncomeStreams(std::string profile);
  income::Stream CreateIncomeStream(income::Stream stream);
  income::Stream UpdateIncomeStream(income::Stream stream);
  void DeleteIncomeStream(std::string profile, std::string id);
  std::vector<income::Entry> ListIncomeEntries(std::string profile, std::string streamId, std::string monthYear);
  income::Entry CreateIncomeEntry(std::string profile, income::Entry entry);
  income::Entry UpdateIncomeEntry(std::string profile, income::Entry entry);
  void DeleteIncomeEntry(std::string profile, std::string id);
  std::string SaveIncomeAttachment(std::string profile, std::string streamName, std::string folderName,
                                   std::string fileName, Bytes data);
  Bytes ReadIncomeAttachment(std::string path);
  income::Entry DeleteIncomeAttachment(std::string profile, std::string entryId, std::string path);
  // (end of income)

  // investments (app/investment.cpp)
  std::vector<investment::Investment> ListInvestments(std::string profile);
  investment::Investment CreateInvestment(std::string profile, investment::Investment investment);
  investment::Investment UpdateInvestment(std::string profile, investment::Investment investment);
  void DeleteInvestment(std::string profile, std::string id);
  investment::UpdateResult RecordInvestmentUpdate(std::string profile, investment::Update update);
  investment::ImportResult ImportInvestments(std::string profile, investment::ImportBatch batch);
  investment::Investment SaveInvestmentAttachment(std::string profile, std::string id, std::string fileName,
                                                  Bytes data);
  Bytes ReadInvestmentAttachment(std::string path);
  investment::Investment DeleteInvestmentAttachment(std::string profile, std::string id);
  // (end of investments)

  // taxes (app/taxes.cpp)
  std::vector<taxes::TaxYear> ListTaxYears(std::string profile);
  taxes::TaxYear SaveTaxYear(std::string profile, taxes::TaxYear year);
  void DeleteTaxYear(std::string profile, int yearStart);
  std::vector<taxes::Deduction> ListTaxDeductions(std::string profile, int yearStart);
  taxes::Deduction SaveTaxDeduction(std::string profile, taxes::Deduction deduction);
  void DeleteTaxDeduction(std::string profile, std::string id);
  std::vector<taxes::Document> ListTaxDocuments(std::string profile, int yearStart);
  taxes::Document SaveTaxDocument(std::string profile, int yearStart, std::string kind, std::string fileName,
                                  Bytes data);
  Bytes ReadTaxDocument(std::string profile, std::string id);
  void DeleteTaxDocument(std::string profile, std::string id);
  void SetTaxStreamKind(std::string profile, std::string streamId, std::string kind);
  taxes::AutoFill GetTaxAutoFill(std::string profile, int yearStart);
  // Not bound: the auto-fill from the profile's stores, which the dashboard reads too. Creates
  // no file; a store that does not exist yet counts as empty.
  taxes::AutoFill loadTaxAutoFill(const std::string& profile, int yearStart);
  // (end of taxes)

  // vault (app/vault.cpp)
  std::vector<vault::Doc> ListVaultDocs(std::string profile);
  vault::Doc CreateVaultDoc(std::string profile, vault::Doc doc);
  vault::Doc UpdateVaultDoc(std::string profile, vault::Doc doc);
  void DeleteVaultDoc(std::string profile, std::string id);
  std::vector<vault::Shelf> ListVaultFolders(std::string profile);
  vault::Shelf CreateVaultFolder(std::string profile, std::string name);
  std::vector<vault::Shelf> ListVaultGroups(std::string profile);
  vault::Shelf CreateVaultGroup(std::string profile, std::string name);
  void MoveVaultDocs(std::string profile, std::vector<std::string> ids, std::string folderId);
  void AddVaultDocsToGroup(std::string profile, std::vector<std::string> ids, std::string groupId);
  void RemoveVaultDocsFromGroup(std::string profile, std::vector<std::string> ids, std::string groupId);
  std::string SaveVaultAttachment(std::string profile, std::string folderName, std::string fileName, Bytes data);
  Bytes ReadVaultAttachment(std::string path);
  vault::Doc DeleteVaultAttachment(std::string profile, std::string id, std::string path);
  // (end of vault)

  // dashboard and search (app/dashboard.cpp)
  dashboard::Summary GetDashboardSummary(std::string profile);
  std::vector<dashboard::SearchHit> Search(std::string profile, std::string query);
  // Not bound: the read-only snapshot both build on. Fails only without the profile list or
  // when the profile's folders cannot be resolved; creates nothing.
  dashboard::DashboardInputs loadDashboardData(const std::string& profile, const dashboard::LoadRequest& request);
  // (end of dashboard)

 private:
  // The profile's sub-folders for a per-call store, created when missing ("profile not found"
  // for an unknown name, and then nothing is created).
  std::filesystem::path dbDirFor(const std::string& profile);
  std::filesystem::path accountDirFor(const std::string& profile);
  std::filesystem::path incomeDirFor(const std::string& profile);

  // Renames a crash left half done, finished or undone at start-up (app/renames.cpp and the
  // domain files): the folder and the stored paths are made to agree with the row's name.
  void finishPendingRenames();
  void finishProfileRename(const paths::PendingRename& pending);
  void finishEntityRename(const paths::PendingRename& pending);
  void finishStreamRename(const paths::PendingRename& pending);

  // Attachment paths held to one profile (app/attachments.cpp): the file a stored path names,
  // refused ("invalid attachment path") outside the profile's folder or on a store file.
  std::filesystem::path profileAttachment(const std::string& profile, std::string_view path);
  // Refuses such a path before a row keeps it; an empty path is no file and passes.
  void checkStoredAttachment(const std::string& profile, const std::string& path);
  // For the readers given only a path: the path must lie in the folder of a listed profile.
  std::filesystem::path readableAttachment(std::string_view path);

  // The profile list, or an error naming what start-up could not provide.
  profile::Store& profiles();
  const std::filesystem::path& requireDataDir() const;

  void* ctx_ = nullptr;
  std::filesystem::path dataDir_;
  std::unique_ptr<profile::Store> store_;
};

}  // namespace coffrely
