#include "profile/export.h"
#include "base/file_path.h"

#include <sqlite3.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/error.h"
#include "base/runtime_library.h"
#include "paths/files.h"
#include "paths/folders.h"

namespace coffrely::profile {
namespace fs = std::filesystem;

namespace {

struct ExportFile {
  std::string entry;  // path inside the archive, forward slashes
  fs::path file;
};

// Every regular file under root, in lexical order of names, never following symbolic links.
void collect(const fs::path& root, const fs::path& dir, std::vector<ExportFile>& out) {
  std::vector<fs::directory_entry> entries;
  for (const auto& entry : fs::directory_iterator(dir)) entries.push_back(entry);
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& entry : entries) {
    if (entry.is_symlink() || paths::isLink(entry.path())) continue;
    if (entry.is_directory()) {
      collect(root, entry.path(), out);
    } else if (entry.is_regular_file()) {
      std::string relative = genericUtf8Of(entry.path().lexically_relative(root));
      std::replace(relative.begin(), relative.end(), '\\', '/');
      out.push_back({relative, entry.path()});
    }
  }
}

bool hasSqliteHeader(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  return in.gcount() == 16 && std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16);
}

// Companion files of a database whose snapshot already holds every committed change.
bool isJournalOf(const std::string& entry, const std::vector<std::string>& databases) {
  for (const auto& db : databases) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      if (entry == db + suffix) return true;
    }
  }
  return false;
}

Bytes readWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("open " + utf8Of(file) + ": cannot read");
  Bytes data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw Error("read " + utf8Of(file) + ": read failed");
  return data;
}

