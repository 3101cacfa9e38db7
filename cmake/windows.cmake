# The Windows build (cross-built with mingw-w64, see mingw-w64-x86_64.cmake): the core,
# `coffrely.exe` (call, local web mode, the browser's app window) and the core's tests. The
# libraries come from scripts/windows-deps (COFFRELY_WINDOWS_DEPS); the page is embedded by the
# build machine's own embed_assets from the Linux build (COFFRELY_HOST_TOOLS).
set(COFFRELY_WINDOWS_DEPS "" CACHE PATH "prefix the Windows libraries were built into")
set(COFFRELY_HOST_TOOLS "" CACHE PATH "Linux build folder holding embed_assets")
if(NOT COFFRELY_WINDOWS_DEPS OR NOT COFFRELY_HOST_TOOLS)
  message(FATAL_ERROR "the Windows build needs COFFRELY_WINDOWS_DEPS and COFFRELY_HOST_TOOLS")
endif()
set(DEPS ${COFFRELY_WINDOWS_DEPS})

# UTF-16 everywhere the system is called, Windows 10 and later, no min/max macros.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00
                        # localtime_r and gmtime_r from mingw's time.h
                        _POSIX_THREAD_SAFE_FUNCTIONS)
# The C++ runtime and winpthreads go into every executable, so coffrely.exe needs no DLL of
# the compiler beside it. Exceptions crossing into coffrely-serve.dll meet the same typeinfo
# names, which is how mingw's runtime compares them.
add_link_options(-static -static-libgcc -static-libstdc++)

add_library(win_sqlite3 STATIC IMPORTED)
set_target_properties(win_sqlite3 PROPERTIES IMPORTED_LOCATION ${DEPS}/lib/libsqlite3.a
                      INTERFACE_INCLUDE_DIRECTORIES ${DEPS}/include)
add_library(win_sqlitecpp STATIC IMPORTED)
set_target_properties(win_sqlitecpp PROPERTIES IMPORTED_LOCATION ${DEPS}/lib/libSQLiteCpp.a
                      INTERFACE_INCLUDE_DIRECTORIES ${DEPS}/include INTERFACE_LINK_LIBRARIES win_sqlite3)
add_library(win_sodium STATIC IMPORTED)
set_target_properties(win_sodium PROPERTIES IMPORTED_LOCATION ${DEPS}/lib/libsodium.a
                      INTERFACE_INCLUDE_DIRECTORIES ${DEPS}/include INTERFACE_COMPILE_DEFINITIONS SODIUM_STATIC
                      INTERFACE_LINK_LIBRARIES advapi32)
