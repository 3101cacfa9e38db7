#pragma once
// formats.db in the data folder: the document layouts users taught, shared by every profile.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "formats/doc_format.h"

namespace coffrely::formats {

inline constexpr std::size_t kMaxSpecBytes = 262144;

class FormatStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& dataDir);
  // Makes the file's folder when missing, then opens (creating and migrating) the file.
  static FormatStore open(const db::StoreFile& file);

  std::vector<DocFormat> list();
  DocFormat save(DocFormat format);
  void remove(const std::string& id);

 private:
  explicit FormatStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
  std::unique_ptr<SQLite::Database> db_;
};

// Trims name and target in place, then checks them and the definition.
void validateFormat(DocFormat& format);

}  // namespace coffrely::formats
