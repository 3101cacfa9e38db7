/*
 * Keeps named passwords in an SQLite table whose secret column holds what the sealer returned.
 * Saving seals first and then inserts; using one reads the sealed bytes, opens them, stamps the
 * row and hands back the plain text. Listing and removing do not touch the sealer, so they work
 * even when the key cannot be reached. The store owns its database connection but only borrows the
 * sealer.
 */
#include "secrets/store.h"

#include <sodium.h>

#include "base/error.h"
#include "base/ids.h"
#include "base/text.h"
#include "db/rows.h"
#include "db/store_file.h"

namespace coffrely::secrets {

namespace {

const db::StoreSpec& storeSpec() {
  // The index on lower(label) makes "Bank" and "bank" the same name, while the label itself keeps
  // the case it was typed in.
  static const db::StoreSpec spec{
      .migratePrefix = "migrate secrets db",
      .steps = {db::execStep("CREATE TABLE IF NOT EXISTS pdf_password ("
                             "id TEXT PRIMARY KEY NOT NULL, "
                             "label TEXT NOT NULL, "
                             "secret BLOB NOT NULL, "
                             "created_at TEXT NOT NULL, "
                             "last_used_at TEXT NOT NULL DEFAULT ''); "
                             "CREATE UNIQUE INDEX IF NOT EXISTS pdf_password_label ON pdf_password (lower(label))")},
  };
  return spec;
}

// Stamps carry a variable number of fractional digits, so as plain text "…:05Z" sorts after
// "…:05.5Z" ('Z' > '.'). Comparing the whole seconds, then the fraction padded to nine digits,
// puts them in time order; the empty stamp of a never-used password still sorts lowest.
std::string newestFirst(const std::string& column) {
  // A 22-character stamp ending in ":05.5Z" has '.' at position 20, yields 22 - 21 = 1 digit and
  // pads it to 500000000; one ending in ":05Z" becomes 000000000 and is listed after it. The
  // column name is pasted into the SQL, so it must be a fixed name, as in list().
  return "substr(" + column + ", 1, 19) DESC, substr(CASE WHEN substr(" + column + ", 20, 1) = '.' THEN substr(" +
         column + ", 21, length(" + column + ") - 21) ELSE '' END || '000000000', 1, 9) DESC";
}

// Copies of the plain password made here are wiped once they are no longer needed.
struct WipedBytes {
  Bytes bytes;
  ~WipedBytes() { sodium_memzero(bytes.data(), bytes.size()); }
};

}  // namespace

Store::Store(std::unique_ptr<SQLite::Database> db, Sealer& sealer) : db_(std::move(db)), sealer_(sealer) {}

db::StoreFile Store::fileIn(const std::filesystem::path& dbDir) { return db::StoreFile(dbDir / "secrets.db"); }

std::unique_ptr<Store> Store::open(const db::StoreFile& file, Sealer& sealer) {
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<Store>(new Store(db::openStore(file.path(), storeSpec()), sealer));
}

std::vector<PdfPassword> Store::list() {
  return db::readRows(
      *db_,
      [](SQLite::Statement& query) {
        return PdfPassword{
            .id = query.getColumn(0).getString(),
            .label = query.getColumn(1).getString(),
            .createdAt = query.getColumn(2).getString(),
            .lastUsedAt = query.getColumn(3).getString(),
        };
      },
      "SELECT id, label, created_at, last_used_at FROM pdf_password ORDER BY " + newestFirst("last_used_at") + ", " +
          newestFirst("created_at"));
}

PdfPassword Store::save(const std::string& label, const std::string& password) {
  PdfPassword record;
  record.label = trimSpace(label);
  if (record.label.empty()) throw Error("a name for the password is required");
  // Spaces are part of a password, so it is not trimmed.
  if (password.empty()) throw Error("the password is empty");
  const Bytes sealed = wrapping("encrypt", [&] { return sealer_.sealText(password); });

  record.id = newId();
  record.createdAt = nowStampNano();
  try {
    SQLite::Statement insert(*db_, "INSERT INTO pdf_password (id, label, secret, created_at) VALUES (?, ?, ?, ?)");
    insert.bind(1, record.id);
    insert.bind(2, record.label);
    insert.bind(3, sealed.data(), static_cast<int>(sealed.size()));
    insert.bind(4, record.createdAt);
    insert.exec();
  } catch (const std::exception& e) {
    // The unique index decides, not a query beforehand, so two saves of one name at the same time
    // cannot both succeed.
    if (db::isDuplicateKey(e)) throw Error("a saved password with that name already exists");
    throw;
  }
  return record;
}

std::string Store::use(const std::string& id) {
  SQLite::Statement query(*db_, "SELECT secret FROM pdf_password WHERE id = ?");
  query.bind(1, id);
  if (!query.executeStep()) throw Error("saved password not found");
  const SQLite::Column secret = query.getColumn(0);
  const auto* data = static_cast<const std::uint8_t*>(secret.getBlob());
  // The blob pointer is valid only while the statement stays on its row, so the bytes are copied
  // before the reset. Resetting now also ends the read before the sealer, which may wait on the
  // keyring, and before the update.
  const Bytes sealed(data, data + secret.getBytes());
  query.reset();

  WipedBytes plain{wrapping("decrypt", [&] { return sealer_.open(sealed); })};
  // Reached only after the value has opened, so a failed attempt leaves the old stamp in place.
  db::execute(*db_, "UPDATE pdf_password SET last_used_at = ? WHERE id = ?", nowStampNano(), id);
  return std::string(plain.bytes.begin(), plain.bytes.end());
}

// Only the row goes; the key stays, since the other saved passwords are sealed under it.
void Store::remove(const std::string& id) {
  db::changeOne(*db_, {}, "saved password not found", "DELETE FROM pdf_password WHERE id = ?", id);
}

}  // namespace coffrely::secrets
