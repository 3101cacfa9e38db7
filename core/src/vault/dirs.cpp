/*
 * Maps vault folder names to directories and finds a free file name for an attachment. A user's
 * file name first goes through attachmentBaseName, and its result is the base from which
 * freeAttachmentFile builds numbered candidates. The path returned is only free at the moment of
 * the check; nothing is created to reserve it.
 */
#include "vault/dirs.h"
#include "base/file_path.h"

#include <algorithm>
#include <system_error>

#include "base/error.h"
#include "base/text.h"
#include "paths/files.h"
#include "paths/folders.h"

namespace coffrely::vault {
namespace fs = std::filesystem;

fs::path folderDir(const fs::path& vaultDir, const std::string& folderName) {
  return vaultDir / pathFromUtf8(paths::sanitizeDirName(folderName, paths::kVaultFolderFallback));
}

void ensureFolderDir(const fs::path& vaultDir, const std::string& folderName) {
  paths::makeDirs(folderDir(vaultDir, folderName));
}

std::string attachmentBaseName(const std::string& fileName) {
  std::string name = fileName;
  // Makes one search enough for both separators: "C:\docs\scan.pdf" leaves "scan.pdf", while
  // "docs/" leaves nothing and is refused below.
  std::replace(name.begin(), name.end(), '\\', '/');
  auto slash = name.rfind('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  if (name.empty() || name == "." || name == "/") throw Error("file name is required");
  // ".." or a NUL would name something other than a new file in the folder.
  paths::checkPlainFileName(name);
  return name;
}

std::string attachmentCandidate(const std::string& baseName, int counter) {
  if (counter <= 1) return baseName;
  // Only the last dot starts the extension, so "a.tar.gz" with counter 2 becomes "a.tar (2).gz";
  // without a dot the number goes at the end.
  auto dot = baseName.rfind('.');
  const std::string stem = dot == std::string::npos ? baseName : baseName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : baseName.substr(dot);
  return stem + " (" + std::to_string(counter) + ")" + extension;
}

fs::path freeAttachmentFile(const fs::path& folder, const std::string& baseName, int maxCandidates) {
  for (int counter = 1; counter <= maxCandidates; ++counter) {
    const std::string name = attachmentCandidate(baseName, counter);
    paths::checkNameLength(name, "file name");
    fs::path candidate = folder / pathFromUtf8(name);
    std::error_code ec;
    // A link counts as present even when its target is missing, and a failed check yields a type
    // other than not_found.
    if (fs::symlink_status(candidate, ec).type() == fs::file_type::not_found) return candidate;
  }
  throw Error("no free file name for " + quotedText(baseName) + " after " + std::to_string(maxCandidates) + " tries");
}

}  // namespace coffrely::vault
