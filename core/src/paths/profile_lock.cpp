#include "paths/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "base/error.h"
#include "paths/folders.h"

namespace coffrely::paths {
namespace fs = std::filesystem;

namespace {

// Names share a fixed set of lock files, so a mistyped or junk name never adds a file; two
// names in one slot only make a rename of one wait for the other's writes.
constexpr std::uint64_t kSlots = 32;
constexpr const char* kParts[] = {".gate", ".lock"};

std::uint64_t slotOf(const std::string& name) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h % kSlots;
}

int openLockFile(const fs::path& dataDir, std::uint64_t slot, const char* part) {
  const fs::path folder = dataDir / "locks";
  checkNoLinks(dataDir, folder);
  makeDirs(folder);
  const fs::path file = folder / (std::to_string(slot) + part);
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw Error("open profile lock: " + std::string(std::strerror(errno)));
  return fd;
}

void lockFd(int fd, int how) {
  while (::flock(fd, how) != 0) {
    if (errno != EINTR) throw Error("take profile lock: " + std::string(std::strerror(errno)));
  }
}

}  // namespace

void prepareProfileLocks(const fs::path& dataDir) {
  const fs::path folder = dataDir / "locks";
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(folder, ec))) return;
  checkNoLinks(dataDir, folder);
  // Made whole under another name and then renamed, so that a second process starting at the
  // same moment never sees the folder without its files.
  const fs::path temp = dataDir / (".locks-" + std::to_string(::getpid()));
  fs::remove_all(temp, ec);
  makeDirs(temp);
  for (std::uint64_t slot = 0; slot < kSlots; ++slot) {
    for (const char* part : kParts) {
      const int fd =
          ::open((temp / (std::to_string(slot) + part)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (fd < 0) throw Error("make profile locks: " + std::string(std::strerror(errno)));
      ::close(fd);
    }
  }
  fs::rename(temp, folder, ec);
  if (ec) fs::remove_all(temp, ec);  // another start made them first
}

// Each lock has a gate beside it. A rename holds the gate while it waits for the lock, and a
// writer passes the gate before taking the lock shared: a steady stream of calls (a page loading
// a screen fires many) cannot keep a rename waiting for ever.
ProfileLock ProfileLock::shared(const fs::path& dataDir, const std::string& profile) {
  ProfileLock lock;
  const std::uint64_t slot = slotOf(profile);
  const int gate = openLockFile(dataDir, slot, ".gate");
  try {
    lockFd(gate, LOCK_SH);
    const int fd = openLockFile(dataDir, slot, ".lock");
    lock.held_.push_back(fd);
    lockFd(fd, LOCK_SH);
  } catch (...) {
    ::close(gate);
    throw;
  }
  ::close(gate);
  return lock;
}

ProfileLock ProfileLock::exclusive(const fs::path& dataDir, const std::vector<std::string>& profiles) {
  std::vector<std::uint64_t> slots;
  for (const auto& p : profiles) slots.push_back(slotOf(p));
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  ProfileLock lock;
  for (std::uint64_t slot : slots) {
    for (const char* part : kParts) {
      const int fd = openLockFile(dataDir, slot, part);
      lock.held_.push_back(fd);
      lockFd(fd, LOCK_EX);
    }
  }
  return lock;
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : held_(std::move(other.held_)) { other.held_.clear(); }

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
  if (this != &other) {
    release();
    held_ = std::move(other.held_);
    other.held_.clear();
  }
  return *this;
}

ProfileLock::~ProfileLock() { release(); }

void ProfileLock::release() noexcept {
  // Closing the descriptor drops its lock; the lock taken last goes first.
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) ::close(*it);
  held_.clear();
}

}  // namespace coffrely::paths
