#pragma once
// The page's files, carried inside the executable (generated from frontend/dist at build time).
#include <string_view>

namespace coffrely::shell {

struct Asset {
  std::string_view path;  // "/index.html", "/assets/index.js", ...
  std::string_view mimeType;
  std::string_view data;
  // The same bytes compressed once at build time; empty when compressing does not pay.
  std::string_view gzip;
  std::string_view brotli;
  // A digest of the bytes in quotes, as an entity tag names them (the compressed forms add
  // their coding to it, since each is a representation of its own).
  std::string_view etag;
};

// The file at an address path ("/" means "/index.html"); nullptr when there is none.
const Asset* findAsset(std::string_view path);

// The page's Content-Security-Policy, the same in the window and in local web mode.
// Only our own files run; the PDF reader's worker may start from a blob. Inline styles are
// allowed because the charts and React set style attributes.
inline constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; font-src 'self' data:; connect-src 'self'; worker-src 'self' blob:; "
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

}  // namespace coffrely::shell
