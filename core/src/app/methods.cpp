#include "app/methods.h"

#include <algorithm>
#include <new>

#include "base/text.h"

namespace coffrely {

const std::vector<BoundMethod>& boundMethods() {
  static const std::vector<BoundMethod> table = [] {
    std::vector<BoundMethod> t = {
        bindMethod("CreateProfile", &App::CreateProfile, {"profile"}),
        bindMethod("DeleteProfile", &App::DeleteProfile, {"profile"}),
        bindMethod("ExportProfileData", &App::ExportProfileData, {"profile"}),
        bindMethod("Greet", &App::Greet, {"name"}),
        bindMethod("ListProfiles", &App::ListProfiles),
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
        // (end of transactions)

        // expenses
        // (end of expenses)

        // rules
        // (end of rules)

        // income
        // (end of income)

        // investments
        // (end of investments)

        // taxes
        // (end of taxes)

        // vault
        // (end of vault)
    };
    std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return t;
  }();
  return table;
}

std::string callMethod(App& app, std::string_view name, std::string_view argsJson) {
  const auto& table = boundMethods();
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [](const BoundMethod& m, std::string_view n) { return m.name < n; });
  if (it == table.end() || it->name != name) throw Error("unknown method " + quotedText(name));
  try {
    return it->call(app, argsJson);
  } catch (const Error&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw Error(std::string(name) + ": out of memory");
  } catch (const std::exception& e) {
    throw Error(e.what());
  } catch (...) {
    throw Error(std::string(name) + ": unexpected failure");
  }
}

}  // namespace coffrely
