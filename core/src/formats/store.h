#pragma once
// formats.db in the data folder: the document layouts users taught, shared by every profile.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/doc_format.h"

namespace coffrely::formats {

inline constexpr std::size_t kMaxSpecBytes = 262144;

class FormatStore {
public:
  static FormatStore open(const std::filesystem::path& dataDir);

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
