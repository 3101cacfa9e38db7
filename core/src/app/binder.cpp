#include "app/binder.h"

#include <algorithm>

#include <array>

namespace coffrely {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The characters that can change the nesting of an element: brackets, braces and quotes.
constexpr auto kNesting = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : std::string_view("[]{}\"")) table[c] = true;
  return table;
}();

}  // namespace

std::vector<std::string_view> splitArguments(std::string_view text) {
  std::size_t i = 0;
  auto skipSpace = [&] {
    while (i < text.size() && isSpace(text[i])) ++i;
  };
  skipSpace();
  if (i == text.size()) return {};
  if (text[i] != '[') throw Error("arguments must be a JSON array");
  ++i;
  std::vector<std::string_view> out;
  skipSpace();
  if (i < text.size() && text[i] == ']') {
    ++i;
    skipSpace();
    if (i != text.size()) throw Error("unexpected text after the argument array");
    return out;
  }
  // Walks one element at a time, tracking nesting and strings, so each element's text can be
  // decoded on its own (and byte arrays without a generic document).
  while (true) {
    skipSpace();
    std::size_t start = i;
    int depth = 0;
    bool inString = false;
    for (; i < text.size(); ++i) {
      if (depth > 0 && !inString) {
        // Inside a nested value commas do not end the element, so the digits and commas of a
        // large byte array are passed over in one tight loop.
        while (i < text.size() && !kNesting[static_cast<unsigned char>(text[i])]) ++i;
        if (i == text.size()) break;
      }
      char c = text[i];
      if (inString) {
        if (c == '\\') {
          ++i;
        } else if (c == '"') {
          inString = false;
        }
        continue;
      }
      if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    if (i >= text.size() || inString || depth != 0) throw Error("arguments are not a complete JSON array");
    std::size_t end = i;
    while (end > start && isSpace(text[end - 1])) --end;
    if (end == start) throw Error("argument " + std::to_string(out.size() + 1) + " is missing");
    out.push_back(text.substr(start, end - start));
    if (text[i] == ',') {
      ++i;
      continue;
    }
    if (text[i] != ']') throw Error("arguments are not a JSON array");
    ++i;
    break;
  }
  skipSpace();
  if (i != text.size()) throw Error("unexpected text after the argument array");
  return out;
}

namespace binding {

std::string countMessage(const std::string& method, const std::vector<std::string>& names, std::size_t got) {
  std::string list;
  for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
  std::string expected = std::to_string(names.size()) + (names.size() == 1 ? " argument" : " arguments");
  if (!names.empty()) expected += " (" + list + ")";
  return method + ": expected " + expected + ", got " + std::to_string(got);
}

bool movesProfileFolders(std::string_view method) {
  static constexpr std::string_view kMovers[] = {
      "DeleteBankAccount", "DeleteCreditCard",  "DeleteIncomeStream", "DeleteProfile",
      "RenameProfile",     "UpdateBankAccount", "UpdateCreditCard",   "UpdateIncomeStream",
  };
  return std::find(std::begin(kMovers), std::end(kMovers), method) != std::end(kMovers);
}

}  // namespace binding
}  // namespace coffrely
