// A one-off `coffrely call Greet`, start to exit, against a program that links only SQLite and
// opens one database file: what starting the program costs beyond the work of the call.
// 20 starts per run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness.h"

extern char** environ;

namespace {

constexpr int kStarts = 20;

// Runs a program to its end with its output discarded; throws when it fails.
void runQuietly(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("starting " + args.front() + " failed");
  }
}

// The data folder every start uses, removed when the run ends. The folder is an object whose
// destructor removes it: an atexit() handler registered while the path was being made ran only
// after the path itself had been destroyed, and left the folder behind.
struct ScratchFolder {
  std::filesystem::path dir;
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "coffrely-bench-start.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    dir = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

const std::filesystem::path& scratchFolder() {
  static const ScratchFolder folder;
  return folder.dir;
}

bench::Register start(
    [] {
      return bench::Comparison{
          .name = "20 starts of coffrely call Greet",
          .baselineName = "20 starts of a program linking only SQLite",
          .goalRatio = 2.0,
          .subject =
              [] {
                for (int i = 0; i < kStarts; ++i) {
                  runQuietly({COFFRELY_EXE, "--data-dir", scratchFolder().string(), "call", "Greet", R"(["x"])"});
                }
              },
          .baseline =
              [] {
                for (int i = 0; i < kStarts; ++i) runQuietly({BARE_START_EXE, scratchFolder().string()});
              },
      };
    },
    "startup");

}  // namespace
