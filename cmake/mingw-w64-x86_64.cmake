# Cross-building for 64-bit Windows with Debian's mingw-w64. Only the posix threading model of
# its compiler has std::thread, std::mutex and std::condition_variable_any, and the system's
# default is the win32 model, so the -posix compilers are named here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(COFFRELY_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${COFFRELY_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${COFFRELY_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${COFFRELY_MINGW}-windres)
# The Windows libraries built from Debian's sources (scripts/windows-deps) come first, then the
# toolchain's own folder; the build machine's folders are never searched for libraries.
set(CMAKE_FIND_ROOT_PATH ${COFFRELY_WINDOWS_DEPS} /usr/${COFFRELY_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
