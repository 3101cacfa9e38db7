/*
 * Loads libraries at run time and looks up functions by name, checking that an entry point takes
 * the type of the pointer it is stored in and that a failed lookup leaves a readable reason
 * behind.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/runtime_library.h"

using namespace coffrely;

namespace {
// A system library that is always there and exports strlen.
#ifdef _WIN32
constexpr const char* kLibc = "msvcrt.dll";
#else
constexpr const char* kLibc = "libc.so.6";
#endif
}  // namespace

TEST(RuntimeLibrary, TakesEntryPointsWithTheirDeclaredTypes) {
  RuntimeLibrary libc(kLibc);
  decltype(&std::strlen) length = nullptr;
  libc.take(length, "strlen");
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("paise"), 5u);
  EXPECT_EQ(libc.failure(), "");
}

TEST(RuntimeLibrary, SaysWhatIsMissingAndKeepsTheFirstFailure) {
  RuntimeLibrary absent("libcoffrely-no-such-library.so.9");
  EXPECT_EQ(absent.symbol("anything"), nullptr);
  EXPECT_EQ(absent.failure().rfind("cannot load libcoffrely-no-such-library.so.9: ", 0), 0u) << absent.failure();

  RuntimeLibrary libc(kLibc);
  EXPECT_EQ(libc.symbol("coffrely_no_such_function"), nullptr);
  EXPECT_NE(libc.symbol("strlen"), nullptr);
  EXPECT_EQ(libc.symbol("coffrely_another_missing_one"), nullptr);
  // The strlen hit in between does not clear the message, and the second missing name does not
  // replace it.
  EXPECT_EQ(libc.failure(), std::string(kLibc) + " has no coffrely_no_such_function");
}
