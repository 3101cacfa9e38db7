#pragma once
#include <string>

namespace coffrely::shell {

// The window and local web mode live in libraries of their own beside the executable, loaded
// only when wanted: a one-off `coffrely call` then starts without GTK, WebKit or the HTTP
// server's TLS and compression libraries. Returns the named entry point, or nullptr with the
// reason in `error`.
void* loadPart(const std::string& file, const char* entry, std::string& error);

#ifdef _WIN32
inline constexpr const char* kServePart = "coffrely-serve.dll";
#else
inline constexpr const char* kWindowPart = "coffrely-window.so";
inline constexpr const char* kServePart = "coffrely-serve.so";
#endif

}  // namespace coffrely::shell
