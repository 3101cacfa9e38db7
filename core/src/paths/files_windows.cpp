// The file operations of files.cpp that need the system itself, on Windows.
#include "paths/files.h"

#include <windows.h>

#include <cwctype>
#include <random>

#include "base/error.h"
#include "base/file_path.h"
#include "base/windows_text.h"

namespace coffrely::paths {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void failLast(const std::string& step, const fs::path& file) {
  // Read before the message is built, because other system calls made on the way could replace the
  // code.
  const DWORD code = GetLastError();
  throw Error(step + " " + utf8Of(file) + ": " + windowsErrorText(code));
}

// Owns one Windows handle and closes it when the scope ends, including when an Error is thrown. It
// cannot be copied, since two owners would close the same handle twice.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  void close() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    // Marks the handle as gone, so that the destructor or a second close does nothing.
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

}  // namespace

// The mode is ignored here. The order matters: write everything, flush, close, then rename, with
// the temporary file deleted if any step after its creation fails.
void writeFileAtomically(const fs::path& file, const Bytes& data, unsigned) {
  std::random_device seed;
  fs::path temp;
  HANDLE created = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
    temp = file.parent_path() / (".tmp-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    // The share mode 0 keeps others from opening the file while it is being written. It also means
    // the handle has to be closed before the file can be deleted or renamed.
    created = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) failLast("open", temp);
  }
  if (created == INVALID_HANDLE_VALUE) failLast("open", temp);
  Handle out(created);
  std::size_t written = 0;
  while (written < data.size()) {
    // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB: 2.5 GiB takes
    // rounds of 1, 1 and 0.5.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - written, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(out.get(), data.data() + written, chunk, &n, nullptr) || n == 0) {
      // Saved first, because closing and deleting may set a new error code.
      const DWORD code = GetLastError();
      out.close();
      DeleteFileW(temp.c_str());
      throw Error("write " + utf8Of(file) + ": " + windowsErrorText(code));
    }
    written += n;
  }
  if (!FlushFileBuffers(out.get())) {
    const DWORD code = GetLastError();
    out.close();
    DeleteFileW(temp.c_str());
    throw Error("write " + utf8Of(file) + ": " + windowsErrorText(code));
  }
  out.close();
  // The first flag lets the move replace an existing file; the second makes the call wait until
  // the move has reached the disk.
  if (!MoveFileExW(temp.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    DeleteFileW(temp.c_str());
    throw Error("rename " + utf8Of(file) + ": " + windowsErrorText(code));
  }
}

Bytes readFileBytes(const fs::path& file) {
  // Sharing everything lets the read succeed while another program has the file open, even for
  // writing or deleting.
  Handle in(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!in.valid()) {
    // A folder cannot be opened this way at all; say what it is rather than "access denied".
    std::error_code ec;
    if (fs::is_directory(file, ec)) throw Error("read " + utf8Of(file) + ": not a regular file");
    failLast("open", file);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(in.get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw Error("read " + utf8Of(file) + ": not a regular file");
  }
  // The size comes in two 32-bit halves: a high part of 1 and a low part of 5 give 4294967301
  // bytes.
  const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  Bytes data(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < data.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 30));
    DWORD n = 0;
    if (!ReadFile(in.get(), data.data() + done, chunk, &n, nullptr) || n == 0) break;
    done += n;
  }
  data.resize(done);
  return data;
}

bool isLink(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // The failure value has all bits set, so without the first test a missing path would look like a
  // link.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Lower-cases a copy in place without changing its length. Both sides of a comparison must go
// through it.
fs::path foldedForCompare(const fs::path& path) {
  std::wstring text = path.native();
  // Windows folds names with its own upper-case table; lower-casing both sides the same way
  // agrees with it for every letter a name here is made of.
  CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return fs::path(text);
}

}  // namespace coffrely::paths