// A consistent copy of a live database, through the backup API into memory.
Bytes snapshotDatabase(const fs::path& file) {
  sqlite3* source = nullptr;
  sqlite3* copy = nullptr;
  auto closeBoth = [&] {
    sqlite3_close_v2(source);
    sqlite3_close_v2(copy);
  };
  auto fail = [&](sqlite3* db, const std::string& step) {
    std::string message = step + " " + utf8Of(file) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    closeBoth();
    throw Error(message);
  };
  if (sqlite3_open_v2(utf8Of(file).c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) fail(source, "open");
  sqlite3_busy_timeout(source, 5000);
  if (sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail(copy, "open copy of");
  sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
  if (!backup) fail(copy, "back up");
  int rc;
  do {
    rc = sqlite3_backup_step(backup, -1);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
  } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) fail(copy, "back up");
  sqlite3_int64 size = 0;
  unsigned char* image = sqlite3_serialize(copy, "main", &size, 0);
  if (!image) fail(copy, "serialize");
  Bytes data(image, image + size);
  sqlite3_free(image);
  closeBoth();
  return data;
}

// libzip pulls in OpenSSL's libcrypto, bzip2 and zlib; linked into the program they would be
// loaded and relocated at every start, though only an export writes an archive. So the library
// is opened on the first export and these are the only entry points taken from it. The
// prototypes come from zip.h, so a mismatch fails to compile.
// The formatter indents a list of macro calls deeper on every run, so it leaves this one be.
// clang-format off
#define COFFRELY_ZIP_ENTRY_POINTS(X) \
  X(zip_error_init) X(zip_error_strerror) X(zip_source_buffer_create) X(zip_source_keep) \
  X(zip_open_from_source) X(zip_source_free) X(zip_discard) X(zip_source_buffer) X(zip_strerror) \
  X(zip_file_add) X(zip_set_file_compression) X(zip_file_set_dostime) X(zip_close) X(zip_source_open) \
  X(zip_source_error) X(zip_source_seek) X(zip_source_tell) X(zip_source_read) X(zip_source_close)
// clang-format on

struct ZipLibrary {
#define COFFRELY_DECLARE_ENTRY(name) decltype(&::name) name = nullptr;
  COFFRELY_ZIP_ENTRY_POINTS(COFFRELY_DECLARE_ENTRY)
#undef COFFRELY_DECLARE_ENTRY
};

#ifdef _WIN32
// On Windows libzip is linked in (it is built here without any of those libraries).
const ZipLibrary& zipLibrary() {
  static const ZipLibrary linked = [] {
    ZipLibrary entries;
#define COFFRELY_LINK_ENTRY(name) entries.name = &::name;
    COFFRELY_ZIP_ENTRY_POINTS(COFFRELY_LINK_ENTRY)
#undef COFFRELY_LINK_ENTRY
    return entries;
  }();
  return linked;
}
#else
constexpr const char* kZipLibraryFile = "libzip.so.4";

// Opened once for the rest of the run; throws Error when it is missing or lacks an entry point.
const ZipLibrary& zipLibrary() {
  static const LoadedEntries<ZipLibrary> loaded =
      loadEntries<ZipLibrary>(kZipLibraryFile, [](RuntimeLibrary& library, ZipLibrary& entries) {
#define COFFRELY_TAKE_ENTRY(name) library.take(entries.name, #name);
        COFFRELY_ZIP_ENTRY_POINTS(COFFRELY_TAKE_ENTRY)
#undef COFFRELY_TAKE_ENTRY
      });
  if (!loaded.failure.empty()) throw Error(loaded.failure);
  return loaded.entries;
}
#endif

class ZipWriter {
 public:
  ZipWriter() : lib_(zipLibrary()) {
    zip_error_t error;
    lib_.zip_error_init(&error);
    source_ = lib_.zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!source_) throw Error(lib_.zip_error_strerror(&error));
    lib_.zip_source_keep(source_);
    archive_ = lib_.zip_open_from_source(source_, ZIP_TRUNCATE, &error);
    if (!archive_) {
      lib_.zip_source_free(source_);
      throw Error(lib_.zip_error_strerror(&error));
    }
  }
  ~ZipWriter() {
    if (archive_) lib_.zip_discard(archive_);
    if (source_) lib_.zip_source_free(source_);
  }

  void add(const std::string& name, Bytes data) {
    keep_.push_back(std::make_unique<Bytes>(std::move(data)));
    const Bytes& kept = *keep_.back();
    zip_source_t* entry = lib_.zip_source_buffer(archive_, kept.data(), kept.size(), 0);
    if (!entry) throw Error(lib_.zip_strerror(archive_));
    zip_int64_t index = lib_.zip_file_add(archive_, name.c_str(), entry, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      lib_.zip_source_free(entry);
      throw Error(lib_.zip_strerror(archive_));
    }
    // No modification time: a DOS date and time of zero, as an archive written without one.
    if (lib_.zip_set_file_compression(archive_, index, ZIP_CM_DEFLATE, 0) < 0 ||
        lib_.zip_file_set_dostime(archive_, index, 0, 0, 0) < 0) {
      throw Error(lib_.zip_strerror(archive_));
    }
  }

  Bytes finish() {
    // libzip writes nothing at all for an archive without entries; an empty archive is just
    // the end-of-central-directory record.
    if (keep_.empty()) {
      Bytes empty(22, 0);
      const std::uint8_t signature[] = {'P', 'K', 5, 6};
      std::copy(std::begin(signature), std::end(signature), empty.begin());
      return empty;
    }
    if (lib_.zip_close(archive_) < 0) throw Error(lib_.zip_strerror(archive_));
    archive_ = nullptr;
    if (lib_.zip_source_open(source_) < 0) throw Error(lib_.zip_error_strerror(lib_.zip_source_error(source_)));
    lib_.zip_source_seek(source_, 0, SEEK_END);
    zip_int64_t size = lib_.zip_source_tell(source_);
    lib_.zip_source_seek(source_, 0, SEEK_SET);
    Bytes out(static_cast<std::size_t>(std::max<zip_int64_t>(size, 0)));
    if (size > 0 && lib_.zip_source_read(source_, out.data(), size) != size) {
      lib_.zip_source_close(source_);
      throw Error("read archive: short read");
    }
    lib_.zip_source_close(source_);
    return out;
  }

 private:
  const ZipLibrary& lib_;
  zip_source_t* source_ = nullptr;
  zip_t* archive_ = nullptr;
  std::vector<std::unique_ptr<Bytes>> keep_;
};

}  // namespace

ProfileExport exportProfileFolder(const fs::path& profileDir, const std::string& profileName) {
  ProfileExport result;
  result.filename = paths::sanitizeDirName(profileName, paths::kProfileFallback) + "-export.zip";
  result.data = wrapping("zip profile directory", [&] {
    std::vector<ExportFile> files;
    std::error_code ec;
    if (fs::exists(profileDir, ec)) collect(profileDir, profileDir, files);

    std::vector<std::string> databases;
    for (const auto& f : files) {
      if (hasSqliteHeader(f.file)) databases.push_back(f.entry);
    }
    ZipWriter zip;
    for (const auto& f : files) {
      if (f.entry.starts_with("db/secrets.db")) continue;  // sealed passwords never leave the machine
      if (isJournalOf(f.entry, databases)) continue;
      bool isDatabase = std::find(databases.begin(), databases.end(), f.entry) != databases.end();
      zip.add(f.entry, isDatabase ? snapshotDatabase(f.file) : readWholeFile(f.file));
    }
    return zip.finish();
  });
  return result;
}

}  // namespace coffrely::profile
