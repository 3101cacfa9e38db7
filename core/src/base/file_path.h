#pragma once
// Every name the core puts on disk comes from UTF-8 text (a profile, an account, a user's file
// name), and every path it reports goes back as UTF-8. A std::filesystem::path made from or
// turned into std::string reads and writes the system's narrow encoding, which on Windows is
// the ANSI code page: "Identité ₹" would be written as mojibake, or not be convertible at all.
// These two go through char8_t, which is UTF-8 on every system.
#include <filesystem>
#include <string>
#include <string_view>

namespace coffrely {

inline std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// With forward slashes whatever the system's separator: the form stored paths are kept in.
inline std::string genericUtf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace coffrely