add_library(win_utf8proc STATIC IMPORTED)
set_target_properties(win_utf8proc PROPERTIES IMPORTED_LOCATION ${DEPS}/lib/libutf8proc.a
                      INTERFACE_INCLUDE_DIRECTORIES ${DEPS}/include INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
find_library(WIN_ZLIB NAMES libz.a REQUIRED)
add_library(win_zip STATIC IMPORTED)
set_target_properties(win_zip PROPERTIES IMPORTED_LOCATION ${DEPS}/lib/libzip.a
                      INTERFACE_INCLUDE_DIRECTORIES ${DEPS}/include INTERFACE_LINK_LIBRARIES "${WIN_ZLIB};bcrypt")
add_library(win_headers INTERFACE)
target_include_directories(win_headers SYSTEM INTERFACE ${DEPS}/include)
target_compile_definitions(win_headers INTERFACE FMT_HEADER_ONLY)
add_library(win_gtest STATIC IMPORTED)
set_target_properties(win_gtest PROPERTIES IMPORTED_LOCATION ${DEPS}/lib/libgtest.a
                      INTERFACE_INCLUDE_DIRECTORIES ${DEPS}/include)
add_library(win_gtest_main STATIC IMPORTED)
set_target_properties(win_gtest_main PROPERTIES IMPORTED_LOCATION ${DEPS}/lib/libgtest_main.a
                      INTERFACE_LINK_LIBRARIES win_gtest)
find_package(Threads REQUIRED)

# ---- core: the same sources, with the Linux-only ones swapped for their Windows forms ----
file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/core/src/*.cpp)
list(FILTER CORE_SOURCES EXCLUDE REGEX "/secrets/keyring\\.cpp$|/base/runtime_library\\.cpp$")
add_library(coffrely_core STATIC ${CORE_SOURCES})
target_include_directories(coffrely_core PUBLIC ${CMAKE_SOURCE_DIR}/core/src)
target_compile_options(coffrely_core PRIVATE ${COFFRELY_CODE_WARNINGS})
target_link_libraries(coffrely_core PUBLIC win_sqlitecpp win_sodium win_utf8proc win_zip win_headers
                      Threads::Threads crypt32 shell32 ole32 bcrypt)

# ---- the page, embedded by the build machine's tool ----
set(DIST_DIR ${CMAKE_SOURCE_DIR}/frontend/dist)
file(GLOB_RECURSE DIST_FILES CONFIGURE_DEPENDS ${DIST_DIR}/*)
set(ASSETS_CPP ${CMAKE_BINARY_DIR}/generated/assets_data.cpp)
add_custom_command(
  OUTPUT ${ASSETS_CPP}
  COMMAND ${COFFRELY_HOST_TOOLS}/embed_assets ${ASSETS_CPP} ${DIST_DIR} ${DIST_FILES}
  DEPENDS ${COFFRELY_HOST_TOOLS}/embed_assets ${DIST_FILES}
  COMMENT "Embedding the page")

# ---- the shell ----
add_library(coffrely_serve_objects OBJECT shell/serve.cpp)
target_include_directories(coffrely_serve_objects PUBLIC ${CMAKE_SOURCE_DIR}/shell)
target_compile_options(coffrely_serve_objects PRIVATE ${COFFRELY_CODE_WARNINGS})
target_link_libraries(coffrely_serve_objects PUBLIC win_headers win_sodium Threads::Threads ws2_32)
# Local web mode is a DLL beside the executable, as on Linux, so `coffrely.exe call` never
# starts the HTTP server's sockets library.
add_library(coffrely_serve SHARED $<TARGET_OBJECTS:coffrely_serve_objects>)
target_link_libraries(coffrely_serve PRIVATE coffrely_serve_objects)
set_target_properties(coffrely_serve PROPERTIES PREFIX "" OUTPUT_NAME coffrely-serve
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_library(coffrely_shell STATIC shell/core_host.cpp shell/parts.cpp shell/desktop_windows.cpp shell/console_windows.cpp
            ${ASSETS_CPP})
set_source_files_properties(shell/core_host.cpp shell/parts.cpp shell/main.cpp shell/desktop_windows.cpp shell/console_windows.cpp
                            PROPERTIES COMPILE_OPTIONS "${COFFRELY_CODE_WARNINGS}")
target_include_directories(coffrely_shell PUBLIC ${CMAKE_SOURCE_DIR}/shell)
# main.cpp sees the HTTP library through serve.h for the options it passes.
target_link_libraries(coffrely_shell PUBLIC coffrely_core win_headers ws2_32)
add_executable(coffrely shell/main.cpp)
target_link_libraries(coffrely PRIVATE coffrely_shell)
set_target_properties(coffrely PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(coffrely coffrely_serve)

# ---- tests (run under Wine by scripts/test-windows) ----
# The sealer's tests of POSIX file modes and the desktop keyring have Windows counterparts in
# core/tests/windows/, which also holds the tests of what only Windows does.
file(GLOB CORE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/core/tests/*.cpp
     ${CMAKE_SOURCE_DIR}/core/tests/windows/*.cpp)
list(FILTER CORE_TEST_SOURCES EXCLUDE REGEX "/secrets_test\\.cpp$")
add_executable(core_tests ${CORE_TEST_SOURCES})
target_include_directories(core_tests PRIVATE ${CMAKE_SOURCE_DIR}/core/tests)
target_link_libraries(core_tests PRIVATE coffrely_core win_gtest_main)
set_target_properties(core_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Edge's stand-in for the app window's test (scripts/test-windows).
add_executable(fake_browser shell/tests/windows/fake_browser.cpp)
set_target_properties(fake_browser PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
