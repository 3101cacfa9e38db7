/*
 * Turns a ZIP export held in memory back into a profile folder. A first pass over the archive's
 * directory checks names, links and declared sizes, and only then is the folder made. A second
 * pass unpacks each accepted entry, counts the real bytes, writes the file and runs an integrity
 * check on those that are SQLite databases. The raw bytes of these databases also vote on which
 * profile folder name their stored paths used. A failure while unpacking removes the new folder
 * again.
 */
#include "profile/restore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>

#include "base/error.h"
#include "paths/folders.h"
#include "profile/zip_library.h"

namespace coffrely::profile {
namespace fs = std::filesystem;

namespace {

// The explicit length keeps the closing NUL, which is part of the 16-byte header.
constexpr std::string_view kSqliteHeader("SQLite format 3\0", 16);
constexpr std::size_t kMaxNamePartBytes = 255;

// For entries made on Unix the upper 16 bits of the attributes hold the file mode. For example,
// 0xA1FF0000 shifted right by 16 is 0xA1FF, octal 120777, which is a symbolic link.
bool isLinkEntry(const ZipLibrary& lib, zip_t* zip, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (lib.zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
  if (system != ZIP_OPSYS_UNIX) return false;
  const mode_t mode = static_cast<mode_t>(attributes >> 16);
  return S_ISLNK(mode);
}

// An archive read from memory, closed on every way out.
class ArchiveReader {
 public:
  // The source does not copy or free the buffer (the 0 argument), so the archive bytes must
  // outlive the reader.
  explicit ArchiveReader(const Bytes& data) : lib_(zipLibrary()) {
    zip_error_t error;
    lib_.zip_error_init(&error);
    zip_source_t* source = lib_.zip_source_buffer_create(data.data(), data.size(), 0, &error);
    if (!source) throw Error("the file is not a profile export (not a ZIP archive)");
    zip_ = lib_.zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip_) {
      // A failed open leaves the source with the caller, while a successful one hands it to the
      // archive. The destructor does not run when the constructor throws, so it is freed here.
      lib_.zip_source_free(source);
      throw Error("the file is not a profile export (not a ZIP archive, or a damaged one)");
    }
  }
  ~ArchiveReader() {
    if (zip_) lib_.zip_discard(zip_);
  }
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  const ZipLibrary& lib() const { return lib_; }
  zip_t* zip() const { return zip_; }

 private:
  const ZipLibrary& lib_;
  zip_t* zip_ = nullptr;
};

// The folder name after "profiles/" in the stored attachment paths a store's bytes carry.
void countSourceFolders(std::string_view bytes, std::map<std::string, int>& counts) {
  constexpr std::string_view lead = "profiles/";
  // The search runs over raw database bytes, not rows. In "profiles/Anna/income/a.pdf" the lead is
  // found at 0, the name starts at 9, the next slash is at 13, and "Anna" gets one vote.
  for (std::size_t at = bytes.find(lead); at != std::string_view::npos; at = bytes.find(lead, at + 1)) {
    const std::size_t start = at + lead.size();
    const std::size_t slash = bytes.find('/', start);
    if (slash == std::string_view::npos || slash == start || slash - start > kMaxNamePartBytes) continue;
    const std::string_view name = bytes.substr(start, slash - start);
    // The length of 4 is needed because the set begins with a NUL. A candidate holding one of
    // these bytes ran past the end of a path into unrelated data.
    if (name.find_first_of(std::string_view("\0\\\n\r", 4)) != std::string_view::npos) continue;
    ++counts[std::string(name)];
  }
}

void writeEntryFile(const fs::path& file, const std::string& data) {
  // O_EXCL makes an existing file an error, so an entry cannot overwrite one written before it.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) throw Error(std::string("write restored file: ") + std::strerror(errno));
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // close may change errno, so the cause is saved first.
      const int saved = errno;
      ::close(fd);
      throw Error(std::string("write restored file: ") + std::strerror(saved));
    }
    done += static_cast<std::size_t>(n);
  }
  // Write errors that the system reports late surface here, so the restore fails instead of
  // keeping an incomplete file.
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    throw Error(std::string("write restored file: ") + std::strerror(saved));
  }
  ::close(fd);
}

// A sound database answers the check with the single row "ok". Problem rows are joined into some
// other text, and a failed open or prepare leaves the verdict empty, so all of these end in the
// same error.
void checkStore(const fs::path& file, const std::string& entry) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  std::string verdict;
  if (opened == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK) {
      while (sqlite3_step(q) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(q, 0);
        if (text) verdict += reinterpret_cast<const char*>(text);
      }
    }
    sqlite3_finalize(q);
  }
  sqlite3_close_v2(db);
  if (verdict != "ok") throw Error("the store " + entry + " in the export is damaged");
}

}  // namespace

