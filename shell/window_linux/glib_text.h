#pragma once
// GLib's owned strings and errors turned into std::string, freeing what GLib handed over.
#include <glib.h>

#include <memory>
#include <string>

namespace coffrely::shell::window {

struct GFreeDeleter {
  void operator()(void* p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<char, GFreeDeleter>;

inline std::string takeString(char* owned) {
  GCharPtr holder(owned);
  return owned ? std::string(owned) : std::string();
}

inline std::string errorText(GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

}  // namespace coffrely::shell::window
