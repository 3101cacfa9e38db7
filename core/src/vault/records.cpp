/*
 * Gives the vault's two record types their JSON form, each through a single key table used for
 * both writing and reading, so the two directions cannot drift apart.
 */
#include "vault/records.h"

#include "base/record_fields.h"

namespace coffrely::vault {

constexpr auto kShelfKeys =
    std::tuple{jsonKey("id", &Shelf::id), jsonKey("name", &Shelf::name), jsonKey("createdAt", &Shelf::createdAt),
               jsonKey("lastUpdated", &Shelf::lastUpdated)};
void to_json(Json& j, const Shelf& s) { writeRecord(j, s, kShelfKeys); }
void from_json(const Json& j, Shelf& s) { readRecord(j, s, kShelfKeys); }

// The folder and group names are read from incoming JSON too, but the store saves only folderId
// and groupIds and fills the names in again on each read. Changing a name here therefore renames
// nothing.
constexpr auto kDocKeys = std::tuple{jsonKey("id", &Doc::id),
                                     jsonKey("folderId", &Doc::folderId),
                                     jsonKey("folder", &Doc::folder),
                                     jsonKey("groupIds", &Doc::groupIds),
                                     jsonKey("groups", &Doc::groups),
                                     jsonKey("title", &Doc::title),
                                     jsonKey("reference", &Doc::reference),
                                     jsonKey("added", &Doc::added),
                                     jsonKey("created", &Doc::created),
                                     jsonKey("expires", &Doc::expires),
                                     jsonKey("filePath", &Doc::filePath)};
void to_json(Json& j, const Doc& d) { writeRecord(j, d, kDocKeys); }
void from_json(const Json& j, Doc& d) { readRecord(j, d, kDocKeys); }

}  // namespace coffrely::vault
