#pragma once
#include <filesystem>

namespace coffrely::paths {

// The data folder: "Coffrely_Database" beside the executable, else "Coffrely" in the user's
// configuration folder; an existing writable folder wins over creating one.
std::filesystem::path dataDir();

// The choice itself, with the program folder and configuration folder given (for tests).
// An empty configDir means the platform could not name one; configError says why.
std::filesystem::path resolveDataDir(const std::filesystem::path& programDir, const std::filesystem::path& configDir,
                                     const std::string& configError);

// The running program's own file, links resolved; throws when the system cannot say.
std::filesystem::path executableFile();

// The user configuration folder: $XDG_CONFIG_HOME, else ~/.config (on Windows the roaming
// application-data folder). Throws when none is known.
std::filesystem::path userConfigDir();

// Creates and deletes a probe file; throws the failing step's error.
void checkWritable(const std::filesystem::path& dir);

}  // namespace coffrely::paths
