/*
 * Puts new bytes on disk without taking over a name in use: the data is written and synced under a
 * hidden name in the target folder, then hard-linked to the first candidate name that is free.
 * Both stages rest on the kernel refusing a name that exists, so saves need no lock between them.
 * The hidden name is unlinked on success and on error alike. A process that dies midway leaves one
 * behind, which the sweep at the end recognises by its prefix and age.
 */
#include "paths/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "base/error.h"
#include "base/text.h"
#include "paths/files.h"

namespace coffrely::paths {
namespace fs = std::filesystem;

// The number goes before the last dot, so "a.tar.gz" with counter 3 gives "a.tar (3).gz". A dot at
// position 0 starts a hidden name, not an extension: ".env" with counter 2 gives ".env (2)".
std::string numberedName(const std::string& baseName, int counter) {
  if (counter <= 1) return baseName;
  const auto dot = baseName.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = hasExtension ? baseName.substr(0, dot) : baseName;
  const std::string extension = hasExtension ? baseName.substr(dot) : "";
  return stem + " (" + std::to_string(counter) + ")" + extension;
}

namespace {

// The bytes, whole and synced, under a fresh hidden name in the folder.
fs::path writeTemporary(const fs::path& folder, const Bytes& data, unsigned mode) {
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path temp = folder / (".tmp-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    // O_EXCL makes an existing name, a link included, fail with EEXIST, so a clash only draws
    // another random name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      throw Error(std::string("write file: ") + std::strerror(errno));
    }
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < data.size()) {
      const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0)
        ok = false;
      else
        written += static_cast<std::size_t>(n);
    }
    // The umask can strip bits from the mode given to open(), so fchmod sets it exactly. The sync
    // comes before the caller links the file, so a final name never stands for unsynced data.
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // close() may overwrite errno, and the message below needs the value from the step that
    // failed.
    const int saved = errno;
    ::close(fd);
    if (!ok) {
      ::unlink(temp.c_str());
      throw Error(std::string("write file: ") + std::strerror(saved));
    }
    return temp;
  }
  throw Error("write file: no free temporary name");
}

}  // namespace

fs::path writeNewFile(const fs::path& folder, const std::function<std::string(int)>& candidate, const Bytes& data,
                      unsigned mode, int maxCandidates) {
  // The first name is checked before anything is written, so a name that can never be taken
  // leaves nothing behind.
  checkPlainFileName(candidate(1));
  checkNameLength(candidate(1), "file name");
  const fs::path temp = writeTemporary(folder, data, mode);
  try {
    for (int counter = 1; counter <= maxCandidates; ++counter) {
      const std::string name = candidate(counter);
      checkPlainFileName(name);
      // Numbering lengthens a name, so a later candidate can break the limit though the first one
      // fitted.
      checkNameLength(name, "file name");
      const fs::path file = folder / name;
      // link() makes the name only when nothing holds it, a planted link included.
      if (::link(temp.c_str(), file.c_str()) == 0) {
        ::unlink(temp.c_str());
        return file;
      }
      // Only a taken name is worth another counter; a different error ends the save.
      if (errno != EEXIST) throw Error(std::string("write file: ") + std::strerror(errno));
    }
    throw Error("no free file name for " + quotedText(candidate(1)) + " after " + std::to_string(maxCandidates) +
                " tries");
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

fs::path writeNewFile(const fs::path& folder, const std::string& baseName, const Bytes& data, unsigned mode) {
  return writeNewFile(
      folder, [&](int counter) { return numberedName(baseName, counter); }, data, mode);
}

// The prefix must stay the one writeTemporary uses, or the sweep below misses its files.
bool isSaveTemporary(const fs::path& file) { return file.filename().string().starts_with(".tmp-"); }

int removeLeftoverTemporaries(const fs::path& root, std::chrono::seconds minAge) {
  int removed = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const auto& entry = *it;
    std::error_code statError;
    if (!entry.is_regular_file(statError) || entry.is_symlink(statError) || !isSaveTemporary(entry.path())) continue;
    const auto written = fs::last_write_time(entry.path(), statError);
    // A file that vanished since it was listed sets statError and is passed over. One dated in the
    // future has a negative age and stays for any minAge of zero or more.
    if (statError || now - written < minAge) continue;
    if (fs::remove(entry.path(), statError)) ++removed;
  }
  return removed;
}

}  // namespace coffrely::paths
