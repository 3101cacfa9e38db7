#pragma once
// Windows only: the sealer's key in a file of its own, wrapped by Windows data protection for
// the current user, so the file alone opens nothing, neither for another user nor on another
// machine. Wine's data protection does not notice a changed blob, so the sealed values keep
// their own authentication; this only keeps the key away from others.
#ifdef _WIN32
#include <array>
#include <cstdint>
#include <filesystem>

namespace coffrely::secrets {

// Reads the key from `file` into `key`; when the file is missing and `create` is set, makes a
// new key, wraps it and writes it (the first of two programs doing so at once wins, and both
// use its key). Throws Error when the file is missing, a link, damaged or not this user's.
void loadWrappedKey(const std::filesystem::path& file, bool create, std::array<std::uint8_t, 32>& key);

}  // namespace coffrely::secrets
#endif
