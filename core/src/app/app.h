#pragma once
// The one bound object. Its fields are written only by startup; every call after that reads
// them, so calls on many threads need no lock here.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "profile/export.h"
#include "profile/profile.h"
#include "profile/store.h"

namespace coffrely {

class App {
public:
  App();
  ~App();

  // shellContext is the desktop shell's handle for its runtime calls (opaque here).
  // dataDirOverride replaces the usual data folder choice (--data-dir).
  void startup(void* shellContext, const std::optional<std::filesystem::path>& dataDirOverride = std::nullopt);
  void shutdown();

  void* shellContext() const { return ctx_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // ---- bound methods ----
  std::string Greet(std::string name);

  std::vector<profile::Profile> ListProfiles();
  profile::Profile CreateProfile(profile::Profile profile);
  profile::Profile UpdateProfile(profile::Profile profile);
  profile::Profile RenameProfile(std::string current, std::string newName);
  void DeleteProfile(std::string name);
  profile::ProfileExport ExportProfileData(std::string name);

private:
  // The profile list, or an error naming what start-up could not provide.
  profile::Store& profiles();
  const std::filesystem::path& requireDataDir() const;

  void* ctx_ = nullptr;
  std::filesystem::path dataDir_;
  std::unique_ptr<profile::Store> store_;
};

}  // namespace coffrely
