#include "paths/attachment.h"
#include "base/file_path.h"

#include "base/error.h"
#include "paths/files.h"

namespace coffrely::paths {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void invalid() { throw Error("invalid attachment path"); }

}  // namespace

fs::path resolveAttachmentPath(const fs::path& dataDir, std::string_view attachment) {
  if (attachment.empty() || attachment.find('\0') != std::string_view::npos) invalid();
  const fs::path relative = pathFromUtf8(attachment);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) invalid();
  for (const auto& part : relative) {
    if (part == "..") invalid();
  }
  std::error_code ec;
  const fs::path base = fs::canonical(dataDir, ec);
  if (ec) invalid();
  // Resolving every existing symbolic link shows where the file really is.
  const fs::path real = fs::weakly_canonical(base / relative, ec);
  if (ec || !isInside(base, real)) invalid();
#ifdef _WIN32
  // The C++ library here resolves no reparse point, so a junction or link on the way would
  // lead outside unseen; none is followed at all.
  fs::path level = base;
  for (const auto& part : relative) {
    level /= part;
    if (isLink(level)) invalid();
  }
#endif
  return real;
}

bool isStoreFile(const fs::path& file) {
  std::string name = utf8Of(file.filename());
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (std::string_view ending : {".db", ".db-journal", ".db-wal", ".db-shm"}) {
    if (name.ends_with(ending)) return true;
  }
  return false;
}

fs::path resolveProfileAttachment(const fs::path& dataDir, const fs::path& profileFolder, std::string_view attachment) {
  const fs::path real = resolveAttachmentPath(dataDir, attachment);
  std::error_code ec;
  // The profile folder is named under the resolved data folder, so a profile folder (or any
  // folder on the way) that is a link elsewhere leaves the file outside.
  const fs::path base = fs::canonical(dataDir, ec) / profileFolder.lexically_relative(dataDir);
  if (ec || profileFolder.lexically_relative(dataDir).empty() || !isInside(base, real)) invalid();
  if (isStoreFile(real) || isStoreFile(pathFromUtf8(attachment))) invalid();
  return real;
}

std::string profileFolderNameOf(std::string_view attachment) {
  const fs::path relative = pathFromUtf8(attachment).lexically_normal();
  auto part = relative.begin();
  if (part == relative.end() || *part != "profiles") return "";
  if (++part == relative.end()) return "";
  const std::string name = utf8Of(*part);
  if (name.empty() || name == "." || name == ".." || ++part == relative.end()) return "";
  return name;
}

std::string attachmentPathOf(const fs::path& dataDir, const fs::path& file) {
  return genericUtf8Of(file.lexically_relative(dataDir));
}

}  // namespace coffrely::paths
