/*
 * Opens a shared library with dlopen and resolves entry points through dlsym.
 */
#include "base/runtime_library.h"

#include <dlfcn.h>

namespace coffrely {

RuntimeLibrary::RuntimeLibrary(const std::string& file) : file_(file) {
  // RTLD_NOW binds undefined functions here, so a missing one fails the load, not a later call.
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    failure_ = "cannot load " + file + ": " + (reason ? reason : "unknown error");
  }
}

void* RuntimeLibrary::symbol(const char* name) {
  if (!handle_) return nullptr;
  void* found = dlsym(handle_, name);
  if (!found && failure_.empty()) failure_ = file_ + " has no " + name;
  return found;
}

}  // namespace coffrely
