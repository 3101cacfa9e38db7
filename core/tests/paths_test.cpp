/*
 * Checks how names become folder names, which folder holds the program's data, and which
 * attachment paths may be opened. The data folder tests run through an order of preference: an
 * existing folder beside the program, an existing configuration folder, a new folder beside the
 * program, then a new configuration folder. Most cases run on real files in a temporary folder,
 * because the outcome depends on what exists on disk.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "paths/attachment.h"
#include "paths/data_dir.h"
#include "paths/folders.h"
#include "temp_dir.h"

using namespace coffrely;
namespace fs = std::filesystem;

TEST(SanitizeDirName, FollowsTheFolderNameRule) {
  // Outer blanks and trailing dots go first, then each forbidden or control character becomes an
  // underscore: "  a/b:c. ." shrinks to "a/b:c" and ends as "a_b_c". When nothing is left, as with
  // "...", the fallback is used.
  const struct {
    std::string name, fallback, expected;
  } cases[] = {
      {"  a/b:c. .", "profile", "a_b_c"},
      {"...", "profile", "profile"},
      {"Q1?", "account", "Q1_"},
      {"", "stream", "stream"},
      {" \t ", "folder", "folder"},
      {"<>:\"/\\|?*", "x", "_________"},
      {std::string("tab\x01name", 8), "x", "tab_name"},
      {"Mixed Case", "x", "Mixed Case"},
      {"FY2099-00", "x", "FY2099-00"},
  };
  for (const auto& c : cases) EXPECT_EQ(paths::sanitizeDirName(c.name, c.fallback), c.expected) << c.name;
}

TEST(ProfileDirs, CreatesTheSevenSubfolders) {
  TempDir dir;
  // The profile name passes through the same folder name rule, so "a/b" makes one folder a_b and
  // not two nested ones.
  paths::ensureProfileDirs(dir.path(), "a/b");
  for (auto sub : {"db", "income", "expense", "investment", "taxes", "account", "vault"}) {
    EXPECT_TRUE(fs::is_directory(dir / "profiles" / "a_b" / sub)) << sub;
  }
  EXPECT_EQ(paths::transactionDbPath(dir / "acc", " HDFC. "), dir / "acc" / "HDFC" / "transactions.db");
}

TEST(DataDir, ExistingFolderBesideTheProgramWins) {
  TempDir dir;
  fs::create_directories(dir / "bin" / "Coffrely_Database");
  fs::create_directories(dir / "config" / "Coffrely");
  // Both folders exist, so this pins which one is preferred.
  EXPECT_EQ(paths::resolveDataDir(dir / "bin", dir / "config", ""), dir / "bin" / "Coffrely_Database");
}

TEST(DataDir, ExistingConfigFolderWinsOverCreatingOne) {
  TempDir dir;
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "config" / "Coffrely");
  // The program folder could take a new data folder, but existing data must win over starting an
  // empty one.
  EXPECT_EQ(paths::resolveDataDir(dir / "bin", dir / "config", ""), dir / "config" / "Coffrely");
}

TEST(DataDir, NewFolderBesideTheProgramWinsOverANewConfigFolder) {
  TempDir dir;
  fs::create_directories(dir / "bin");
  EXPECT_EQ(paths::resolveDataDir(dir / "bin", dir / "config", ""), dir / "bin" / "Coffrely_Database");
  EXPECT_TRUE(fs::is_directory(dir / "bin" / "Coffrely_Database"));
}

TEST(DataDir, UnwritableProgramFolderLeadsToTheConfigFolder) {
  TempDir dir;
  // A file where the program folder's parent should be defeats even root, unlike permissions.
  writeFile(dir / "blocked", "a file");
  EXPECT_EQ(paths::resolveDataDir(dir / "blocked" / "bin", dir / "config", ""), dir / "config" / "Coffrely");
  EXPECT_TRUE(fs::is_directory(dir / "config" / "Coffrely"));
}

TEST(DataDir, BothFailuresAreNamed) {
  TempDir dir;
  writeFile(dir / "bin", "a file where the program folder should be");
  try {
    // With no configuration path, the third argument says why it is missing. The error must carry
    // both reasons, the second on a line of its own.
    paths::resolveDataDir(dir / "bin", fs::path(), "no configuration folder");
    FAIL() << "no error";
  } catch (const Error& e) {
    std::string text = e.what();
    EXPECT_NE(text.find("Coffrely_Database"), std::string::npos) << text;
    EXPECT_NE(text.find("\nno configuration folder"), std::string::npos) << text;
  }
}

#ifndef _WIN32  // the Windows configuration folder is tested in windows/
TEST(DataDir, ConfigFolderFollowsXdg) {
  // The value is copied because the environment belongs to the whole process and the pointer from
  // getenv may not survive setenv.
  std::string saved = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
  setenv("XDG_CONFIG_HOME", "/tmp/xdg-here", 1);
  EXPECT_EQ(paths::userConfigDir(), fs::path("/tmp/xdg-here"));
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(paths::userConfigDir(), fs::path(getenv("HOME")) / ".config");
  if (!saved.empty()) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}
#endif

TEST(AttachmentPath, ResolvesInsideAndRefusesEveryWayOut) {
  TempDir dir;
  auto data = dir / "data";
  writeFile(data / "profiles" / "P" / "account" / "E" / "s.pdf", "pdf");
  // The secret really exists next to the data folder, so a refusal below cannot be put down to a
  // missing file.
  writeFile(dir / "outside" / "secret.txt", "secret");
  // One link leads out of the data folder and the other stays within it. Links are judged by where
  // they lead, so the second must keep working.
  fs::create_directory_symlink(dir / "outside", data / "profiles" / "P" / "link");
  fs::create_directory_symlink(data / "profiles" / "P" / "account", data / "profiles" / "P" / "inner");

  EXPECT_EQ(readFile(paths::resolveAttachmentPath(data, "profiles/P/account/E/s.pdf")), "pdf");
  EXPECT_EQ(readFile(paths::resolveAttachmentPath(data, "profiles/P/inner/E/s.pdf")), "pdf");
  // Covers climbing out with "..", an absolute path, and the link to the outside. The last three
  // do not leave the data folder, but they name a folder and not a file. Each gets the same
  // message, which does not tell the cases apart.
  for (const std::string& bad : std::vector<std::string>{"../outside/secret.txt", "profiles/../../outside/secret.txt",
                                                         (dir / "outside" / "secret.txt").string(),
                                                         "profiles/P/link/secret.txt", "", ".", "profiles/P/.."}) {
    try {
      paths::resolveAttachmentPath(data, bad);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "invalid attachment path") << bad;
    }
  }
}