bool isRestorableEntry(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return false;
  }
  std::vector<std::string_view> parts;
  std::string_view rest(name);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    // Splitting "db//x" gives "db", an empty part and "x"; the empty part is refused below.
    parts.push_back(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  // At least a sub-folder and a file name are needed, so a file at the top level of the archive is
  // refused.
  if (parts.size() < 2) return false;
  for (const auto& part : parts) {
    if (part.empty() || part == "." || part == ".." || part.size() > kMaxNamePartBytes) return false;
  }
  if (std::find(std::begin(paths::kProfileSubdirs), std::end(paths::kProfileSubdirs), parts.front()) ==
      std::end(paths::kProfileSubdirs)) {
    return false;
  }
  // The prefix also covers the companion files SQLite names after a database, such as "-wal" and
  // "-journal".
  if (name == "db/secrets.db" || name.starts_with("db/secrets.db-")) return false;
  return !parts.back().starts_with(".tmp-");
}

UnpackedProfile unpackProfileArchive(const Bytes& archive, const fs::path& folder, const RestoreLimits& limits) {
  ArchiveReader reader(archive);
  const ZipLibrary& lib = reader.lib();
  zip_t* zip = reader.zip();
  const zip_int64_t count = lib.zip_get_num_entries(zip, 0);
  if (count < 0) throw Error("the export is damaged (no list of its files)");
  if (static_cast<std::uint64_t>(count) > limits.maxEntries) throw Error("the export holds too many files");

  // Every check that needs no unpacking comes first: names, links, declared sizes.
  struct Entry {
    zip_uint64_t index;
    std::string name;
    std::uint64_t size;
  };
  std::vector<Entry> entries;
  std::uint64_t declaredTotal = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    lib.zip_stat_init(&st);
    if (lib.zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE)) {
      throw Error("the export is damaged (an entry cannot be read)");
    }
    const std::string name = st.name;
    if (!name.empty() && name.back() == '/') continue;  // a folder entry; folders follow their files
    if (name == "db/secrets.db" || name.find("/.tmp-") != std::string::npos) continue;  // never restored
    if (!isRestorableEntry(name))
      throw Error("the export holds a file outside a profile's folders: " + name.substr(0, 200));
    if (isLinkEntry(lib, zip, static_cast<zip_uint64_t>(i)))
      throw Error("the export holds a link: " + name.substr(0, 200));
    if (st.size > limits.maxEntryBytes)
      throw Error("the export holds a file too large to restore: " + name.substr(0, 200));
    declaredTotal += st.size;
    if (declaredTotal > limits.maxTotalBytes) throw Error("the export is too large to restore");
    entries.push_back({static_cast<zip_uint64_t>(i), name, st.size});
  }
  // Sorting puts equal names side by side, so comparing neighbours finds every duplicate. It also
  // fixes the order in which files are written and listed in the result.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].name == entries[i - 1].name)
      throw Error("the export names one file twice: " + entries[i].name.substr(0, 200));
  }

  std::error_code ec;
  // This must stay ahead of the try block, whose handler deletes the folder: one that was there
  // before must not be removed. symlink_status makes a dangling link count as existing too.
  if (fs::exists(fs::symlink_status(folder, ec))) throw Error("restore: the profile folder already exists");
  paths::makeDirs(folder);
  UnpackedProfile out;
  try {
    std::map<std::string, int> sourceFolders;
    std::uint64_t total = 0;
    for (const auto& entry : entries) {
      zip_file_t* file = lib.zip_fopen_index(zip, entry.index, 0);
      if (!file) throw Error("the export is damaged: " + entry.name);
      std::string data;
      // The first pass has already held this size to maxEntryBytes, so a false declaration cannot
      // reserve more than that.
      data.reserve(static_cast<std::size_t>(entry.size));
      char buffer[1 << 16];
      bool failed = false;
      while (true) {
        const zip_int64_t n = lib.zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
          failed = true;
          break;
        }
        if (n == 0) break;
        // The declared size may lie; what comes out is counted as well.
        if (data.size() + static_cast<std::uint64_t>(n) > entry.size || (total += n) > limits.maxTotalBytes) {
          failed = true;
          break;
        }
        data.append(buffer, static_cast<std::size_t>(n));
      }
      lib.zip_fclose(file);
      // The loop stops on too many bytes; an entry declared as 100 bytes that ends after 90 is
      // caught here. The entry is closed before either case throws.
      if (failed || data.size() != entry.size) throw Error("the export is damaged: " + entry.name);
      const fs::path target = folder / fs::path(entry.name);
      paths::makeDirs(target.parent_path());
      writeEntryFile(target, data);
      // Databases are recognised by content, whatever their file name. A file shorter than the
      // header simply does not match.
      const bool isStore = std::string_view(data).substr(0, kSqliteHeader.size()) == kSqliteHeader;
      if (isStore) {
        checkStore(target, entry.name);
        countSourceFolders(data, sourceFolders);
      }
      out.entries.push_back(entry.name);
    }
    int best = 0;
    // The name with the most votes wins. The map is in name order and the comparison is strict, so
    // with "Anna" and "Ben" at 3 each, "Anna" stays.
    for (const auto& [name, n] : sourceFolders) {
      if (n > best) {
        best = n;
        out.sourceFolder = name;
      }
    }
  } catch (...) {
    // The error_code form keeps a failed clean-up from replacing the exception that is rethrown.
    fs::remove_all(folder, ec);
    throw;
  }
  return out;
}

}  // namespace coffrely::profile
