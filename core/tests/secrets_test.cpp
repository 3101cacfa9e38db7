/*
 * Checks saved PDF passwords at three depths: the calls of the app by name, the store that lists
 * them, and the sealer that encrypts them under a key kept per user. The app finds the key folder
 * through XDG_CONFIG_HOME, so a test plays another user by changing that variable for a scope,
 * while the lower tests hand a folder to the sealer directly. A global environment redirects the
 * variable before the first test runs. A sealed value records in its second byte which key it
 * needs, and opening follows that byte.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "call_helpers.h"
#include "secrets/sealer.h"
#include "secrets/store.h"

using coffrely::Bytes;
using coffrely::Json;
using coffrely::secrets::KeyPlace;
using coffrely::secrets::UserKeySealer;
namespace fs = std::filesystem;

namespace {

// Every test in this binary seals with a key of its own: the user's configuration folder and
// desktop keyring are never touched, whoever runs the tests.
class PrivateSealerHome : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
    setenv("COFFRELY_NO_KEYRING", "1", 1);
  }

 private:
  TempDir home_;
};
// gtest takes ownership, so nothing here deletes the object. Initialising this variable registers
// the environment before main() starts the tests; the pointer itself is not needed afterwards.
[[maybe_unused]] auto* const privateSealerHome = ::testing::AddGlobalTestEnvironment(new PrivateSealerHome);

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // A null value removes the variable for the scope. Only the pointer to the name is kept, so the
  // name must outlive this object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may overwrite the text that getenv points to.
    // An empty optional means the variable was not set, which the destructor restores by unsetting
    // it.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// lstat reports on a link itself, not its target. The mask drops the file type and keeps the
// permission bits; a failed call gives 0, which matches none of the modes expected below.
unsigned modeOf(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

KeyPlace keyFileOnly(const fs::path& configDir) { return {.configDir = configDir, .tryKeyring = false}; }

}  // namespace

// ---- the bound methods ----

class PdfPasswordTest : public AppTest {
 protected:
  Json save(const std::string& label, const std::string& password) {
    return call("SavePdfPassword", {"Guest", label, password});
  }
  std::string saveError(const std::string& label, const std::string& password) {
    return callError("SavePdfPassword", Json::array({"Guest", label, password}));
  }
  std::vector<std::string> listedLabels() {
    std::vector<std::string> labels;
    for (const auto& p : call("ListPdfPasswords", {"Guest"})) labels.push_back(p["label"]);
    return labels;
  }
  fs::path keyFile() const { return coffrely::secrets::keyFilePath(std::getenv("XDG_CONFIG_HOME")); }
};

TEST_F(PdfPasswordTest, SaveTrimsTheLabelAndRefusesItAgainInAnyCase) {
  Json saved = save("  Bank \t", "s3cret");
  EXPECT_EQ(saved["label"], "Bank");
  EXPECT_EQ(saved["lastUsedAt"], "");
  EXPECT_FALSE(saved["id"].get<std::string>().empty());
  EXPECT_FALSE(saved["createdAt"].get<std::string>().empty());
  EXPECT_EQ(call("ListPdfPasswords", {"Guest"}), Json::array({saved}));

  for (const char* again : {"bank", " BANK ", "Bank"}) {
    EXPECT_EQ(saveError(again, "other"), "a saved password with that name already exists") << again;
  }
  EXPECT_EQ(listedLabels(), std::vector<std::string>{"Bank"});
}

TEST_F(PdfPasswordTest, SaveChecksLabelAndPasswordButKeepsSpacesOfThePassword) {
  struct Case {
    const char* label;
    const char* password;
    const char* error;  // "" when the save succeeds and the password comes back unchanged
  };
  // Labels are trimmed of the no-break space as well as of ASCII blanks, so the second label
  // counts as empty. A password of three spaces is not empty and must come back with all three.
  const Case cases[] = {
      {"", "x", "a name for the password is required"},
      {" \t\u00a0", "x", "a name for the password is required"},
      {"Card", "", "the password is empty"},
      {"Spaces", "   ", ""},
      {"Padded", "  pa ss  ", ""},
      {"Unicode", "pässwörd ✓", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (*c.error) {
      EXPECT_EQ(saveError(c.label, c.password), c.error);
      continue;
    }
    std::string id = save(c.label, c.password)["id"];
    EXPECT_EQ(call("UsePdfPassword", {"Guest", id}), c.password);
  }
  EXPECT_EQ(listedLabels().size(), 3u);
}

TEST_F(PdfPasswordTest, ListPutsTheLastUsedFirstAndNeverUsedOnesNewestFirst) {
  std::map<std::string, std::string> ids;
  for (const char* label : {"A", "B", "C"}) ids[label] = save(label, std::string("pw-") + label)["id"];
  EXPECT_EQ(listedLabels(), (std::vector<std::string>{"C", "B", "A"}));

  // Using a password stamps it, which lifts A above the never used C and B; using B next puts it
  // above A, as the later use wins.
  EXPECT_EQ(call("UsePdfPassword", {"Guest", ids["A"]}), "pw-A");
  EXPECT_EQ(listedLabels(), (std::vector<std::string>{"A", "C", "B"}));
  call("UsePdfPassword", {"Guest", ids["B"]});
  EXPECT_EQ(listedLabels(), (std::vector<std::string>{"B", "A", "C"}));

  Json listed = call("ListPdfPasswords", {"Guest"});
  EXPECT_NE(listed[0]["lastUsedAt"], "");
  EXPECT_EQ(listed[2]["lastUsedAt"], "");
}

TEST_F(PdfPasswordTest, UnknownIdsChangeNothing) {
  save("A", "pw");
  Json before = call("ListPdfPasswords", {"Guest"});
  EXPECT_EQ(callError("UsePdfPassword", Json::array({"Guest", "no-such-id"})), "saved password not found");
  EXPECT_EQ(callError("DeletePdfPassword", Json::array({"Guest", "no-such-id"})), "saved password not found");
  EXPECT_EQ(call("ListPdfPasswords", {"Guest"}), before);
  EXPECT_EQ(callError("ListPdfPasswords", Json::array({"Nobody"})), "profile not found");
}

TEST_F(PdfPasswordTest, DeleteRemovesOnlyThatPassword) {
  std::string a = save("A", "pw-a")["id"];
  save("B", "pw-b");
  call("DeletePdfPassword", {"Guest", a});
  EXPECT_EQ(listedLabels(), std::vector<std::string>{"B"});
  EXPECT_EQ(callError("UsePdfPassword", Json::array({"Guest", a})), "saved password not found");
  // The name is free again once its password is gone.
  save("a", "pw-a2");
}

TEST_F(PdfPasswordTest, TheKeyStaysOutsideTheDataFolderAndThePasswordOutOfTheFile) {
  const std::string password = "findable-plain-password";
  save("A", password);
  EXPECT_EQ(modeOf(keyFile()), 0600u);
  EXPECT_EQ(modeOf(keyFile().parent_path()), 0700u);
  // Walks the whole data folder, databases included: nothing in it may bear the key file's name,
  // and no regular file may contain the password as plain bytes.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    EXPECT_NE(entry.path().filename(), "sealer.key") << entry.path();
    if (entry.is_regular_file()) {
      EXPECT_FALSE(contains(readFile(entry.path()), password)) << entry.path();
    }
  }

  // A configuration folder that lies inside the data folder would put the key into every export.
  ScopedEnv inside("XDG_CONFIG_HOME", (dir / "config").c_str());
  std::string error = saveError("B", password);
  EXPECT_EQ(error.rfind("encrypt: key folder ", 0), 0u) << error;
  EXPECT_TRUE(contains(error, "lies inside the data folder")) << error;
  // The check comes before anything is created, so the refused save leaves no key folder behind.
  EXPECT_FALSE(fs::exists(dir / "config" / "coffrely"));
}

TEST_F(PdfPasswordTest, APasswordSealedUnderAnotherKeyIsRefusedWithoutShowingIt) {
  const std::string password = "never-shown-password";
  std::string id = save("A", password)["id"];
  // Kept for the last check. Saving B later moves A from index 0 to 1, because neither has been
  // used and the newer one lists first.
  Json before = call("ListPdfPasswords", {"Guest"});

  TempDir otherUser;
  ScopedEnv other("XDG_CONFIG_HOME", otherUser.path().c_str());
  ::testing::internal::CaptureStderr();
  // The other folder is still empty. Opening reports the missing key and does not make one, since
  // a new key could not open an old value.
  std::string missingKey = callError("UsePdfPassword", Json::array({"Guest", id}));
  // Sealing does make a key when there is none, so the next attempt on A meets a wrong key instead
  // of a missing one.
  save("B", "makes-another-key");
  std::string otherKey = callError("UsePdfPassword", Json::array({"Guest", id}));
  std::string logged = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(missingKey.rfind("decrypt: key file ", 0), 0u) << missingKey;
  EXPECT_TRUE(contains(missingKey, "is missing")) << missingKey;
  EXPECT_EQ(otherKey, "decrypt: the sealed value was altered or sealed under another key");
  EXPECT_FALSE(contains(logged, password));
  // A failed use is not a use.
  EXPECT_EQ(call("ListPdfPasswords", {"Guest"})[1], before[0]);
}

TEST_F(PdfPasswordTest, ANewerFileIsRefusedWithTheStoresPrefix) {
  fs::create_directories(dir / "profiles" / "Guest" / "db");
  // The database object is a temporary and closes at the end of the statement, so the app later
  // opens a file that already carries version 2.
  SQLite::Database(fs::path(dir / "profiles" / "Guest" / "db" / "secrets.db").string(),
                   SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
      .exec("PRAGMA user_version = 2");
  EXPECT_EQ(callError("ListPdfPasswords", Json::array({"Guest"})),
            "migrate secrets db: this data was saved by a newer version of Coffrely (schema 2, this app knows up "
            "to 1); update the app to open it");
}

// ---- the store on its own ----

TEST(SecretStore, ListOrdersStampsByTimeNotByText) {
  TempDir dir;
  UserKeySealer sealer(keyFileOnly(dir / "config"));
  // Opening creates the file and its table, which the second connection below relies on: it opens
  // without OPEN_CREATE.
  auto store = coffrely::secrets::Store::open(coffrely::secrets::Store::fileIn(dir.path()), sealer);
  {
    SQLite::Database db((dir / "secrets.db").string(), SQLite::OPEN_READWRITE);
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 1);
    struct Row {
      const char* label;
      const char* createdAt;
      const char* lastUsedAt;
    };
    // As text, "…:07Z" sorts after "…:07.5Z" and "…:05Z" after "…:05.5Z".
    const Row rows[] = {
        {"used at 07", "2025-01-01T00:00:00Z", "2025-03-06T10:00:07Z"},
        {"never, saved at 05", "2025-03-05T08:30:05Z", ""},
        {"used at 07.12", "2025-01-01T00:00:00Z", "2025-03-06T10:00:07.12Z"},
        {"used at 06.999999999", "2025-01-02T00:00:00Z", "2025-03-06T10:00:06.999999999Z"},
        {"never, saved at 05.5", "2025-03-05T08:30:05.5Z", ""},
        {"used at 07.5", "2025-01-01T00:00:00Z", "2025-03-06T10:00:07.5Z"},
        {"never, saved at 04.9", "2025-03-05T08:30:04.9Z", ""},
    };
    // The one-byte secret is only a filler, as listing works without opening it. The label doubles
    // as the id.
    SQLite::Statement insert(db,
                             "INSERT INTO pdf_password (id, label, secret, created_at, last_used_at) "
                             "VALUES (?, ?, x'00', ?, ?)");
    for (const auto& row : rows) {
      insert.bind(1, row.label);
      insert.bind(2, row.label);
      insert.bind(3, row.createdAt);
      insert.bind(4, row.lastUsedAt);
      insert.exec();
      insert.reset();
    }
  }
  std::vector<std::string> labels;
  for (const auto& p : store->list()) labels.push_back(p.label);
  // Digits after the point count as a fraction: .5 is later than .12, though 5 is less than 12,
  // and a stamp without a fraction comes before both.
  EXPECT_EQ(labels, (std::vector<std::string>{"used at 07.5", "used at 07.12", "used at 07", "used at 06.999999999",
                                              "never, saved at 05.5", "never, saved at 05", "never, saved at 04.9"}));
}

// ---- the sealer ----

TEST(Sealer, RoundTripsAndNeverRepeatsASealedForm) {
  TempDir dir;
  UserKeySealer sealer(keyFileOnly(dir.path()));
  for (std::string plain :
       {std::string(), std::string("p"), std::string("   "), std::string("pässwörd ✓"), std::string(4096, 'x')}) {
    Bytes first = sealer.sealText(plain);
    Bytes second = sealer.sealText(plain);
    EXPECT_NE(first, second);
    // Sealing adds 42 bytes whatever the length: an empty text gives 42 and the 4096 letters give
    // 4138.
    EXPECT_EQ(first.size(), 2 + 24 + plain.size() + 16);
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[1], static_cast<std::uint8_t>(coffrely::secrets::KeySource::keyFile));
    EXPECT_EQ(sealer.open(first), bytesOf(plain));
    // Another sealer of the same user opens it too.
    EXPECT_EQ(UserKeySealer(keyFileOnly(dir.path())).open(second), bytesOf(plain));
  }
}

TEST(Sealer, AnyChangedByteOrAnotherKeyIsRefused) {
  TempDir dir;
  const std::string password = "tamper-proof";
  UserKeySealer sealer(keyFileOnly(dir / "mine"));
  const Bytes sealed = sealer.sealText(password);
  // Covers each byte, the two leading ones included, with its lowest and its highest bit flipped
  // in turn.
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    for (std::uint8_t flip : {0x01, 0x80}) {
      Bytes changed = sealed;
      changed[i] ^= flip;
      std::string error = errorOf([&] { sealer.open(changed); });
      EXPECT_FALSE(error.empty()) << "byte " << i;
      EXPECT_FALSE(contains(error, password)) << error;
    }
  }
  // With 42 bytes of overhead, 41 is one short of the smallest sealed value. The 12 characters
  // here seal to 54 bytes, so the last cut keeps 53.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{41}, sealed.size() - 1}) {
    Bytes shorter(sealed.begin(), sealed.begin() + static_cast<long>(cut));
    EXPECT_FALSE(errorOf([&] { sealer.open(shorter); }).empty()) << cut;
  }

  UserKeySealer other(keyFileOnly(dir / "theirs"));
  // Makes the second key; without it the open below would report a missing key file, not a wrong
  // key.
  other.sealText("their own key");
  std::string error = errorOf([&] { other.open(sealed); });
  EXPECT_EQ(error, "the sealed value was altered or sealed under another key");
  // A value that names the keyring is not opened with the key file instead.
  Bytes renamed = sealed;
  renamed[1] = static_cast<std::uint8_t>(coffrely::secrets::KeySource::keyring);
  EXPECT_EQ(errorOf([&] { sealer.open(renamed); }),
            "the key of this value is in the desktop keyring, which is turned off");
}

TEST(Sealer, KeyFileIsPrivateAndALooseOneIsRefused) {
  struct Case {
    const char* name;
    // Gets the path of a sound key file and spoils one property of it or its folder.
    std::function<void(const fs::path& file)> loosen;
    const char* reason;
  };
  const Case cases[] = {
      {"file readable by others", [](const fs::path& f) { fs::permissions(f, fs::perms(0644)); },
       "is open to other users (mode 0644)"},
      {"folder open to the group", [](const fs::path& f) { fs::permissions(f.parent_path(), fs::perms(0750)); },
       "is open to other users (mode 0750)"},
      {"file is a link",
       [](const fs::path& f) {
         // The key's bytes stay the same, so only the link itself can be the reason for refusal.
         fs::rename(f, f.parent_path() / "elsewhere");
         fs::create_symlink(f.parent_path() / "elsewhere", f);
       },
       "is a symbolic link"},
      {"file cut short", [](const fs::path& f) { fs::resize_file(f, 10); }, "is damaged"},
      {"file grown", [](const fs::path& f) { fs::resize_file(f, 33); }, "is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    UserKeySealer sealer(keyFileOnly(dir.path()));
    const Bytes sealed = sealer.sealText("x");
    const fs::path file = coffrely::secrets::keyFilePath(dir.path());
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(file.parent_path()), 0700u);
    EXPECT_EQ(fs::file_size(file), 32u);

    c.loosen(file);
    // Read after loosening, since the two resized cases change the content themselves. The
    // comparison shows that neither call rewrote the file.
    const std::string before = readFile(file);
    EXPECT_TRUE(contains(errorOf([&] { sealer.open(sealed); }), c.reason));
    // Sealing must not quietly replace a key that older values need.
    EXPECT_TRUE(contains(errorOf([&] { sealer.sealText("y"); }), c.reason));
    EXPECT_EQ(readFile(file), before);
  }
}

TEST(Sealer, KeyFileOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "handing a file to another user needs root";
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "folder" : "file");
    TempDir dir;
    UserKeySealer sealer(keyFileOnly(dir.path()));
    const Bytes sealed = sealer.sealText("x");
    const fs::path file = coffrely::secrets::keyFilePath(dir.path());
    // Root can read the file whoever owns it, so the refusal has to come from a check of the
    // owner. ASSERT stops here if the owner did not change, as the checks below would mean
    // nothing.
    ASSERT_EQ(::chown((folder ? file.parent_path() : file).c_str(), 65534, 65534), 0);
    EXPECT_TRUE(contains(errorOf([&] { sealer.open(sealed); }), "belongs to another user"));
    EXPECT_TRUE(contains(errorOf([&] { sealer.sealText("y"); }), "belongs to another user"));
  }
}

TEST(Sealer, WithoutASessionBusTheKeyFileIsUsed) {
  TempDir dir;
  ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  // A D-Bus client without an address may look for the bus socket in this folder, so it is pointed
  // at one that has none.
  ScopedEnv noRuntime("XDG_RUNTIME_DIR", dir.path().c_str());
  UserKeySealer sealer({.configDir = dir.path(), .tryKeyring = true});
  Bytes sealed = sealer.sealText("x");
  EXPECT_EQ(sealed[1], static_cast<std::uint8_t>(coffrely::secrets::KeySource::keyFile));
  EXPECT_TRUE(fs::exists(coffrely::secrets::keyFilePath(dir.path())));
  EXPECT_EQ(sealer.open(sealed), bytesOf("x"));
}

// Needs a throwaway Secret Service on a private session bus: scripts/test-keyring provides one
// and sets COFFRELY_TEST_KEYRING. Never run against the keyring of whoever runs the tests.
TEST(SealerKeyring, KeepsTheKeyInTheKeyringAndStillOpensKeyFileValues) {
  if (!std::getenv("COFFRELY_TEST_KEYRING")) GTEST_SKIP() << "run scripts/test-keyring";
  TempDir dir;
  // Made first and with the key file, so that the keyring sealer below finds a value of the other
  // kind in the same folder.
  const Bytes fromFile = UserKeySealer(keyFileOnly(dir / "config")).sealText("sealed before the keyring");

  UserKeySealer sealer({.configDir = dir / "config", .tryKeyring = true});
  const Bytes fromKeyring = sealer.sealText("sealed with the keyring");
  // Later checks assume a keyring value, so the test stops here if the sealer fell back to the key
  // file.
  ASSERT_EQ(fromKeyring[1], static_cast<std::uint8_t>(coffrely::secrets::KeySource::keyring));
  EXPECT_EQ(sealer.open(fromKeyring), bytesOf("sealed with the keyring"));
  // Both kinds open in one sealer, since the second byte of each value names its key.
  EXPECT_EQ(sealer.open(fromFile), bytesOf("sealed before the keyring"));

  // The key belongs to the user, not to a folder; a second seal reuses it.
  UserKeySealer elsewhere({.configDir = dir / "other", .tryKeyring = true});
  EXPECT_EQ(elsewhere.open(fromKeyring), bytesOf("sealed with the keyring"));
  EXPECT_EQ(elsewhere.sealText("again")[1], static_cast<std::uint8_t>(coffrely::secrets::KeySource::keyring));
  // With the key in the keyring, neither opening nor sealing creates the configuration folder.
  EXPECT_FALSE(fs::exists(dir / "other"));

  Bytes changed = fromKeyring;
  changed.back() ^= 1;
  EXPECT_EQ(errorOf([&] { sealer.open(changed); }), "the sealed value was altered or sealed under another key");
}
