// Bound methods of the profile list.
#include "app/app.h"
#include "base/error.h"
#include "base/log.h"

namespace coffrely {

std::vector<profile::Profile> App::ListProfiles() { return profiles().list(); }

profile::Profile App::CreateProfile(profile::Profile p) { return profiles().create(p); }

profile::Profile App::UpdateProfile(profile::Profile p) { return profiles().update(p); }

profile::Profile App::RenameProfile(std::string current, std::string newName) {
  profile::Profile renamed = profiles().rename(current, newName);
  // Records in other stores that carry the profile's name follow it here as those stores land.
  return renamed;
}

void App::DeleteProfile(std::string name) { profiles().remove(name); }

profile::ProfileExport App::ExportProfileData(std::string name) {
  auto& store = profiles();
  profile::Profile stored = store.get(name);
  return profile::exportProfileFolder(store.profileDir(stored.name), stored.name);
}

}  // namespace coffrely
