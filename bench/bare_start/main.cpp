// The baseline of the process-start benchmark: a program that links only SQLite, opens a
// database file in the folder it is given, reads its schema version and prints a JSON text,
// as `coffrely call Greet` prints its greeting. Usage: coffrely_bare_start DIR
#include <sqlite3.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string file = std::string(argv[1]) + "/bare.db";
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return 1;
  sqlite3_stmt* version = nullptr;
  int value = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
      sqlite3_step(version) == SQLITE_ROW) {
    value = sqlite3_column_int(version, 0);
  }
  sqlite3_finalize(version);
  sqlite3_close(db);
  std::printf("\"Hello x, version %d\"\n", value);
  return 0;
}
