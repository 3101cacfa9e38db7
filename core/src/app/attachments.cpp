// Where a stored attachment path may point. Paths in rows are whatever the page (or someone
// editing a store by hand) sent, so each one is held to its profile's folder, and never to a
// store file, when it is stored, read and deleted.
#include "app/app.h"
#include "base/error.h"
#include "base/file_path.h"
#include "paths/attachment.h"
#include "paths/folders.h"

namespace coffrely {
namespace fs = std::filesystem;

fs::path App::profileAttachment(const std::string& profile, std::string_view path) {
  return paths::resolveProfileAttachment(requireDataDir(), profiles().profileDir(profile), path);
}

void App::checkStoredAttachment(const std::string& profile, const std::string& path) {
  if (path.empty()) return;
  profileAttachment(profile, path);
}

fs::path App::readableAttachment(std::string_view path) {
  const fs::path& dataDir = requireDataDir();
  const std::string folder = paths::profileFolderNameOf(path);
  if (folder.empty()) throw Error("invalid attachment path");
  for (const auto& p : profiles().list()) {
    const fs::path profileFolder = paths::profileDir(dataDir, p.name);
    if (utf8Of(profileFolder.filename()) == folder)
      return paths::resolveProfileAttachment(dataDir, profileFolder, path);
  }
  throw Error("invalid attachment path");
}

}  // namespace coffrely
