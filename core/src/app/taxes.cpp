// Bound methods of tax years, deductions, tax documents and their files, and the auto-fill.
#include <system_error>

#include "app/app.h"
#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "income/store.h"
#include "investment/store.h"
#include "paths/attachment.h"
#include "paths/files.h"
#include "paths/folders.h"
#include "dashboard/tax_autofill.h"
#include "taxes/dirs.h"
#include "taxes/store.h"
#include "taxes/validate.h"

namespace coffrely {
namespace fs = std::filesystem;

namespace {

// The tax documents folder sits beside the database folder in the profile's folder.
fs::path taxesDirOf(const fs::path& dbDir) { return dbDir.parent_path() / "taxes"; }

// Both ways a removal can fail, a refused path that throws and a failure text handed back, end in
// one log line. The row is already deleted when this runs, so the caller's delete still counts as
// done.
void removeTaxFile(const fs::path& dataDir, const fs::path& profileFolder, const std::string& storedPath) {
  std::string failure;
  try {
    failure = paths::removeFileIfPresent(paths::resolveProfileAttachment(dataDir, profileFolder, storedPath));
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) logLine("delete tax document " + quotedText(storedPath) + ": " + failure);
}

// With the error code overload, a path that cannot be examined reads as absent instead of
// throwing. Links are followed, and a folder of that name counts as existing too.
bool fileExists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

}  // namespace

std::vector<taxes::TaxYear> App::ListTaxYears(std::string profile) {
  // The store is a temporary that lives until the end of this statement, so the list is read
  // before it closes.
  return taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDirFor(profile))).listYears();
}

taxes::TaxYear App::SaveTaxYear(std::string profile, taxes::TaxYear year) {
  return taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDirFor(profile))).saveYear(year);
}

void App::DeleteTaxYear(std::string profile, int yearStart) {
  const fs::path dbDir = dbDirFor(profile);
  const fs::path folder = taxes::yearDir(taxesDirOf(dbDir), yearStart);
  // The folder is checked before the row goes, so a refused folder leaves the year as it was.
  paths::checkNoLinks(dataDir_, taxesDirOf(dbDir));
  // The row goes before the folder: if this throws, the year's files are still in place.
  taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDir)).deleteYear(yearStart);
  std::error_code ec;
  // A year that never had a folder is no error here. A folder that cannot be removed is only
  // logged, since the row is already gone.
  fs::remove_all(folder, ec);
  if (ec) logLine("remove tax year directory: " + ec.message());
}

std::vector<taxes::Deduction> App::ListTaxDeductions(std::string profile, int yearStart) {
  return taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDirFor(profile))).listDeductions(yearStart);
}

taxes::Deduction App::SaveTaxDeduction(std::string profile, taxes::Deduction deduction) {
  return taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDirFor(profile))).saveDeduction(std::move(deduction));
}

void App::DeleteTaxDeduction(std::string profile, std::string id) {
  taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDirFor(profile))).deleteDeduction(id);
}

std::vector<taxes::Document> App::ListTaxDocuments(std::string profile, int yearStart) {
  return taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDirFor(profile))).listDocuments(yearStart);
}

// The file is written first and its row second, so a row never names a file that was not written.
// The store is opened before either, so one that cannot open fails the call with no file made.
taxes::Document App::SaveTaxDocument(std::string profile, int yearStart, std::string kind, std::string fileName,
                                     Bytes data) {
  const fs::path dbDir = dbDirFor(profile);
  auto store = taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDir));
  // An impossible year would otherwise leave an empty year folder behind before the row refuses it.
  taxes::validateYear(yearStart);
  const fs::path taxesDir = taxesDirOf(dbDir);
  // The check comes before ensureYearDir, so a refused path has no folder created through it.
  paths::checkNoLinks(dataDir_, taxes::yearDir(taxesDir, yearStart));
  taxes::ensureYearDir(taxesDir, yearStart);
  const fs::path file = wrapping("save tax document", [&] {
    fs::path free = taxes::freeDocumentFile(taxes::yearDir(taxesDir, yearStart), kind, fileName);
    // The write goes to the free path chosen just above, and the same path is returned so that the
    // row and the clean-up below refer to this file.
    paths::writeFileAtomically(free, data, 0644);
    return free;
  });
  try {
    taxes::Document doc;
    doc.yearStart = yearStart;
    doc.kind = kind;
    // The document keeps the name as it was sent, while filePath follows the file written, whose
    // name may differ.
    doc.name = fileName;
    doc.filePath = paths::attachmentPathOf(dataDir_, file);
    return store.createDocument(doc);
  } catch (...) {
    std::error_code ec;
    // The error code keeps a failed clean-up from replacing the store's own exception, which is
    // what the caller should see.
    fs::remove(file, ec);
    throw;
  }
}

Bytes App::ReadTaxDocument(std::string profile, std::string id) {
  const taxes::Document doc = taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDirFor(profile))).getDocument(id);
  // The caller gives only an id; the path comes from the row and is resolved for this profile
  // before anything is read.
  return paths::readFileBytes(profileAttachment(profile, doc.filePath));
}

void App::DeleteTaxDocument(std::string profile, std::string id) {
  const fs::path dbDir = dbDirFor(profile);
  auto store = taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDir));
  // Read before the delete, because the row is the only source of the file's path.
  const taxes::Document doc = store.getDocument(id);
  store.deleteDocument(id);
  // The parent of the database folder is the profile's folder: P/db gives P.
  removeTaxFile(dataDir_, dbDir.parent_path(), doc.filePath);
}

void App::SetTaxStreamKind(std::string profile, std::string streamId, std::string kind) {
  taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDirFor(profile))).setStreamKind(streamId, kind);
}

taxes::AutoFill App::GetTaxAutoFill(std::string profile, int yearStart) { return loadTaxAutoFill(profile, yearStart); }

// Reads whichever of the three stores exist and closes each before computing; a store that does
// not exist yet contributes nothing and is not created.
taxes::AutoFill App::loadTaxAutoFill(const std::string& profile, int yearStart) {
  if (!store_) throw Error("profile store is not open");
  const fs::path dbDir = store_->dbDir(profile);
  const fs::path incomeDir = store_->incomeDocsDir(profile);

  std::vector<income::Stream> streams;
  std::vector<income::Entry> entries;
  // The file and store variables end with this block, which closes the income store before the
  // next one is opened.
  if (const fs::path file = incomeDir / income::kStoreFileName; fileExists(file)) {
    auto store = income::IncomeStore::open(db::StoreFile(file));
    wrapping("read income", [&] {
      streams = store.listStreams();
      entries = store.listEntries("", "");
    });
  }
  std::vector<investment::Investment> holdings;
  if (const fs::path file = dbDir / investment::kStoreFileName; fileExists(file)) {
    auto store = investment::InvestmentStore::open(db::StoreFile(file));
    holdings = wrapping("read investments", [&] { return store.list(); });
  }
  std::map<std::string, std::string> kinds;
  if (fileExists(dbDir / taxes::kTaxesDbFile)) {
    auto store = taxes::TaxStore::open(taxes::TaxStore::fileIn(dbDir));
    kinds = wrapping("read income stream kinds", [&] { return store.streamKinds(); });
  }
  // Works on copies alone. With only an income store on disk, holdings and kinds arrive here
  // empty.
  return taxes::BuildAutoFill(yearStart, streams, entries, kinds, holdings);
}

}  // namespace coffrely
