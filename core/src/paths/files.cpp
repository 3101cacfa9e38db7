/*
 * Reads, writes, moves and removes files and folders, and checks names and paths before they are
 * used on disk. Failures are thrown as Error, except in removeFileIfPresent, which returns the
 * reason, and in the yes-or-no tests. The path tests work together: isInside compares two paths
 * purely as written, and isBelowFolder first resolves the links of the folder, though not those of
 * the file.
 */
#include "paths/files.h"
#include "base/file_path.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "base/error.h"
#include "base/text.h"

namespace coffrely::paths {
namespace fs = std::filesystem;

#ifndef _WIN32  // the Windows forms are in files_windows.cpp
namespace {

[[noreturn]] void failErrno(const std::string& step, const fs::path& file) {
  throw Error(step + " " + utf8Of(file) + ": " + std::strerror(errno));
}

}  // namespace

void writeFileAtomically(const fs::path& file, const Bytes& data, unsigned mode) {
  std::random_device seed;
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // Not derived from the final name: a name near the length limit would leave no room.
    temp = file.parent_path() / (".tmp-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    // O_EXCL makes sure the temporary file is a new one; a name already taken leads to another
    // try, up to 100 in all.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0 && errno != EEXIST) failErrno("open", temp);
  }
  if (fd < 0) failErrno("open", temp);
  auto discard = [&] {
    ::close(fd);
    ::unlink(temp.c_str());
  };
  std::size_t written = 0;
  while (written < data.size()) {
    // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round starts at byte
    // 4 with 6 left. EINTR means a signal came first, so the same piece is tried again.
    ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Closing and unlinking can change errno, so the cause is put aside and restored before
      // failErrno turns it into text.
      int saved = errno;
      discard();
      errno = saved;
      failErrno("write", file);
    }
    written += static_cast<std::size_t>(n);
  }
  // The umask may have narrowed the mode given to open, so fchmod sets it exactly. The fsync must
  // come before the rename, or a crash could leave the final name on a file whose data never
  // reached the disk.
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    int saved = errno;
    discard();
    errno = saved;
    failErrno("write", file);
  }
  ::close(fd);
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    failErrno("rename", file);
  }
}

Bytes readFileBytes(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) failErrno("open", file);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw Error("read " + utf8Of(file) + ": not a regular file");
  }
  // The size is taken once, so bytes appended after the fstat are not read. If the file turns out
  // shorter, the resize below drops the unused tail.
  Bytes data(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  data.resize(done);
  return data;
}

bool isLink(const fs::path& path) {
  std::error_code ec;
  // symlink_status looks at the entry itself instead of following it. A path that does not exist
  // gives false.
  return fs::symlink_status(path, ec).type() == fs::file_type::symlink;
}

fs::path foldedForCompare(const fs::path& path) { return path; }
#endif

std::string removeFileIfPresent(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  return ec && ec != std::errc::no_such_file_or_directory ? ec.message() : std::string();
}

void checkPlainFileName(std::string_view name) {
  // The length 3 is given because the set ends in a NUL, which would otherwise end the literal and
  // drop out of the search.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    throw Error("invalid file name " + std::string(name.empty() ? "(empty)" : "\"" + std::string(name) + "\""));
  }
#ifdef _WIN32
  checkWindowsName(name, "file name");
#endif
}

#ifdef _WIN32
void checkWindowsName(std::string_view name, std::string_view what) {
  // The device names stand for a device in every folder, with any extension ("nul.txt"), and
  // a name ending in a dot or a space is stored without it: either would write elsewhere.
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  // With the extension and trailing spaces gone, upper-casing lets one spelling match: "con .txt"
  // becomes "CON" and is refused. "com1.log" becomes "COM1" and is caught below, while "com10" has
  // five characters and passes.
  for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  bool device =
      stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$";
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' && stem[3] <= '9') {
    device = true;
  }
  if (device) throw Error(std::string(what) + " " + quotedText(name) + " is reserved by Windows");
  if (!name.empty() && (name.back() == '.' || name.back() == ' ') && name != "." && name != "..") {
    throw Error(std::string(what) + " " + quotedText(name) + " cannot end with a dot or a space on Windows");
  }
}
#endif

void checkNameLength(std::string_view name, std::string_view what) {
  // Bytes are counted, not letters: 128 letters of two bytes each make 256 and are refused.
  if (name.size() > kMaxNameBytes) {
    throw Error(std::string(what) + " is too long (at most " + std::to_string(kMaxNameBytes) + " bytes)");
  }
}

void moveFolder(const fs::path& from, const fs::path& to) {
  if (from == to) return;
  std::error_code ec;
  // When both paths lead to the same folder, as with a change of letter case on a disk that
  // ignores it, the target exists but is not in the way.
  if (fs::exists(to, ec) && !fs::equivalent(from, to, ec)) {
    throw Error("rename " + utf8Of(from) + " " + utf8Of(to) + ": " +
                std::make_error_code(std::errc::file_exists).message());
  }
#ifdef _WIN32
  // Windows keeps the old spelling when a rename changes only letter case; through a passing
  // name in the same folder the new spelling sticks.
  if (fs::equivalent(from, to, ec)) {
    const fs::path passing = to.parent_path() / (".renaming-" + std::to_string(std::random_device{}()));
    fs::rename(from, passing, ec);
    if (!ec) {
      fs::rename(passing, to, ec);
      if (ec) {
        // A second error code keeps the attempt to restore the old name from overwriting the
        // failure that is reported.
        std::error_code back;
        fs::rename(passing, from, back);
      }
    }
    if (ec) throw Error("rename " + utf8Of(from) + " " + utf8Of(to) + ": " + ec.message());
    return;
  }
#endif
  fs::rename(from, to, ec);
  if (ec) throw Error("rename " + utf8Of(from) + " " + utf8Of(to) + ": " + ec.message());
}

bool isInside(const fs::path& folder, const fs::path& path) {
  // "/a/b/" would end in an empty part that matches nothing, so its parent "/a/b" is used. The
  // root has no relative path and stays as it is.
  const fs::path base = folder.has_filename() || !folder.has_relative_path() ? folder : folder.parent_path();
  auto b = base.begin();
  auto p = path.begin();
  // Every part of the folder must match. For "/a/b" and "/a/b/c" the part "c" is left over, which
  // gives true; for two equal paths nothing is left, which gives false. A ".." counts as an
  // ordinary part, so paths should be resolved beforehand.
  for (; b != base.end(); ++b, ++p) {
    if (p == path.end() || *b != *p) return false;
  }
  return p != path.end();
}

bool isBelowFolder(const fs::path& folder, const fs::path& file) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(folder, ec);
  // A folder that cannot be resolved counts as not containing the file, so the answer errs towards
  // refusing.
  return !ec && isInside(base, file);
}

}  // namespace coffrely::paths
