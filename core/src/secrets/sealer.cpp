/*
 * Encrypts small values under one per-user key and decrypts them again, finding or making that key
 * as needed. Sealing asks the desktop keyring first and falls back to a private key file, or on
 * Windows uses a file wrapped by data protection, and records the choice in the second byte of the
 * result. Opening reads that byte and goes to that one place, creating nothing, since another key
 * could not open the value. A process-wide mutex is held throughout sealing, the only path that
 * makes keys. Constructing the sealer starts libsodium, so it comes before either operation.
 */
#include "secrets/sealer.h"

#include <sodium.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "base/file_path.h"
#include "paths/data_dir.h"
#include "paths/files.h"
#ifdef _WIN32
#include "secrets/wrapped_key.h"
#else
#include "secrets/keyring.h"
#endif

namespace coffrely::secrets {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::uint8_t kFormatVersion = 1;
constexpr std::size_t kHeaderSize = 2;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;

// A keyring that has not answered by then is treated as absent when choosing where to seal.
constexpr auto kKeyringAnswer = 1s;
// A value whose key is in the keyring has nowhere else to turn, so opening it waits long enough
// for the user to answer an unlock prompt, but never without end.
constexpr auto kKeyringUnlock = 25s;

#ifdef _WIN32
// Not "coffrely": beside the data folder's fallback "Coffrely" that would be the same folder.
constexpr const char* kKeyFolder = "Coffrely-keys";
#else
constexpr const char* kKeyFolder = "coffrely";
#endif
constexpr const char* kKeyFile = "sealer.key";
constexpr const char* kPurpose = "pdf-passwords";

// Each copy wipes its own bytes when it dies. Declaring the copy operations leaves the type
// without a move, so moving one out of an optional also copies, and the source is still wiped.
struct Key {
  std::array<std::uint8_t, kKeySize> bytes{};
  Key() = default;
  Key(const Key&) = default;
  Key& operator=(const Key&) = default;
  ~Key() { sodium_memzero(bytes.data(), bytes.size()); }
};

[[maybe_unused]] Key newKey() {  // Windows makes its key where it wraps it
  Key key;
  crypto_aead_xchacha20poly1305_ietf_keygen(key.bytes.data());
  return key;
}

// First saves on several worker threads must agree on one key rather than each making its own.
std::mutex& keyMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string shown(const fs::path& path) { return quotedText(utf8Of(path)); }

// Both paths go through weakly_canonical, which resolves links in the part that exists, so a key
// folder not yet made can be compared too. With /home/u/data to keep out of, /home/u/data/coffrely
// gives the relative path "coffrely" and is refused, while /home/u/.config/coffrely gives
// "../.config/coffrely" and passes. An empty keepOutOf turns the check off.
void refuseInside(const fs::path& folder, const fs::path& keepOutOf) {
  if (keepOutOf.empty()) return;
  std::error_code innerError;
  std::error_code outerError;
  const fs::path inner = paths::foldedForCompare(fs::weakly_canonical(folder, innerError));
  const fs::path outer = paths::foldedForCompare(fs::weakly_canonical(keepOutOf, outerError));
  if (innerError || outerError) return;
  const fs::path rel = inner.lexically_relative(outer);
  // The relative path is empty when the two share no root, such as two Windows drives, and that
  // counts as outside. Equal paths give "." and are refused.
  if (!rel.empty() && *rel.begin() != "..") {
    throw Error("key folder " + shown(folder) + " lies inside the data folder");
  }
}

#ifndef _WIN32  // Windows keeps its key wrapped by data protection (wrapped_key_windows.cpp)

// The error number comes in as an argument so that a caller with clean-up to do can save errno
// first, as createKeyFile does around its unlinkat calls.
Error systemError(const std::string& step, const fs::path& path, int err) {
  return Error(step + " " + shown(path) + ": " + std::strerror(err));
}

// Sole owner of a descriptor. A move leaves -1 behind, which the destructor skips, so the
// descriptor is closed once.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// ---- the key file ----

// A key that others can read, or that someone else could swap, protects nothing.
void refuseLoose(int fd, const fs::path& path, bool directory) {
  struct stat st {};
  // fstat looks at the open descriptor and not at the path, so what is checked here is the very
  // object used afterwards, even if the name is pointed elsewhere in between.
  if (::fstat(fd, &st) != 0) throw systemError("inspect", path, errno);
  const char* kind = directory ? "key folder " : "key file ";
  if (directory ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) {
    throw Error(kind + shown(path) + (directory ? " is not a folder" : " is not a regular file"));
  }
  if (st.st_uid != ::geteuid()) throw Error(kind + shown(path) + " belongs to another user");
  // The mask covers every group and other bit: 0600, 0400 and 0700 give 0 and pass, while 0640
  // leaves 040 and is refused.
  if ((st.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    throw Error(kind + shown(path) + " is open to other users (mode " + mode + ")");
  }
}

// The key folder, opened and checked; nullopt when it is missing and create is false.
std::optional<Fd> openKeyFolder(const fs::path& folder, bool create) {
  if (create) {
    std::error_code ec;
    fs::create_directories(folder.parent_path(), ec);
    if (ec) throw Error("create " + shown(folder.parent_path()) + ": " + ec.message());
    // Only this last folder is made with mode 0700; its parents come from create_directories
    // above. A folder that already exists is fine here because refuseLoose checks it once it is
    // open.
    if (::mkdir(folder.c_str(), 0700) == 0) {
      ::chmod(folder.c_str(), 0700);  // the umask may have taken bits the owner needs
    } else if (errno != EEXIST) {
      throw systemError("create", folder, errno);
    }
  }
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT && !create) return std::nullopt;
    throw systemError("open", folder, errno);
  }
  // The descriptor gets its owner before the check, so a throw from refuseLoose still closes it.
  std::optional<Fd> dir(std::in_place, fd);
  refuseLoose(fd, folder, true);
  return dir;
}

