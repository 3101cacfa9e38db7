/*
 * Stores vault folders, groups and documents in one SQLite file and answers with fully filled
 * records. A document sits in exactly one folder, by a column of its own row, and in any number of
 * groups, by rows of a link table. Changes that touch several rows run in a write transaction and
 * commit as their last step, so a missing folder, group or document stops the whole change.
 * Creating or updating a document ends by reading it back through the same query that serves the
 * listings.
 */
#include "vault/store.h"

#include <ctime>
#include <map>

#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/path_column.h"
#include "db/rows.h"
#include "db/store_file.h"
#include "db/values.h"
#include "db/write_transaction.h"
#include "vault/dirs.h"
#include "vault/sort.h"
#include "vault/validate.h"

namespace coffrely::vault {
namespace fs = std::filesystem;

namespace {

// With foreign keys on, deleting a document takes its group links along, whereas a folder that
// still has documents, or a group that still has links, cannot be deleted. The UNIQUE names are
// what createShelf relies on to detect duplicates.
const db::StoreSpec kVaultSpec{
    .migratePrefix = "migrate vault schema",
    .enableForeignKeys = true,
    .steps = {db::execStep(
        "CREATE TABLE IF NOT EXISTS vault_folder ("
        "id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL UNIQUE, created_at TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS vault_group ("
        "id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL UNIQUE, created_at TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS vault_doc ("
        "id TEXT PRIMARY KEY NOT NULL, folder_id TEXT NOT NULL REFERENCES vault_folder(id), "
        "title TEXT NOT NULL, reference TEXT NOT NULL, added TEXT NOT NULL, created TEXT, expires TEXT, "
        "file_path TEXT);"
        "CREATE TABLE IF NOT EXISTS vault_doc_group ("
        "doc_id TEXT NOT NULL REFERENCES vault_doc(id) ON DELETE CASCADE, "
        "group_id TEXT NOT NULL REFERENCES vault_group(id), PRIMARY KEY (doc_id, group_id));")},
};

// The inner MAX calls run over the folder's documents, the outer one picks the later of the two
// dates. SQLite's two-argument MAX is NULL if either side is, so COALESCE keeps documents without
// an issue date from hiding the added date. With added dates 2025-02-10 and 2025-03-01 and one
// issue date 2025-04-02, the result is 2025-04-02; an empty folder gives NULL.
constexpr const char* kFolderShelves =
    "SELECT f.id, f.name, f.created_at, MAX(MAX(d.added), MAX(COALESCE(d.created, ''))) FROM vault_folder f "
    "LEFT JOIN vault_doc d ON d.folder_id = f.id GROUP BY f.id ORDER BY f.rowid";

// Both joins are LEFT joins, so a group without documents is still listed.
constexpr const char* kGroupShelves =
    "SELECT g.id, g.name, g.created_at, MAX(MAX(d.added), MAX(COALESCE(d.created, ''))) FROM vault_group g "
    "LEFT JOIN vault_doc_group dg ON dg.group_id = g.id LEFT JOIN vault_doc d ON d.id = dg.doc_id "
    "GROUP BY g.id ORDER BY g.rowid";

constexpr const char* kDocColumns =
    "SELECT d.id, d.folder_id, f.name, d.title, d.reference, d.added, d.created, d.expires, d.file_path\n"
    "FROM vault_doc d\nJOIN vault_folder f ON f.id = d.folder_id";

// Today's date as "YYYY-MM-DD", in local time or UTC. Shelves use UTC to match their stored
// stamps; a document's default added date uses the user's own calendar day.
std::string dateOf(bool local) {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  if (local) {
    localtime_r(&now, &parts);
  } else {
    gmtime_r(&now, &parts);
  }
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

// Binds folder, title (trimmed), reference, the three dates and the file path from `first` on.
void bindDocFields(SQLite::Statement& q, int first, const Doc& d) {
  q.bind(first, d.folderId);
  q.bind(first + 1, trimSpace(d.title));
  q.bind(first + 2, d.reference);
  q.bind(first + 3, d.added);
  // These three columns may be NULL, unlike those above; query reads them back with the matching
  // optional-text helper.
  db::bindOptionalText(q, first + 4, d.created);
  db::bindOptionalText(q, first + 5, d.expires);
  db::bindOptionalText(q, first + 6, d.filePath);
}

}  // namespace

db::StoreFile VaultStore::fileIn(const fs::path& dbDir) { return db::StoreFile(dbDir / kVaultDbFile); }

VaultStore VaultStore::open(const db::StoreFile& file) { return VaultStore(db::openStore(file.path(), kVaultSpec)); }

// The table name is pasted into the SQL because a name cannot be a bound parameter, so pass only
// fixed literals, as createFolder and createGroup do.
Shelf VaultStore::createShelf(const char* table, const std::string& rawName) {
  const std::string name = trimSpace(rawName);
  if (name.empty()) throw Error("name is required");
  Shelf shelf{newId(), name, "", ""};
  // No lookup beforehand: the UNIQUE constraint refuses a duplicate, and the failure is reported
  // as "name already in use". As the name is trimmed first, " Bank " collides with "Bank".
  db::wrappingTaken(std::string("insert ") + table, "name already in use", [&] {
    db::execute(*db_, std::string("INSERT INTO ") + table + " (id, name, created_at) VALUES (?, ?, ?)", shelf.id,
                shelf.name, nowStamp());
  });
  // The row holds the full stamp, but callers get just the day, in the form listShelves returns.
  shelf.createdAt = shelf.lastUpdated = dateOf(false);
  return shelf;
}

Shelf VaultStore::createFolder(const std::string& name) { return createShelf("vault_folder", name); }
Shelf VaultStore::createGroup(const std::string& name) { return createShelf("vault_group", name); }

// The statement must yield id, name, creation stamp and latest document date, in that order.
std::vector<Shelf> VaultStore::listShelves(const char* sql) {
  return wrapping("list vault shelves", [&] {
    std::vector<Shelf> out;
    SQLite::Statement q(*db_, sql);
    while (q.executeStep()) {
      // Cuts the stamp to its day: "2025-04-01T08:30:00Z" becomes "2025-04-01".
      Shelf s{q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getString().substr(0, 10), ""};
      const std::string latest = db::readOptionalText(q.getColumn(3));
      // A shelf without documents has no latest date and falls back to its creation day.
      s.lastUpdated = latest.empty() ? s.createdAt : latest;
      out.push_back(std::move(s));
    }
    return out;
  });
}

std::vector<Shelf> VaultStore::listFolders() { return listShelves(kFolderShelves); }
std::vector<Shelf> VaultStore::listGroups() { return listShelves(kGroupShelves); }

// Loads one document, or all of them without an id. Groups come from a second statement, since
// joining them into the first would repeat a document for each of its groups. The result has no
// defined order.
std::vector<Doc> VaultStore::query(const std::optional<std::string>& id) {
  std::vector<Doc> docs;
  wrapping("list vault docs", [&] {
    SQLite::Statement q(*db_, std::string(kDocColumns) + (id ? " WHERE d.id = ?" : ""));
    if (id) q.bind(1, *id);
    while (q.executeStep()) {
      Doc d;
      d.id = q.getColumn(0).getString();
      d.folderId = q.getColumn(1).getString();
      d.folder = q.getColumn(2).getString();
      d.title = q.getColumn(3).getString();
      d.reference = q.getColumn(4).getString();
      d.added = q.getColumn(5).getString();
      d.created = db::readOptionalText(q.getColumn(6));
      d.expires = db::readOptionalText(q.getColumn(7));
      d.filePath = db::readOptionalText(q.getColumn(8));
      docs.push_back(std::move(d));
    }
  });
  // The map points into the vector, so docs must not grow or be reordered until the groups are
  // attached.
  std::map<std::string, Doc*> byId;
  for (auto& d : docs) byId[d.id] = &d;
  wrapping("list vault doc groups", [&] {
    SQLite::Statement q(*db_, std::string("SELECT dg.doc_id, g.id, g.name FROM vault_doc_group dg JOIN vault_group g "
                                          "ON g.id = dg.group_id") +
                                  (id ? " WHERE dg.doc_id = ?" : "") + " ORDER BY g.rowid");
    if (id) q.bind(1, *id);
    while (q.executeStep()) {
      auto it = byId.find(q.getColumn(0).getString());
      // A link may belong to a document the first statement did not return, for instance one added
      // between the two reads.
      if (it == byId.end()) continue;
      // Id and name are appended together, so groupIds and groups stay parallel, in the order the
      // groups were created.
      it->second->groupIds.push_back(q.getColumn(1).getString());
      it->second->groups.push_back(q.getColumn(2).getString());
    }
  });
  return docs;
}

Doc VaultStore::getDoc(const std::string& id) {
  auto docs = query(id);
  if (docs.empty()) throw Error("vault document not found");
  return docs.front();
}

std::vector<Doc> VaultStore::listDocs() {
  auto docs = query(std::nullopt);
  sortDocs(docs);
  return docs;
}

// Only adds links, so an update has to clear the old ones first. It opens no transaction of its
// own: the caller must hold one and must already have written the document's row, which the links
// refer to. Checking each group first gives a clear message instead of a bare constraint failure,
// and OR IGNORE lets a group id appear twice in the list.
void VaultStore::setGroups(const Doc& doc) {
  for (const auto& groupId : doc.groupIds) {
    db::requireRow(*db_, "vault group not found", "SELECT 1 FROM vault_group WHERE id = ?", groupId);
    wrapping("add vault doc to group", [&] {
      db::execute(*db_, "INSERT OR IGNORE INTO vault_doc_group (doc_id, group_id) VALUES (?, ?)", doc.id, groupId);
    });
  }
}

Doc VaultStore::createDoc(Doc d) {
  validateDoc(d);
  // Replaces any id the caller supplied.
  d.id = newId();
  if (d.added.empty()) d.added = dateOf(true);
  {
    db::WriteTransaction tx(*db_);
    db::requireRow(*db_, "vault folder not found", "SELECT 1 FROM vault_folder WHERE id = ?", d.folderId);
    wrapping("insert vault doc", [&] {
      db::execute(*db_,
                  "INSERT INTO vault_doc (id, folder_id, title, reference, added, created, expires, file_path) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  [&](SQLite::Statement& q) {
                    q.bind(1, d.id);
                    bindDocFields(q, 2, d);
                  });
    });
    setGroups(d);
    tx.commit();
  }
  // Read again so that the result has the folder and group names and the title as trimmed for
  // storage.
  return getDoc(d.id);
}

Doc VaultStore::updateDoc(Doc d) {
  if (d.id.empty()) throw Error("vault document id is required");
  validateDoc(d);
  {
    db::WriteTransaction tx(*db_);
    db::requireRow(*db_, "vault folder not found", "SELECT 1 FROM vault_folder WHERE id = ?", d.folderId);
    // An empty added date means "keep the stored one", not "today" as in createDoc. The lookup
    // also reports an unknown document before anything is changed.
    if (d.added.empty()) {
      d.added = db::readOne(
          *db_, {}, "vault document not found", [](SQLite::Statement& q) { return q.getColumn(0).getString(); },
          "SELECT added FROM vault_doc WHERE id = ?", d.id);
    }
    db::changeOne(*db_, "update vault doc", "vault document not found",
                  "UPDATE vault_doc SET folder_id = ?, title = ?, reference = ?, added = ?, created = ?, "
                  "expires = ?, file_path = ? WHERE id = ?",
                  [&](SQLite::Statement& q) {
                    bindDocFields(q, 1, d);
                    // bindDocFields has filled places 1 to 7, so the id for the WHERE clause is
                    // the eighth.
                    q.bind(8, d.id);
                  });
    // groupIds is the complete new set: the old links all go, then the listed ones are added, and
    // an empty list leaves the document in no group.
    db::execute(*db_, "DELETE FROM vault_doc_group WHERE doc_id = ?", d.id);
    setGroups(d);
    tx.commit();
  }
  return getDoc(d.id);
}

// The group links go by cascade. An attached file stays on disk, so a caller who wants to remove
// it must fetch its path first.
void VaultStore::deleteDoc(const std::string& id) {
  db::changeOne(*db_, "delete vault doc", "vault document not found", "DELETE FROM vault_doc WHERE id = ?", id);
}

void VaultStore::moveDocs(const std::vector<std::string>& ids, const std::string& folderId) {
  db::WriteTransaction tx(*db_);
  db::requireRow(*db_, "vault folder not found", "SELECT 1 FROM vault_folder WHERE id = ?", folderId);
  SQLite::Statement q(*db_, "UPDATE vault_doc SET folder_id = ? WHERE id = ?");
  for (const auto& id : ids) {
    int changed = wrapping("move vault doc", [&] {
      // The statement is reused for each id, and SQLite accepts new bindings only after a reset.
      q.reset();
      q.bind(1, folderId);
      q.bind(2, id);
      return q.exec();
    });
    // SQLite counts matched rows, so a document already in the target folder still gives 1; zero
    // means the id is unknown. Throwing here skips the commit, so none of the documents move.
    if (changed == 0) throw Error("vault document not found");
  }
  tx.commit();
}

// A document already in the group is passed over, but one unknown id fails the whole call.
void VaultStore::addDocsToGroup(const std::vector<std::string>& ids, const std::string& groupId) {
  db::WriteTransaction tx(*db_);
  db::requireRow(*db_, "vault group not found", "SELECT 1 FROM vault_group WHERE id = ?", groupId);
  for (const auto& id : ids) {
    db::requireRow(*db_, "vault document not found", "SELECT 1 FROM vault_doc WHERE id = ?", id);
    wrapping("add vault doc to group", [&] {
      db::execute(*db_, "INSERT OR IGNORE INTO vault_doc_group (doc_id, group_id) VALUES (?, ?)", id, groupId);
    });
  }
  tx.commit();
}

// Checks neither documents nor group: a pair that is not linked simply deletes nothing.
void VaultStore::removeDocsFromGroup(const std::vector<std::string>& ids, const std::string& groupId) {
  db::WriteTransaction tx(*db_);
  for (const auto& id : ids) {
    wrapping("remove vault doc from group",
             [&] { db::execute(*db_, "DELETE FROM vault_doc_group WHERE doc_id = ? AND group_id = ?", id, groupId); });
  }
  tx.commit();
}

int VaultStore::rewritePathPrefix(const std::string& from, const std::string& to) {
  return db::rewritePathColumn(*db_, "vault_doc", "file_path", from, to);
}

}  // namespace coffrely::vault
