#pragma once
// Records of vault.db with their JSON mapping.
#include <string>
#include <vector>

#include "base/json.h"

namespace coffrely::vault {

// A folder or a group.
struct Shelf {
  std::string id;
  std::string name;
  std::string createdAt;    // "YYYY-MM-DD" (UTC)
  std::string lastUpdated;  // latest added/created date of its documents, else createdAt
};

struct Doc {
  std::string id;
  std::string folderId;
  std::string folder;  // filled on read
  std::vector<std::string> groupIds;
  std::vector<std::string> groups;  // filled on read, in the order of groupIds
  std::string title;
  std::string reference;
  std::string added;     // "YYYY-MM-DD"
  std::string created;   // issue date or empty
  std::string expires;   // or empty
  std::string filePath;  // relative to the data folder, or empty
};

void to_json(Json& j, const Shelf& s);
void from_json(const Json& j, Shelf& s);
void to_json(Json& j, const Doc& d);
void from_json(const Json& j, Doc& d);

}  // namespace coffrely::vault
