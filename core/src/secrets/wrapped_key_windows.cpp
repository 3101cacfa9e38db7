/*
 * Reads the sealer's 32-byte key from a file wrapped by Windows data protection, and makes that
 * file when it is missing and the caller allows it. An existing file is read, checked and
 * unwrapped. A new key is wrapped, written under a passing name and moved into place, then read
 * back and unwrapped like any other. The caller therefore gets what the file holds, whichever
 * program wrote it, and a key that cannot be unwrapped again is not handed out.
 */
#include "secrets/wrapped_key.h"

#include <sodium.h>
#include <windows.h>
#include <dpapi.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "base/file_path.h"
#include "base/text.h"
#include "base/windows_text.h"

namespace coffrely::secrets {
namespace fs = std::filesystem;

namespace {

// The optional entropy of every wrap and unwrap: 27 ASCII characters naming the program, the
// purpose and the version, so another program of the same user cannot unwrap it by accident.
constexpr char kEntropy[] = "Coffrely PDF passwords v1.0";
// sizeof counts the terminating zero, so 28 - 1 = 27. Wrapping and unwrapping must use identical
// bytes: changing even one would make existing key files impossible to unwrap.
static_assert(sizeof kEntropy - 1 == 27);
// A wrapped 32-byte key is a few hundred bytes; anything far larger is not one.
constexpr DWORD kMaxWrapped = 64 * 1024;

std::string shown(const fs::path& path) { return quotedText(utf8Of(path)); }

Error lastError(const std::string& step, const fs::path& path) {
  return Error(step + " " + shown(path) + ": " + windowsErrorText(GetLastError()));
}

// DATA_BLOB has no const form; the cast is sound because data protection only reads the entropy.
DATA_BLOB entropy() { return DATA_BLOB{sizeof kEntropy - 1, reinterpret_cast<BYTE*>(const_cast<char*>(kEntropy))}; }

// Tests for INVALID_HANDLE_VALUE, not null, because that is what CreateFileW returns on failure.
// Copying is disabled so a handle is closed once.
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

 private:
  HANDLE handle_;
};

std::vector<BYTE> wrap(const std::array<std::uint8_t, 32>& key) {
  DATA_BLOB in{static_cast<DWORD>(key.size()), const_cast<BYTE*>(key.data())};
  DATA_BLOB extra = entropy();
  DATA_BLOB out{};
  // CRYPTPROTECT_UI_FORBIDDEN makes the call fail instead of showing a prompt. Windows allocates
  // the output, which is copied and then released with LocalFree.
  if (!CryptProtectData(&in, nullptr, &extra, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    throw Error("encrypt: " + windowsErrorText(GetLastError()));
  }
  std::vector<BYTE> wrapped(out.pbData, out.pbData + out.cbData);
  LocalFree(out.pbData);
  return wrapped;
}

void unwrap(const std::vector<BYTE>& wrapped, const fs::path& file, std::array<std::uint8_t, 32>& key) {
  DATA_BLOB in{static_cast<DWORD>(wrapped.size()), const_cast<BYTE*>(wrapped.data())};
  DATA_BLOB extra = entropy();
  DATA_BLOB out{};
  if (!CryptUnprotectData(&in, nullptr, &extra, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    throw Error("decrypt: " + windowsErrorText(GetLastError()));
  }
  // The size is tested before copying, so a blob of another length cannot overrun the 32-byte
  // array. The throw waits until the plain key in Windows' buffer has been wiped and freed.
  const bool fits = out.cbData == key.size();
  if (fits) std::copy(out.pbData, out.pbData + out.cbData, key.begin());
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  if (!fits) throw Error("key file " + shown(file) + " is damaged");
}

// The wrapped key, or false when there is no file.
bool readWrapped(const fs::path& file, std::vector<BYTE>& wrapped) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    // Only these two codes mean that there is no file. Any other failure throws, so a key that
    // exists but cannot be reached does not lead to a new one being made.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return false;
    throw Error("open " + shown(file) + ": " + windowsErrorText(code));
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) throw Error("key file " + shown(file) + " is a symbolic link");
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw Error("key file " + shown(file) + " is not a regular file");
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself and not its target, should the file have
  // become one since the attributes were read.
  Handle in(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!in.valid()) throw lastError("open", file);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(in.get(), &size)) throw lastError("read", file);
  // An empty file and one above 65536 bytes are refused before any memory is set aside, which also
  // keeps the size within a DWORD.
  if (size.QuadPart <= 0 || size.QuadPart > kMaxWrapped) throw Error("key file " + shown(file) + " is damaged");
  wrapped.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD n = 0;
  if (!ReadFile(in.get(), wrapped.data(), static_cast<DWORD>(wrapped.size()), &n, nullptr)) {
    throw lastError("read", file);
  }
  if (n != wrapped.size()) throw Error("key file " + shown(file) + " is damaged");
  return true;
}

}  // namespace

void loadWrappedKey(const fs::path& file, bool create, std::array<std::uint8_t, 32>& key) {
  std::vector<BYTE> wrapped;
  if (readWrapped(file, wrapped)) return unwrap(wrapped, file, key);
  if (!create) throw Error("key file " + shown(file) + " is missing");

  const fs::path folder = file.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Error("create " + shown(folder) + ": " + ec.message());
  if (GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) {
    throw Error("key folder " + shown(folder) + " is a symbolic link");
  }

  std::array<std::uint8_t, 32> fresh{};
  randombytes_buf(fresh.data(), fresh.size());
  const std::vector<BYTE> bytes = wrap(fresh);
  // The plain copy is no longer needed: the key handed to the caller comes from unwrapping the
  // file at the end.
  sodium_memzero(fresh.data(), fresh.size());

  // Written under a passing name and moved into place without replacing: nobody reads half a
  // key, and of two programs making one at once the first move wins.
  unsigned char tag[8];
  randombytes_buf(tag, sizeof tag);
  char hex[2 * sizeof tag + 1];
  sodium_bin2hex(hex, sizeof hex, tag, sizeof tag);
  const fs::path passing = folder / (utf8Of(file.filename()) + ".new-" + hex);
  // The failure is kept as text until the handle has closed. The file is opened without sharing,
  // so DeleteFileW could not remove it while the handle was open.
  std::string writeFailure;
  {
    Handle out(CreateFileW(passing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid()) throw lastError("create", passing);
    DWORD n = 0;
    if (!WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) || n != bytes.size() ||
        !FlushFileBuffers(out.get())) {
      writeFailure = windowsErrorText(GetLastError());
    }
  }
  if (!writeFailure.empty()) {
    DeleteFileW(passing.c_str());
    throw Error("write " + shown(file) + ": " + writeFailure);
  }
  if (!MoveFileExW(passing.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH)) {
    // Saved before DeleteFileW can change it. A name already taken is no error here: the other
    // program's file stays, ours is deleted, and the read below picks up the winner.
    const DWORD code = GetLastError();
    DeleteFileW(passing.c_str());
    if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS) {
      throw Error("create " + shown(file) + ": " + windowsErrorText(code));
    }
  }
  // Read back what is in place now, ours or the other program's.
  if (!readWrapped(file, wrapped)) throw Error("key file " + shown(file) + " vanished while it was made");
  unwrap(wrapped, file, key);
}

}  // namespace coffrely::secrets
