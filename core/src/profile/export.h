#pragma once
#include <filesystem>

#include "profile/profile.h"

namespace coffrely::profile {

// Archives a profile folder as a ZIP built in memory. Database files are read through SQLite's
// backup, so a store another call is writing comes out whole; the sealed passwords and symbolic
// links never leave the machine.
ProfileExport exportProfileFolder(const std::filesystem::path& profileDir, const std::string& profileName);

}  // namespace coffrely::profile
