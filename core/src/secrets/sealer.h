#pragma once
// Saved passwords are sealed for the operating-system user who saved them. The key never lives
// in the data folder, so copying or exporting that folder carries only values nobody else can
// open.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "base/json.h"

namespace coffrely::secrets {

// Seals and opens one value. Failures throw Error with a reason that never holds the value.
class Sealer {
 public:
  virtual ~Sealer() = default;
  virtual Bytes seal(std::span<const std::uint8_t> plain) = 0;
  virtual Bytes open(std::span<const std::uint8_t> sealed) = 0;

  Bytes sealText(std::string_view plain) {
    return seal({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()});
  }
};

// Where a sealed value's key lives; the byte is part of every sealed value, so a value is always
// opened with the key it was sealed under, wherever new values go today.
// keyring and keyFile are Linux's; wrappedKeyFile is Windows': a key file holding the key as
// Windows data protection sealed it for the user (CryptProtectData).
enum class KeySource : std::uint8_t { keyring = 1, keyFile = 2, wrappedKeyFile = 3 };

struct KeyPlace {
  // The key file is configDir/coffrely/sealer.key (on Windows configDir\Coffrely-keys\sealer.key).
  std::filesystem::path configDir;
  bool tryKeyring = true;           // false: never talk to the desktop keyring
  std::filesystem::path keepOutOf;  // the data folder: a key file inside it is refused
};

// The place for this user: the configuration folder ($XDG_CONFIG_HOME, else ~/.config), and the
// desktop keyring unless COFFRELY_NO_KEYRING is set to a non-empty value other than "0". The
// tests set that variable so they never write into the keyring of whoever runs them.
KeyPlace userKeyPlace();

std::filesystem::path keyFilePath(const std::filesystem::path& configDir);

// XChaCha20-Poly1305 under one random 32-byte key per user. The key sits in the desktop keyring
// (Secret Service) when one answers promptly, else in a key file only its owner can read.
//
// A sealed value: format version (1 byte), KeySource (1 byte), 24-byte nonce, ciphertext with
// its 16-byte tag. The two header bytes are the additional data, so neither can be changed
// without the value failing to open.
class UserKeySealer final : public Sealer {
 public:
  explicit UserKeySealer(KeyPlace place);

  Bytes seal(std::span<const std::uint8_t> plain) override;
  Bytes open(std::span<const std::uint8_t> sealed) override;

 private:
  KeyPlace place_;
};

}  // namespace coffrely::secrets
