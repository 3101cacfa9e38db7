#pragma once
// The page's files, carried inside the executable (generated from frontend/dist at build time).
#include <string_view>

namespace coffrely::shell {

struct Asset {
  std::string_view path;  // "/index.html", "/assets/index.js", ...
  std::string_view mimeType;
  std::string_view data;
};

// The file at an address path ("/" means "/index.html"); nullptr when there is none.
const Asset* findAsset(std::string_view path);

// The page's Content-Security-Policy, the same in the window and in local web mode.
extern const char* const kContentSecurityPolicy;

}  // namespace coffrely::shell
