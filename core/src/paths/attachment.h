#pragma once
#include <filesystem>
#include <string_view>

namespace coffrely::paths {

// Turns an attachment path (relative to the data folder, as a saving method returned it) into
// the file it names. Anything that would leave the data folder - an absolute path, a parent
// step, a symbolic link pointing out - fails with "invalid attachment path".
std::filesystem::path resolveAttachmentPath(const std::filesystem::path& dataDir, std::string_view attachment);

// Whether the file is one of a store's own files: a database (*.db) or its journal, WAL or
// shared-memory companion. No stored path may name one, whatever a row says.
bool isStoreFile(const std::filesystem::path& file);

// resolveAttachmentPath, held to one profile: the file must really lie below `profileFolder`
// (a folder of the data folder, reached without symbolic links) and must not be a store file;
// "invalid attachment path" otherwise.
std::filesystem::path resolveProfileAttachment(const std::filesystem::path& dataDir,
                                               const std::filesystem::path& profileFolder, std::string_view attachment);

// The profile folder name an attachment path starts with ("profiles/<name>/..."), or "" when it
// starts with none.
std::string profileFolderNameOf(std::string_view attachment);

// The attachment path of a file inside the data folder (the inverse of the above).
std::string attachmentPathOf(const std::filesystem::path& dataDir, const std::filesystem::path& file);

}  // namespace coffrely::paths
