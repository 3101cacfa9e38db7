// The sealer on Windows: its key lives in a file of its own, wrapped by data protection, outside
// the data folder however its name is spelt. These stand in for the Linux tests of the key
// file's owner and modes, which Windows has no counterpart of.
#include <algorithm>
#include <functional>

#include "call_helpers.h"
#include "secrets/sealer.h"

using coffrely::Bytes;
using coffrely::Json;
using coffrely::secrets::KeyPlace;
using coffrely::secrets::KeySource;
using coffrely::secrets::UserKeySealer;
namespace fs = std::filesystem;

namespace {

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

fs::path keyFile(const fs::path& configDir) { return configDir / "Coffrely-keys" / "sealer.key"; }

}  // namespace

TEST(WindowsSealer, SealsUnderAKeyThatOnlyDataProtectionUnwraps) {
  TempDir home;
  UserKeySealer sealer(KeyPlace{home.path(), false, {}});
  const Bytes sealed = sealer.sealText("mot de passe ₹");
  EXPECT_EQ(sealed[1], static_cast<std::uint8_t>(KeySource::wrappedKeyFile));
  EXPECT_EQ(sealer.open(sealed), bytesOf("mot de passe ₹"));

  // The file holds the wrapped key, larger than the key itself; a second sealer of the same
  // place reads the same key back.
  const std::string wrapped = readFile(keyFile(home.path()));
  EXPECT_GT(wrapped.size(), 32u);
  UserKeySealer again(KeyPlace{home.path(), false, {}});
  EXPECT_EQ(again.open(sealed), bytesOf("mot de passe ₹"));
  EXPECT_EQ(readFile(keyFile(home.path())), wrapped);
}

TEST(WindowsSealer, RefusesWhatItCannotOpen) {
  TempDir home;
  UserKeySealer sealer(KeyPlace{home.path(), false, {}});
  const Bytes sealed = sealer.sealText("secret");

  Bytes altered = sealed;
  altered.back() ^= 1;
  Bytes linuxKeyFile = sealed;
  linuxKeyFile[1] = static_cast<std::uint8_t>(KeySource::keyFile);
  const struct {
    const char* what;
    Bytes value;
    std::string error;
  } cases[] = {
      {"a changed byte", altered, "the sealed value was altered or sealed under another key"},
      {"a value sealed with Linux's key file", linuxKeyFile, "this value was sealed on another system"},
      {"a cut-off value", Bytes(sealed.begin(), sealed.begin() + 10), "the sealed value is too short"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf([&] { sealer.open(c.value); }), c.error) << c.what;

  // Without its key file nothing opens, and opening never makes a new key.
  fs::remove(keyFile(home.path()));
  EXPECT_NE(errorOf([&] { sealer.open(sealed); }).find("is missing"), std::string::npos);
  EXPECT_FALSE(fs::exists(keyFile(home.path())));

  // A key file that data protection does not recognise is not taken for a key.
  writeFile(keyFile(home.path()), std::string(200, 'x'));
  EXPECT_EQ(errorOf([&] { sealer.open(sealed); }).rfind("decrypt: ", 0), 0u);
}

TEST(WindowsSealer, KeepsTheKeyOutOfTheDataFolderWhateverTheLetterCase) {
  TempDir home;
  // The data folder spelt in another case than the key folder is still the same folder.
  UserKeySealer inside(KeyPlace{home.path(), false, home.path() / "COFFRELY-KEYS"});
  EXPECT_NE(errorOf([&] { inside.sealText("x"); }).find("lies inside the data folder"), std::string::npos);
  EXPECT_FALSE(fs::exists(keyFile(home.path())));

  // The usual pair, %APPDATA%\Coffrely for the data and the key beside it, is apart.
  UserKeySealer beside(KeyPlace{home.path(), false, home.path() / "Coffrely"});
  EXPECT_EQ(beside.open(beside.sealText("x")), bytesOf("x"));
}

class WindowsPasswordsTest : public AppTest {};

TEST_F(WindowsPasswordsTest, SavedPasswordsOpenThroughTheBoundMethods) {
  const Json saved = call("SavePdfPassword", {"Guest", "  Banque ₹ ", " ₹ spaced "});
  EXPECT_EQ(saved["label"], "Banque ₹");
  EXPECT_EQ(call("UsePdfPassword", {"Guest", saved["id"]}), " ₹ spaced ");
  EXPECT_EQ(callError("SavePdfPassword", Json::array({"Guest", "banque ₹", "x"})),
            "a saved password with that name already exists");
  // The key is in the user's application data, never among the data folder's files.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    EXPECT_NE(entry.path().filename(), "sealer.key") << entry.path();
  }
}