// Empty only when the file does not exist. Every other trouble throws, so a damaged or unreadable
// key is not taken for a missing one and followed by a new key.
std::optional<Key> readKeyFile(int dirFd, const fs::path& path) {
  // Opened relative to the folder already checked, not by the full path. O_NOFOLLOW makes a
  // symbolic link fail with ELOOP, which gets its own message below.
  int fd = ::openat(dirFd, kKeyFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) throw Error("key file " + shown(path) + " is a symbolic link");
    throw systemError("open", path, errno);
  }
  Fd file(fd);
  refuseLoose(fd, path, false);
  Key key;
  std::uint8_t extra = 0;
  ssize_t n = ::read(fd, key.bytes.data(), key.bytes.size());
  if (n < 0) throw systemError("read", path, errno);
  // The file must hold exactly 32 bytes: 31 make the first read short, and with 33 the one-byte
  // read returns 1 where end of file would give 0.
  if (static_cast<std::size_t>(n) != kKeySize || ::read(fd, &extra, 1) != 0) {
    throw Error("key file " + shown(path) + " is damaged");
  }
  return key;
}

// The key is written under a passing name and linked into place, so nobody ever reads half a
// key, and when two programs make one at once the first link wins and both use its key.
Key createKeyFile(int dirFd, const fs::path& path) {
  Key key = newKey();
  std::array<std::uint8_t, 8> tag{};
  std::array<char, 2 * 8 + 1> hex{};
  randombytes_buf(tag.data(), tag.size());
  sodium_bin2hex(hex.data(), hex.size(), tag.data(), tag.size());
  const std::string passing = std::string(kKeyFile) + ".new-" + hex.data();

  int fd = ::openat(dirFd, passing.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw systemError("create", path.parent_path() / passing, errno);
  {
    Fd file(fd);
    // fchmod restores owner bits the umask may have removed at creation. fsync comes before the
    // link, so the final name is not given to a key that has yet to reach the disk.
    bool written = ::fchmod(fd, 0600) == 0 &&
                   ::write(fd, key.bytes.data(), key.bytes.size()) == static_cast<ssize_t>(key.bytes.size()) &&
                   ::fsync(fd) == 0;
    if (!written) {
      // Saved before unlinkat, which may overwrite errno with its own result.
      int err = errno;
      ::unlinkat(dirFd, passing.c_str(), 0);
      throw systemError("write", path, err);
    }
  }
  // A hard link fails with EEXIST when the name is taken, where a rename would replace a key that
  // values may already be sealed under. The passing name can go in either case, as the linked file
  // lives on under its own name.
  int linked = ::linkat(dirFd, passing.c_str(), dirFd, kKeyFile, 0);
  int err = errno;
  ::unlinkat(dirFd, passing.c_str(), 0);
  if (linked != 0) {
    if (err != EEXIST) throw systemError("create", path, err);
    // Another program linked first: the key made here is dropped and the other one is read through
    // the usual checks.
    if (auto existing = readKeyFile(dirFd, path)) return *existing;
    throw Error("key file " + shown(path) + " vanished while it was made");
  }
  ::fsync(dirFd);  // losing the key after a crash would lose every password sealed under it
  return key;
}

// The place is checked before openKeyFolder may create anything. With create false, as when
// opening a value, a missing folder or file is an error, because a fresh key could not open what
// was sealed under the lost one.
Key keyFileKey(const KeyPlace& place, bool create) {
  const fs::path path = keyFilePath(place.configDir);
  const fs::path folder = path.parent_path();
  refuseInside(folder, place.keepOutOf);
  auto dir = openKeyFolder(folder, create);
  if (!dir) throw Error("key file " + shown(path) + " is missing");
  if (auto key = readKeyFile(dir->get(), path)) return *key;
  if (!create) throw Error("key file " + shown(path) + " is missing");
  return createKeyFile(dir->get(), path);
}

// ---- the desktop keyring ----

std::optional<Key> lookupKeyringKey(std::chrono::milliseconds wait) {
  Key key;
  // The callback only notes damage; the throw waits until lookupKeyringSecret has returned, so no
  // exception leaves the callback while the key text is still held.
  bool damaged = false;
  const bool found = lookupKeyringSecret(wait, [&](const char* text) {
    std::size_t length = 0;
    // With no end pointer given, libsodium rejects text that has anything after the valid base64.
    // Text that decodes cleanly to fewer than 32 bytes is caught by the length test.
    damaged = sodium_base642bin(key.bytes.data(), key.bytes.size(), text, std::strlen(text), nullptr, &length, nullptr,
                                sodium_base64_VARIANT_ORIGINAL) != 0 ||
              length != kKeySize;
  });
  if (!found) return std::nullopt;
  if (damaged) throw Error("the key in the desktop keyring is damaged");
  return key;
}

void storeKeyringKey(const Key& key, std::chrono::milliseconds wait) {
  // 32 bytes become 44 base64 characters, plus the terminator that ENCODED_LEN counts, so 45. The
  // text is as secret as the key and is wiped on success and on failure alike.
  std::array<char, sodium_base64_ENCODED_LEN(kKeySize, sodium_base64_VARIANT_ORIGINAL)> text{};
  sodium_bin2base64(text.data(), text.size(), key.bytes.data(), key.bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  try {
    storeKeyringSecret(text.data(), wait);
  } catch (...) {
    sodium_memzero(text.data(), text.size());
    throw;
  }
  sodium_memzero(text.data(), text.size());
}

// A damaged entry makes the first lookup throw, so it is not overwritten with a new key. The key
// returned after storing is the one read back, not the one made here.
Key keyringKeyToSeal() {
  if (auto key = lookupKeyringKey(kKeyringAnswer)) return *key;
  Key key = newKey();
  storeKeyringKey(key, kKeyringAnswer);
  // Read it back: a value must never be sealed under a key the keyring did not keep.
  auto kept = lookupKeyringKey(kKeyringAnswer);
  if (!kept) throw Error("the desktop keyring did not keep the key");
  return *kept;
}

#endif  // the key file and the desktop keyring

// ---- the sealed value ----

Bytes sealWith(const Key& key, KeySource source, std::span<const std::uint8_t> plain) {
  // A 10-byte value takes 2 + 24 + 10 + 16 = 52 bytes.
  Bytes out(kHeaderSize + kNonceSize + plain.size() + kTagSize);
  out[0] = kFormatVersion;
  out[1] = static_cast<std::uint8_t>(source);
  std::uint8_t* nonce = out.data() + kHeaderSize;
  // Every value is sealed under the same key, so each needs its own nonce; 24 random bytes make a
  // repeat negligible without keeping a counter.
  randombytes_buf(nonce, kNonceSize);
  unsigned long long written = 0;
  // The two header bytes must have their final values by now, because the tag is computed over
  // them as well.
  crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceSize, &written, plain.data(), plain.size(), out.data(),
                                             kHeaderSize, nullptr, nonce, key.bytes.data());
  out.resize(kHeaderSize + kNonceSize + written);
  return out;
}

KeySource sourceOf(std::span<const std::uint8_t> sealed) {
  // The shortest sealed value is 2 + 24 + 16 = 42 bytes, which is what an empty one gives. Reading
  // the header here and the size subtractions in open() both depend on this check coming first.
  if (sealed.size() < kHeaderSize + kNonceSize + kTagSize) throw Error("the sealed value is too short");
  if (sealed[0] != kFormatVersion) throw Error("unknown sealed value version " + std::to_string(sealed[0]));
  auto source = static_cast<KeySource>(sealed[1]);
  if (source != KeySource::keyring && source != KeySource::keyFile && source != KeySource::wrappedKeyFile) {
    throw Error("unknown key source " + std::to_string(sealed[1]));
  }
  return source;
}

#ifdef _WIN32
Key wrappedKey(const KeyPlace& place, bool create) {
  const fs::path folder = place.configDir / kKeyFolder;
  refuseInside(folder, place.keepOutOf);
  Key key;
  loadWrappedKey(folder / kKeyFile, create, key.bytes);
  return key;
}
#endif

}  // namespace

