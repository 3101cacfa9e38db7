#pragma once
// Renaming a profile, an account, a card or an income stream moves folders that other calls may
// be writing into at that moment, in this process or in another (`coffrely call` runs in its
// own). Every call that touches a profile's files holds its profile's lock shared for the whole
// call; a rename (or a delete) holds it exclusively, so it waits for the writes under way and
// the writes after it find the new name. The locks are advisory file locks in <data>/locks,
// released by the system when a process ends, however it ends.
#include <filesystem>
#include <string>
#include <vector>

namespace coffrely::paths {

// Makes the lock files once, at start-up, so that no call (a read least of all) creates files
// and no writer can find a lock file missing that a rename is about to create.
void prepareProfileLocks(const std::filesystem::path& dataDir);

class ProfileLock {
 public:
  // No lock at all (no data folder yet).
  ProfileLock() = default;
  static ProfileLock shared(const std::filesystem::path& dataDir, const std::string& profile);
  // Several names (a profile rename holds the old and the new one), taken in one fixed order.
  static ProfileLock exclusive(const std::filesystem::path& dataDir, const std::vector<std::string>& profiles);

  ProfileLock(ProfileLock&& other) noexcept;
  ProfileLock& operator=(ProfileLock&& other) noexcept;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  ~ProfileLock();

 private:
  void release() noexcept;
  std::vector<int> held_;
};

}  // namespace coffrely::paths
