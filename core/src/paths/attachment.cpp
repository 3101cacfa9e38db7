#include "paths/attachment.h"

#include "base/error.h"

namespace coffrely::paths {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void invalid() { throw Error("invalid attachment path"); }

bool isInside(const fs::path& base, const fs::path& candidate) {
  auto b = base.begin();
  auto c = candidate.begin();
  for (; b != base.end(); ++b, ++c) {
    if (c == candidate.end() || *b != *c) return false;
  }
  return c != candidate.end();
}

}  // namespace

fs::path resolveAttachmentPath(const fs::path& dataDir, std::string_view attachment) {
  if (attachment.empty() || attachment.find('\0') != std::string_view::npos) invalid();
  const fs::path relative(attachment);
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
  return real;
}

std::string attachmentPathOf(const fs::path& dataDir, const fs::path& file) {
  return file.lexically_relative(dataDir).string();
}

}  // namespace coffrely::paths
