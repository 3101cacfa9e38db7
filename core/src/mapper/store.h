#pragma once
// mapper.db in a profile's db folder: the ordered rules and the hand mappings.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/store_file.h"
#include "mapper/match.h"
#include "mapper/records.h"

namespace coffrely::mapper {

class MapperStore {
 public:
  static db::StoreFile fileIn(const std::filesystem::path& dbDir);
  static MapperStore open(const db::StoreFile& file);

  std::vector<Rule> listRules();
  Rule getRule(const std::string& id);
  Rule createRule(Rule rule);  // first in the order
  Rule updateRule(Rule rule);  // keeps the rule's place
  void deleteRule(const std::string& id);
  std::vector<Rule> reorderRules(const std::vector<std::string>& ids);

  // An empty or "misc" category removes the item's hand mapping.
  void setHandCategory(const std::string& source, const std::string& itemId, const std::string& category);
  std::vector<HandMapping> listHandMappings(const std::string& source);  // "" for both sources
  void deleteHandMappings(const std::string& source, const std::vector<std::string>& itemIds);
  HandCategories handCategories(const std::string& source);

 private:
  explicit MapperStore(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}
  std::unique_ptr<SQLite::Database> db_;
};

// Validates in place: cleans the tag and group lists, trims, and throws the first failure.
void normalizeRule(Rule& rule);

// Each entry trimmed, empties and exact repeats dropped, first order kept.
std::vector<std::string> cleanList(const std::vector<std::string>& list);

}  // namespace coffrely::mapper
