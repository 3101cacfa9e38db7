#pragma once
// The one bound object. Its fields are written only by startup; every call after that reads
// them, so calls on many threads need no lock here.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/records.h"
#include "base/json.h"
#include "formats/doc_format.h"
#include "profile/export.h"
#include "profile/profile.h"
#include "profile/store.h"
#include "secrets/pdf_password.h"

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
  // (end of transactions)

  // expenses (app/expense.cpp)
  // (end of expenses)

  // rules, hand mappings and the review list (app/mapper.cpp, app/mapper_expense.cpp)
  // (end of rules)

  // income (app/income.cpp)
  // (end of income)

  // investments (app/investment.cpp)
  // (end of investments)

  // taxes (app/taxes.cpp)
  // (end of taxes)

  // vault (app/vault.cpp)
  // (end of vault)

private:
  // The profile's sub-folders for a per-call store, created when missing ("profile not found"
  // for an unknown name, and then nothing is created).
  std::filesystem::path dbDirFor(const std::string& profile);
  std::filesystem::path accountDirFor(const std::string& profile);
  std::filesystem::path incomeDirFor(const std::string& profile);

  // The profile list, or an error naming what start-up could not provide.
  profile::Store& profiles();
  const std::filesystem::path& requireDataDir() const;

  void* ctx_ = nullptr;
  std::filesystem::path dataDir_;
  std::unique_ptr<profile::Store> store_;
};

}  // namespace coffrely
