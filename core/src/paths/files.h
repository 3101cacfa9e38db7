#pragma once
// File operations every attachment store shares.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/json.h"

namespace coffrely::paths {

// Writes to a temporary name in the same folder, then renames into place, so a failure never
// leaves half a file under the final name. An existing file of that name is replaced.
void writeFileAtomically(const std::filesystem::path& file, const Bytes& data, unsigned mode = 0644);

Bytes readFileBytes(const std::filesystem::path& file);

// Whether the entry itself is a link to somewhere else (a symbolic link; on Windows any reparse
// point, junctions included, which the C++ library there never reports as links).
bool isLink(const std::filesystem::path& path);

// The path as names are compared on this system's disks: unchanged where letter case tells
// names apart, lower-cased on Windows, where "Coffrely" and "coffrely" are one folder.
std::filesystem::path foldedForCompare(const std::filesystem::path& path);

// Removes a file that may already be gone. Returns why it could not be removed, or "" when it
// is gone now, whether or not it was there.
std::string removeFileIfPresent(const std::filesystem::path& file);

// Refuses a file name that could name something other than one file in its folder: empty,
// "." or "..", or holding a path separator or a NUL.
void checkPlainFileName(std::string_view name);

#ifdef _WIN32
// Refuses a name Windows gives another meaning: a device name (CON, NUL, COM1, ... with any
// extension) or one ending in a dot or a space. `what` is "file name" or "folder name".
void checkWindowsName(std::string_view name, std::string_view what);
#endif

// The longest name of one folder entry the usual file systems allow, in bytes.
inline constexpr std::size_t kMaxNameBytes = 255;

// Refuses a name longer than that, without echoing it: `what` is "file name" or "folder name".
void checkNameLength(std::string_view name, std::string_view what);

// Moves a folder; refuses to replace anything already at the new place (rename(2) would quietly
// replace an empty folder), except the same folder under another letter case.
void moveFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether `path` lies somewhere below `folder`, compared part by part as written, without looking
// at the disk: "/a/bc" is not below "/a/b", and a folder is not below itself. A separator at the
// folder's end changes nothing.
bool isInside(const std::filesystem::path& folder, const std::filesystem::path& path);

// Whether the file lies somewhere below the folder (the folder taken with its links resolved);
// removing a stored attachment path is allowed only there.
bool isBelowFolder(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace coffrely::paths
