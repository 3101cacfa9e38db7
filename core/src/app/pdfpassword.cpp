// Bound methods of saved PDF passwords. Each call opens the profile's secrets.db for itself and
// closes it on the way out.
#include "app/app.h"
#include "secrets/sealer.h"
#include "secrets/store.h"

namespace coffrely {

namespace {

// The store and its sealer for one call: the user's own key, kept out of the data folder.
struct SecretsCall {
  SecretsCall(const std::filesystem::path& dbDir, const std::filesystem::path& dataDir)
      : sealer(placeFor(dataDir)), store(secrets::Store::open(secrets::Store::fileIn(dbDir), sealer)) {}

  static secrets::KeyPlace placeFor(const std::filesystem::path& dataDir) {
    secrets::KeyPlace place = secrets::userKeyPlace();
    place.keepOutOf = dataDir;
    return place;
  }

  secrets::UserKeySealer sealer;
  std::unique_ptr<secrets::Store> store;
};

}  // namespace

std::vector<secrets::PdfPassword> App::ListPdfPasswords(std::string profile) {
  SecretsCall call(dbDirFor(profile), dataDir());
  return call.store->list();
}

secrets::PdfPassword App::SavePdfPassword(std::string profile, std::string label, std::string password) {
  SecretsCall call(dbDirFor(profile), dataDir());
  return call.store->save(label, password);
}

std::string App::UsePdfPassword(std::string profile, std::string id) {
  SecretsCall call(dbDirFor(profile), dataDir());
  return call.store->use(id);
}

void App::DeletePdfPassword(std::string profile, std::string id) {
  SecretsCall call(dbDirFor(profile), dataDir());
  call.store->remove(id);
}

}  // namespace coffrely
