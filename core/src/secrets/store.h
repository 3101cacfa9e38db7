#pragma once
// A profile's saved PDF passwords (secrets.db in its db folder), opened for one call. Only the
// sealed form is stored; the plain password leaves through use() alone.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "secrets/pdf_password.h"
#include "secrets/sealer.h"

namespace coffrely::secrets {

class Store {
 public:
  // Opens (creating when missing) and migrates the file; the sealer must outlive the store.
  static db::StoreFile fileIn(const std::filesystem::path& dbDir);
  static std::unique_ptr<Store> open(const db::StoreFile& file, Sealer& sealer);

  // Most recently used first, then never-used ones, each group newest saving first.
  std::vector<PdfPassword> list();
  PdfPassword save(const std::string& label, const std::string& password);
  // The plain password, stamping the record as used.
  std::string use(const std::string& id);
  void remove(const std::string& id);

 private:
  Store(std::unique_ptr<SQLite::Database> db, Sealer& sealer);

  std::unique_ptr<SQLite::Database> db_;
  Sealer& sealer_;
};

}  // namespace coffrely::secrets
