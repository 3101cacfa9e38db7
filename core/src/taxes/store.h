#pragma once
// taxes.db in the profile's database folder: financial years, deductions, tax documents and how
// each income stream counts for tax.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "taxes/records.h"

namespace coffrely::taxes {

inline constexpr const char* kTaxesDbFile = "taxes.db";

class TaxStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& dbDir);
  // Opens (creating and migrating) the file.
  static TaxStore open(const db::StoreFile& file);

  std::vector<TaxYear> listYears();  // newest first
  TaxYear saveYear(const TaxYear& year);
  // Removes the year with its deductions and documents in one transaction; returns the removed
  // documents' file paths.
  std::vector<std::string> deleteYear(int yearStart);

  std::vector<Deduction> listDeductions(int yearStart);
  Deduction saveDeduction(Deduction deduction);
  void deleteDeduction(const std::string& id);

  std::vector<Document> listDocuments(int yearStart);  // oldest first
  Document getDocument(const std::string& id);
  Document createDocument(Document document);
  void deleteDocument(const std::string& id);

  std::map<std::string, std::string> streamKinds();  // stream id -> kind
  void setStreamKind(const std::string& streamId, const std::string& kind);

  // Points every document path under the folder `from` (an attachment path) at the same place
  // under `to`, in one transaction; used when that folder moved. Returns the rows changed.
  int rewritePathPrefix(const std::string& from, const std::string& to);

 private:
  explicit TaxStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
  std::unique_ptr<SQLite::Database> db_;
};

}  // namespace coffrely::taxes
