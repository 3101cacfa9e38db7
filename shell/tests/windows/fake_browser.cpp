// Stands in for Edge in the Windows leg: writes its command line to the file named by
// COFFRELY_FAKE_BROWSER_LOG, stays open a moment as a window would, and closes.
#include <windows.h>

#include <cstdio>

int main() {
  wchar_t log[MAX_PATH];
  if (GetEnvironmentVariableW(L"COFFRELY_FAKE_BROWSER_LOG", log, MAX_PATH) == 0) return 2;
  FILE* out = _wfopen(log, L"wb");
  if (!out) return 3;
  const wchar_t* line = GetCommandLineW();
  const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
  char text[8192];
  if (size <= 0 || size > static_cast<int>(sizeof text)) return 4;
  WideCharToMultiByte(CP_UTF8, 0, line, -1, text, size, nullptr, nullptr);
  std::fputs(text, out);
  std::fclose(out);
  Sleep(2000);
  return 0;
}
