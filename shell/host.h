#pragma once
// What the parts of the program loaded only when wanted (the window, local web mode) need from
// it: the bound methods, the start and shutdown hooks, the log and the page's files. Plain
// function pointers and standard types only, so those parts carry no second copy of the core
// and the main program exports no symbols for them.
#include <string>
#include <string_view>

#include "assets.h"

namespace coffrely::shell {

struct CoreHost {
  void* context = nullptr;
  // True when a method of that name is bound (the same lookup as every call).
  bool (*knows)(void* context, std::string_view method) = nullptr;
  // Runs one bound call and returns its JSON result; throws a std::exception whose what() is the
  // message the page shows. The argument text is taken over and freed once decoded.
  std::string (*call)(void* context, std::string_view method, std::string&& args) = nullptr;
  // The window's handle for the core's runtime calls (nullptr without a window).
  void (*startup)(void* context, void* window) = nullptr;
  void (*shutdown)(void* context) = nullptr;
  void (*log)(std::string_view line) = nullptr;
  const Asset* (*findAsset)(std::string_view path) = nullptr;
};

}  // namespace coffrely::shell
