#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace coffrely {

// Trims Unicode white space at both ends (ASCII space and controls \t\n\v\f\r, U+0085, U+00A0
// and the other Unicode space separators).
std::string trimSpace(std::string_view text);
// True for the white space above: what splits words and descriptions.
bool isUnicodeSpace(char32_t cp);
// The pieces of the text between runs of the same white space, empty pieces left out.
std::vector<std::string> splitWords(std::string_view text);

// Unicode lower-casing of every code point (invalid UTF-8 bytes pass through unchanged).
std::string lowerCase(std::string_view text);

// The %q form of messages: the value in double quotes, with backslash escapes for quotes,
// backslashes and control characters. A value longer than 240 bytes is shown by its first 120
// and its length, so a message stays a message whatever was sent.
std::string quotedText(std::string_view text);

}  // namespace coffrely
