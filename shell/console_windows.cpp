/*
 * Both functions are meant to run before the program reads its arguments or touches its standard
 * streams, since neither changes anything already parsed or written.
 */
#include "console_windows.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "base/windows_text.h"

namespace coffrely::shell {

std::vector<std::string> utf8Arguments() {
  std::vector<std::string> out;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // An empty list means the command line could not be split.
  if (!wide) return out;
  for (int i = 0; i < count; ++i) out.push_back(utf8FromWide(wide[i]));
  LocalFree(wide);
  return out;
}

void useBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
}

}  // namespace coffrely::shell
