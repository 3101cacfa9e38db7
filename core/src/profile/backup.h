#pragma once
// Daily copies of each profile's stores, taken when the program starts: a household that finds
// a record gone (a slip, a bad import) can go back a day, a week, a month. Each copy lives in
// <data>/backups/<profile folder>/<YYYY-MM-DD>/ with the stores copied through SQLite's online
// backup (whole and consistent while other calls write) and "attachments.txt", the list of the
// profile's other files with their sizes. The last 7 days are kept, and the newest copy of each
// of the last 4 weeks before them.
#include <filesystem>
#include <string>
#include <vector>

namespace coffrely::profile {

// Copies the profile folder's stores into backupRoot/date unless a copy of that date exists.
// Returns whether a copy was made. On failure nothing of that date is left.
bool backUpProfileFolder(const std::filesystem::path& profileFolder, const std::filesystem::path& backupRoot,
                         const std::string& date);

// Removes the dated copies under backupRoot beyond what is kept; `today` is YYYY-MM-DD.
// Returns the dates removed.
std::vector<std::string> pruneBackups(const std::filesystem::path& backupRoot, const std::string& today);

// The local calendar date, YYYY-MM-DD.
std::string localDate();

}  // namespace coffrely::profile
