#pragma once
// Where vault attachments live: vault/<folder name>/<file> in the profile's folder.
#include <filesystem>
#include <optional>
#include <string>

namespace coffrely::vault {

std::filesystem::path folderDir(const std::filesystem::path& vaultDir, const std::string& folderName);
void ensureFolderDir(const std::filesystem::path& vaultDir, const std::string& folderName);

// The last element of the user's file name, either slash counting as a separator; fails with
// "file name is required" when nothing usable is left.
std::string attachmentBaseName(const std::string& fileName);

// "scan.pdf", then "scan (2).pdf", "scan (3).pdf", ...
std::string attachmentCandidate(const std::string& baseName, int counter);

inline constexpr int kMaxAttachmentNameCandidates = 10000;

// The first candidate that names nothing yet in folder; anything that cannot be checked counts
// as taken. Fails with "no free file name for %q" after maxCandidates tries.
std::filesystem::path freeAttachmentFile(const std::filesystem::path& folder, const std::string& baseName,
                                         int maxCandidates = kMaxAttachmentNameCandidates);

}  // namespace coffrely::vault
