/*
 * Checks three path helpers: a comparison of made-up paths, a rewrite of stored paths in a SQLite
 * column, and the removal of real files in a temporary folder. The first two share one rule, that
 * a folder name must match as a whole, so Ann never stands for Anna.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "db/path_column.h"
#include "paths/files.h"
#include "temp_dir.h"

using namespace coffrely;

// A shared beginning is not enough: "/a/bc" starts with "/a/b" but is a sibling. A trailing slash
// on the folder changes nothing, and a relative path is not inside an absolute folder or the other
// way round.
TEST(InsideFolder, ComparesWholePartsAndNeverTheFolderItself) {
  const struct {
    std::string folder, path;
    bool inside;
  } cases[] = {
      {"/a/b", "/a/b/c", true}, {"/a/b", "/a/b/c/d.pdf", true}, {"/a/b/", "/a/b/c", true},   {"a/b", "a/b/c", true},
      {"/", "/a", true},        {"/a/b", "/a/bc", false},       {"/a/b", "/a/bc/d", false},  {"/a/b", "/a/b", false},
      {"/a/b/", "/a/b", false}, {"/a/b", "/a", false},          {"/a/b", "/x/a/b/c", false}, {"/a/b", "a/b/c", false},
      {"a/b", "/a/b/c", false},
  };
  for (const auto& c : cases) EXPECT_EQ(paths::isInside(c.folder, c.path), c.inside) << c.folder << " | " << c.path;
}

TEST(PathColumn, RewritesOnlyPathsInsideTheMovedFolder) {
  TempDir dir;
  SQLite::Database db((dir / "t.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE doc (id TEXT PRIMARY KEY, file_path TEXT)");
  db.exec(
      "INSERT INTO doc VALUES ('1', 'profiles/Ann/a.pdf'), ('2', 'profiles/Ann/x/b.pdf'), "
      "('3', 'profiles/Anna/c.pdf'), ('4', NULL), ('5', 'profiles/Ann_/d.pdf'), ('6', 'other/profiles/Ann/e.pdf')");
  // NULL is read as an empty string, so the untouched row 4 shows up as "".
  auto pathOf = [&](const std::string& id) {
    SQLite::Statement q(db, "SELECT COALESCE(file_path, '') FROM doc WHERE id = ?");
    q.bind(1, id);
    q.executeStep();
    return q.getColumn(0).getString();
  };

  // The result is the number of rows changed, here 1 and 2. The slash closing the old prefix keeps
  // Anna and Ann_ out, and row 6 holds the prefix only in its middle.
  EXPECT_EQ(db::rewritePathColumn(db, "doc", "file_path", "profiles/Ann/", "profiles/Bea/"), 2);
  EXPECT_EQ(pathOf("1"), "profiles/Bea/a.pdf");
  EXPECT_EQ(pathOf("2"), "profiles/Bea/x/b.pdf");
  EXPECT_EQ(pathOf("3"), "profiles/Anna/c.pdf");
  EXPECT_EQ(pathOf("4"), "");
  EXPECT_EQ(pathOf("5"), "profiles/Ann_/d.pdf");
  EXPECT_EQ(pathOf("6"), "other/profiles/Ann/e.pdf");

  // Equal prefixes leave nothing to do. An empty old prefix would begin every path, so it must
  // change no row.
  EXPECT_EQ(db::rewritePathColumn(db, "doc", "file_path", "profiles/Bea/", "profiles/Bea/", "rewrite"), 0);
  EXPECT_EQ(db::rewritePathColumn(db, "doc", "file_path", "", "profiles/Cy/", "rewrite"), 0);
  EXPECT_EQ(pathOf("1"), "profiles/Bea/a.pdf");

  // A failure names the step.
  try {
    db::rewritePathColumn(db, "doc", "no_such_column", "profiles/Bea/", "profiles/Cy/", "rewrite doc paths");
    ADD_FAILURE() << "a missing column was rewritten";
  } catch (const std::exception& e) {
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the step's name.
    EXPECT_EQ(std::string(e.what()).rfind("rewrite doc paths: ", 0), 0u) << e.what();
  }
}

// A file already gone is no failure; one that cannot go (a folder with something in it) says why.
TEST(RemoveFileIfPresent, RemovesQuietlyAndReportsWhatStays) {
  TempDir dir;
  const auto file = dir.path() / "a.pdf";
  { std::ofstream(file) << "x"; }
  // An empty string means success; otherwise the result is the reason.
  EXPECT_EQ(paths::removeFileIfPresent(file), "");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(paths::removeFileIfPresent(file), "");

  const auto folder = dir.path() / "kept";
  // The inner folder keeps the outer one from being empty, which makes the removal fail.
  std::filesystem::create_directories(folder / "inside");
  EXPECT_NE(paths::removeFileIfPresent(folder), "");
  EXPECT_TRUE(std::filesystem::exists(folder / "inside"));
}
