#pragma once
// Libraries that only a rare feature needs are opened when it is first used rather than linked:
// linked, they and everything under them would be loaded and relocated at every start of the
// program, whichever feature that run uses.
#include <string>

namespace coffrely {

class RuntimeLibrary {
 public:
  // Opens `file` (a path, or a library name looked up the usual way) and keeps it open for the
  // rest of the run: its code may be running until the process ends. Never throws; failure()
  // says what went wrong.
  explicit RuntimeLibrary(const std::string& file);

  // The named entry point, or nullptr with the reason kept in failure().
  void* symbol(const char* name);

  // Points `entry` at the named function. The type comes from the caller's declaration of it
  // (its header), so a prototype that does not match fails to compile rather than at run time.
  template <class Function>
  void take(Function*& entry, const char* name) {
    entry = reinterpret_cast<Function*>(symbol(name));
  }

  // Empty while the library opened and every entry point asked for was found; otherwise the
  // first thing that failed.
  const std::string& failure() const { return failure_; }

 private:
  void* handle_ = nullptr;
  std::string file_;
  std::string failure_;
};

// A set of entry points taken from one library, and what failed while taking them (empty when
// nothing did).
template <class Entries>
struct LoadedEntries {
  Entries entries;
  std::string failure;
};

// Opens `file` and lets `takeAll(library, entries)` take each entry point into `entries`.
template <class Entries, class TakeAll>
LoadedEntries<Entries> loadEntries(const std::string& file, TakeAll&& takeAll) {
  LoadedEntries<Entries> loaded;
  RuntimeLibrary library(file);
  takeAll(library, loaded.entries);
  loaded.failure = library.failure();
  return loaded;
}

}  // namespace coffrely