fs::path keyFilePath(const fs::path& configDir) { return configDir / kKeyFolder / kKeyFile; }

// keepOutOf stays empty here, which leaves refuseInside off until the caller fills it in.
KeyPlace userKeyPlace() {
  KeyPlace place;
  place.configDir = paths::userConfigDir();
  const char* noKeyring = std::getenv("COFFRELY_NO_KEYRING");
  // Unset, empty and exactly "0" leave the keyring on; anything else turns it off, even "false".
  place.tryKeyring = !(noKeyring && *noKeyring && std::strcmp(noKeyring, "0") != 0);
  return place;
}

UserKeySealer::UserKeySealer(KeyPlace place) : place_(std::move(place)) {
  // sodium_init returns 1 when the library is already running, so only a negative result is a
  // failure and further sealers can be made.
  if (sodium_init() < 0) throw Error("the cryptography library could not start");
}

#ifdef _WIN32
Bytes UserKeySealer::seal(std::span<const std::uint8_t> plain) {
  std::lock_guard lock(keyMutex());
  return sealWith(wrappedKey(place_, true), KeySource::wrappedKeyFile, plain);
}
#else
Bytes UserKeySealer::seal(std::span<const std::uint8_t> plain) {
  std::lock_guard lock(keyMutex());
  if (place_.tryKeyring && keyringPresent()) {
    // A keyring that is locked, slow or holds a damaged key does not stop the save: the value is
    // sealed with the key file instead, and its header says so.
    try {
      return sealWith(keyringKeyToSeal(), KeySource::keyring, plain);
    } catch (const std::exception& e) {
      logLine(std::string("desktop keyring not usable, sealing with the key file: ") + e.what());
    }
  }
  return sealWith(keyFileKey(place_, true), KeySource::keyFile, plain);
}
#endif

