/*
 * Names the folders and files under which tax documents are stored and picks a file name nothing
 * occupies yet. yearDir and ensureYearDir share one naming function, so the path asked for and the
 * folder made agree. freeDocumentFile tries candidates in order and returns a path without
 * creating anything, so two calls before a write can give the same answer.
 */
#include "taxes/dirs.h"
#include "base/file_path.h"

#include <cstdio>
#include <system_error>

#include "base/error.h"
#include "base/text.h"
#include "paths/files.h"
#include "paths/folders.h"

namespace coffrely::taxes {
namespace fs = std::filesystem;

std::string yearDirName(int yearStart) {
  char name[40];
  std::snprintf(name, sizeof name, "FY%d-%02d", yearStart, (yearStart + 1) % 100);
  return name;
}

fs::path yearDir(const fs::path& taxesDir, int yearStart) { return taxesDir / yearDirName(yearStart); }

void ensureYearDir(const fs::path& taxesDir, int yearStart) { paths::makeDirs(yearDir(taxesDir, yearStart)); }

std::string documentFileName(const std::string& kind, const std::string& fileName, int counter) {
  // An empty kind stays empty ("-a.pdf"); only a name needs a fallback.
  const std::string safeKind = paths::sanitizeDirName(kind, "");
  const std::string safeName = paths::sanitizeDirName(fileName, paths::kTaxDocumentFallback);
  if (counter <= 1) return safeKind + "-" + safeName;
  return safeKind + "-" + std::to_string(counter) + "-" + safeName;
}

namespace {

bool isTaken(const fs::path& file) {
  // Does not follow links, so a dangling symlink also counts as taken; with the error code, a
  // failed check returns a status instead of throwing.
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (status.type() == fs::file_type::not_found) return false;
  return true;  // present, or not checkable: either way not safe to write over
}

}  // namespace

fs::path freeDocumentFile(const fs::path& yearFolder, const std::string& kind, const std::string& fileName,
                          int maxCandidates) {
  for (int counter = 1; counter <= maxCandidates; ++counter) {
    const std::string name = documentFileName(kind, fileName, counter);
    // Checked for each candidate, because the counter makes the name longer.
    paths::checkNameLength(name, "file name");
    fs::path candidate = yearFolder / pathFromUtf8(name);
    if (!isTaken(candidate)) return candidate;
  }
  throw Error("no free file name for " + quotedText(documentFileName(kind, fileName, 1)) + " after " +
              std::to_string(maxCandidates) + " tries");
}

}  // namespace coffrely::taxes
