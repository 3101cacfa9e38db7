#pragma once
// An entity's name selects its folder, so a name that is no bank account or card of the profile
// must never reach a store: a stale or mistyped name would get a folder and a store of its own,
// and the writes put there would be seen by nobody.
#include <filesystem>
#include <string>

namespace coffrely {

// Whether the profile has a bank account or a credit card of that name. Opens no store that
// does not exist yet (a profile without cards has no credit_card.db, and gets none from this).
bool entityExists(const std::filesystem::path& accountDir, const std::string& entity);

// Fails with "bank account or credit card not found" unless entityExists.
void requireEntity(const std::filesystem::path& accountDir, const std::string& entity);

}  // namespace coffrely
