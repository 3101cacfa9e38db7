#pragma once
// Folder names from display names, and the fixed tree of a profile folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace coffrely::paths {

// Fallback folder names for each kind of named thing.
inline constexpr std::string_view kProfileFallback = "profile";
inline constexpr std::string_view kEntityFallback = "account";
inline constexpr std::string_view kStreamFallback = "stream";
inline constexpr std::string_view kYearFallback = "unknown-year";
inline constexpr std::string_view kInvestmentFallback = "investment";
inline constexpr std::string_view kVaultFolderFallback = "folder";
inline constexpr std::string_view kTaxDocumentFallback = "document";

std::string sanitizeDirName(std::string_view name, std::string_view fallback);

// The seven sub-folders of a profile folder, in creation order.
inline constexpr std::string_view kProfileSubdirs[] = {"db",    "income",  "expense", "investment",
                                                       "taxes", "account", "vault"};

std::filesystem::path profileDir(const std::filesystem::path& dataDir, std::string_view profileName);
void ensureProfileDirs(const std::filesystem::path& dataDir, std::string_view profileName);

std::filesystem::path entityDir(const std::filesystem::path& accountDir, std::string_view entityName);
void ensureEntityDir(const std::filesystem::path& accountDir, std::string_view entityName);
std::filesystem::path transactionDbPath(const std::filesystem::path& accountDir, std::string_view entityName);
std::filesystem::path statementDbPath(const std::filesystem::path& accountDir, std::string_view entityName);

// Refuses a folder that is reached through a symbolic link at any level below the data folder:
// a link planted there would carry writes, deletes and exports outside. Levels that do not exist
// yet are fine (they are about to be made as real folders).
void checkNoLinks(const std::filesystem::path& dataDir, const std::filesystem::path& dir);

// Creates a folder with its parents (mode 0755); throws the file system's error text.
void makeDirs(const std::filesystem::path& dir);

}  // namespace coffrely::paths
