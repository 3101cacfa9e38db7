#pragma once
// Where tax document files live: taxes/FY2025-26/<kind>-<name> in the profile's folder.
#include <filesystem>
#include <optional>
#include <string>

namespace coffrely::taxes {

// "FY%d-%02d": the start year, then the next year modulo 100 in two digits (FY2099-00).
std::string yearDirName(int yearStart);
std::filesystem::path yearDir(const std::filesystem::path& taxesDir, int yearStart);
void ensureYearDir(const std::filesystem::path& taxesDir, int yearStart);

// The stored file's name: "<kind>-<name>" for the first candidate (counter 1), then
// "<kind>-<counter>-<name>" from 2 on. Both parts go through the folder-name rule, so neither
// the kind nor the user's file name can reach outside the year folder.
std::string documentFileName(const std::string& kind, const std::string& fileName, int counter);

// How many names are tried before saving gives up.
inline constexpr int kMaxDocumentNameCandidates = 10000;

// The first candidate that names nothing yet in yearFolder. Anything that cannot be checked
// counts as taken. Fails with "no free file name for %q" after maxCandidates tries.
std::filesystem::path freeDocumentFile(const std::filesystem::path& yearFolder, const std::string& kind,
                                       const std::string& fileName, int maxCandidates = kMaxDocumentNameCandidates);

}  // namespace coffrely::taxes
