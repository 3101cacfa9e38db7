#pragma once
#include <filesystem>
#include <string_view>

namespace coffrely::paths {

// Turns an attachment path (relative to the data folder, as a saving method returned it) into
// the file it names. Anything that would leave the data folder - an absolute path, a parent
// step, a symbolic link pointing out - fails with "invalid attachment path".
std::filesystem::path resolveAttachmentPath(const std::filesystem::path& dataDir, std::string_view attachment);

// The attachment path of a file inside the data folder (the inverse of the above).
std::string attachmentPathOf(const std::filesystem::path& dataDir, const std::filesystem::path& file);

}  // namespace coffrely::paths
