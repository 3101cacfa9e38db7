/*
 * Splits, trims, lower-cases and quotes UTF-8 text. splitWords and trimSpace walk the bytes
 * through decodeAt and test each code point with isUnicodeSpace, while lowerCase leaves decoding
 * to utf8proc and quotedText works byte by byte. No state is shared between calls.
 */
#include "base/text.h"

#include <cstdint>
#include <utf8proc.h>

#include <cstdio>

namespace coffrely {
namespace {

// Decodes one UTF-8 sequence at text[i]; returns its code point and sets len. Invalid bytes
// come back as U+FFFD with length 1 so that callers never stall.
char32_t decodeAt(std::string_view text, std::size_t i, std::size_t& len) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  len = 1;
  if (c < 0x80) return c;
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // A stray continuation byte, or a sequence cut off by the end of the text, counts as one invalid
  // byte; this check also keeps the loop below from reading past the end.
  if (extra < 0 || i + extra >= text.size()) return 0xFFFD;
  // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. For
  // C3 A9, 3 shifted by 6 plus 0x29 gives U+00E9.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + k);
    if ((cc & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (cc & 0x3F);
  }
  len = static_cast<std::size_t>(extra) + 1;
  return cp;
}

}  // namespace

bool isUnicodeSpace(char32_t cp) {
  switch (cp) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return cp >= 0x2000 && cp <= 0x200A;
  }
}

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len;
    const bool space = isUnicodeSpace(decodeAt(text, i, len));
    if (space) {
      // With neighbouring spaces i equals start, so no empty word is added.
      if (i > start) words.emplace_back(text.substr(start, i - start));
      start = i + len;
    }
    i += len;
  }
  if (i > start) words.emplace_back(text.substr(start, i - start));
  return words;
}

std::string trimSpace(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t len;
    if (!isUnicodeSpace(decodeAt(text, start, len))) break;
    start += len;
  }
  std::size_t end = start;
  std::size_t i = start;
  while (i < text.size()) {
    std::size_t len;
    char32_t cp = decodeAt(text, i, len);
    i += len;
    // Moves only past non-space, so inner spaces stay and trailing ones drop; all-space text
    // leaves end at start, giving an empty result.
    if (!isUnicodeSpace(cp)) end = i;
  }
  return std::string(text.substr(start, end - start));
}

std::string lowerCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    utf8proc_int32_t cp;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                              static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    if (n <= 0) {
      out += text[i++];
      continue;
    }
    utf8proc_uint8_t buf[4];
    auto written = utf8proc_encode_char(utf8proc_tolower(cp), buf);
    // Lower-casing can change the byte count, so the output grows by written while the input
    // advances by n.
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(written));
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::string quotedText(std::string_view text) {
  std::string out = "\"";
  // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for control characters
  // below 0x20.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace coffrely
