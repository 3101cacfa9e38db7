// Bound methods of document formats; they need the data folder but no profile.
#include "app/app.h"
#include "formats/store.h"

namespace coffrely {

std::vector<formats::DocFormat> App::ListDocFormats() {
  return formats::FormatStore::open(formats::FormatStore::fileIn(requireDataDir())).list();
}

formats::DocFormat App::SaveDocFormat(formats::DocFormat format) {
  return formats::FormatStore::open(formats::FormatStore::fileIn(requireDataDir())).save(format);
}

void App::DeleteDocFormat(std::string id) {
  formats::FormatStore::open(formats::FormatStore::fileIn(requireDataDir())).remove(id);
}

}  // namespace coffrely