Bytes UserKeySealer::open(std::span<const std::uint8_t> sealed) {
  const KeySource source = sourceOf(sealed);
  std::optional<Key> key;
#ifdef _WIN32
  if (source != KeySource::wrappedKeyFile) throw Error("this value was sealed on another system");
  key = wrappedKey(place_, false);
#else
  if (source == KeySource::wrappedKeyFile) throw Error("this value was sealed on Windows");
  if (source == KeySource::keyFile) {
    key = keyFileKey(place_, false);
  } else {
    if (!place_.tryKeyring) throw Error("the key of this value is in the desktop keyring, which is turned off");
    // Asks only whether a bus is named, not whether a keyring answers promptly, so a locked
    // keyring still gets the long wait below.
    if (!sessionBusKnown()) throw Error("the key of this value is in the desktop keyring, which is not running");
    key = lookupKeyringKey(kKeyringUnlock);
    if (!key) throw Error("the desktop keyring no longer holds the key of this value");
  }
#endif
  const std::uint8_t* nonce = sealed.data() + kHeaderSize;
  const std::uint8_t* cipher = nonce + kNonceSize;
  // The tag is still counted here: a 52-byte value leaves 52 - 2 - 24 = 26, of which 10 are plain
  // text.
  const std::size_t cipherSize = sealed.size() - kHeaderSize - kNonceSize;
  Bytes plain(cipherSize - kTagSize);
  unsigned long long length = 0;
  // The tag is verified as part of decryption. A wrong key and a changed byte fail in the same
  // way, so the message has to name both.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &length, nullptr, cipher, cipherSize, sealed.data(),
                                                 kHeaderSize, nonce, key->bytes.data()) != 0) {
    throw Error("the sealed value was altered or sealed under another key");
  }
  plain.resize(length);
  return plain;
}

}  // namespace coffrely::secrets
