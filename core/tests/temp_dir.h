/*
 * Gives a test its own folder on disk and small helpers to fill and read it. A `TempDir` makes the
 * folder when constructed and deletes it with its contents when destroyed, so it must outlive
 * whatever still uses files there.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

class TempDir {
 public:
  TempDir() {
#ifdef _WIN32
    // No mkdtemp: a random name made with create_directory, which fails on one that exists.
    std::random_device seed;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      auto candidate = std::filesystem::temp_directory_path() / ("coffrely-test-" + std::to_string(seed()));
      if (std::filesystem::create_directory(candidate)) path_ = candidate;
    }
    if (path_.empty()) throw std::runtime_error("no free temporary folder name");
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "coffrely-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer; `pattern`
    // then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
#endif
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have taken rights off the folder, which would stop the removal. The error code
    // keeps the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& part) const { return path_ / part; }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& file, const std::string& content) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

inline std::string readFile(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
