#pragma once
// JSON text written straight from values, the same text dumpJson gives for the value made into a
// document: a list of a hundred thousand records is then encoded without a document per record.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace coffrely::json_text {

// A text in quotes, escaped as the document's dump escapes it (invalid UTF-8 replaced).
void appendString(std::string& out, std::string_view text);
// A number as the document's dump writes it; NaN and the infinities are null.
void appendNumber(std::string& out, double value);

inline void append(std::string& out, const std::string& text) { appendString(out, text); }
inline void append(std::string& out, double value) { appendNumber(out, value); }
inline void append(std::string& out, bool value) { out += value ? "true" : "false"; }

template <class Integer>
requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>) void append(std::string& out, Integer value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

inline void append(std::string& out, const std::vector<std::string>& texts) {
  out += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ',';
    appendString(out, texts[i]);
  }
  out += ']';
}

template <class Value>
void append(std::string& out, const std::optional<Value>& value) {
  if (value) {
    append(out, *value);
  } else {
    out += "null";
  }
}

template <class Value>
concept Writable = requires(std::string& out, const Value& value) {
  json_text::append(out, value);
};

}  // namespace coffrely::json_text
