/*
 * Pins the exact results of the text and JSON helpers: trimming, quoting for messages, base64 and
 * the parsing of byte arrays.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/json.h"
#include "base/text.h"

using namespace coffrely;

TEST(Text, TrimSpaceHandlesUnicodeSpaces) {
  EXPECT_EQ(trimSpace("  a b \t\n"), "a b");
  // No-break, em and ideographic spaces are several bytes each in UTF-8 and must go as whole
  // characters.
  EXPECT_EQ(trimSpace("\u00a0\u2003name\u3000"), "name");
  EXPECT_EQ(trimSpace("   "), "");
  EXPECT_EQ(trimSpace("caf\xc3\xa9 "), "caf\xc3\xa9");
}

TEST(Text, QuotedEscapesLikeMessagesExpect) {
  EXPECT_EQ(coffrely::quotedText("plain"), "\"plain\"");
  EXPECT_EQ(coffrely::quotedText("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
  EXPECT_EQ(coffrely::quotedText(std::string("\x01", 1)), "\"\\x01\"");
}

TEST(Json, Base64MatchesStandardPadding) {
  // The last input is built with its length because it holds a zero byte, which would end a plain
  // C string early.
  const struct {
    std::string in, out;
  } cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
               {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\x00\x10", 3), "/wAQ"}};
  for (const auto& c : cases) {
    EXPECT_EQ(base64Encode(reinterpret_cast<const std::uint8_t*>(c.in.data()), c.in.size()), c.out) << c.in;
  }
}

TEST(Json, ByteArrayParserAcceptsTheByteForm) {
  EXPECT_EQ(parseByteArray("[]"), Bytes{});
  EXPECT_EQ(parseByteArray(" [ 0 , 255,\n7 ] "), (Bytes{0, 255, 7}));
  EXPECT_EQ(parseByteArray("null"), Bytes{});
}

TEST(Json, ByteArrayParserRefusesAnythingElse) {
  // Leading zeros are refused as in standard JSON, and a base64 string isn't taken in place of an
  // array.
  for (const char* bad : {"[256]", "[-1]", "[1.5]", "[1e2]", "[\"1\"]", "[1,]", "[1 2]", "[[1]]", "{}", "[1", "[1]x",
                          "[0001]", "[012]", "\"AAE=\"", ""}) {
    EXPECT_THROW(parseByteArray(bad), Error) << bad;
  }
}

TEST(Json, ByteArrayParserNamesTheFaultyByte) {
  try {
    parseByteArray("[1, 2, 300]");
    FAIL() << "no error";
  } catch (const Error& e) {
    // Bytes are counted from 0, so the third value, 300, is byte 2.
    EXPECT_STREQ(e.what(), "byte 2: expected a whole number from 0 to 255");
  }
}
