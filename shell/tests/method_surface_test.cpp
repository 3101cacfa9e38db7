// The page's typed calls (frontend/src/core/) and the core's method table must agree: a name the
// core does not bind, or a call with the wrong number of arguments, fails only at run time in
// the page, so it is caught here instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/methods.h"
#include "base/error.h"

namespace {

namespace fs = std::filesystem;

struct TypedCall {
  std::string method;
  int argumentCount = -1;  // -1 when the call spreads its arguments and the count is unknown
  int line = 0;
};

// Skips a quoted text or template literal starting at `i`; returns the index after it.
std::size_t skipQuoted(const std::string& text, std::size_t i) {
  const char quote = text[i];
  for (++i; i < text.size() && text[i] != quote; ++i) {
    if (text[i] == '\\') ++i;
  }
  return i + 1;
}

// Every `callCore<...>("Name", a, b)` in a source text, with its argument count after the name.
std::vector<TypedCall> typedCalls(const std::string& text) {
  std::vector<TypedCall> calls;
  const std::string marker = "callCore";
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
    std::size_t i = at + marker.size();
    if (i < text.size() && text[i] == '<') {  // the result type, which may nest
      for (int depth = 0; i < text.size(); ++i) {
        if (text[i] == '<') ++depth;
        if (text[i] == '>' && --depth == 0) break;
      }
      ++i;
    }
    if (i >= text.size() || text[i] != '(') continue;
    std::size_t nameStart = text.find_first_not_of(" \n\t", i + 1);
    if (nameStart == std::string::npos || text[nameStart] != '"') continue;  // not a call by name
    const std::size_t nameEnd = text.find('"', nameStart + 1);
    TypedCall call{text.substr(nameStart + 1, nameEnd - nameStart - 1), 0,
                   1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'))};
    // Counts the non-empty segments between top-level commas after the name (a trailing comma
    // opens none).
    bool content = false;
    int depth = 0;
    for (i = nameEnd + 1; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"' || c == '\'' || c == '`') {
        i = skipQuoted(text, i) - 1;
        content = true;
      } else if (c == '(' || c == '[' || c == '{') {
        ++depth;
        content = true;
      } else if (c == ')' || c == ']' || c == '}') {
        if (depth-- == 0) break;
      } else if (c == ',' && depth == 0) {
        if (content) ++call.argumentCount;
        content = false;
      } else if (depth == 0 && text.compare(i, 3, "...") == 0) {
        call.argumentCount = -1;
        break;
      } else if (c != ' ' && c != '\n' && c != '\t') {
        content = true;
      }
    }
    if (content && call.argumentCount >= 0) ++call.argumentCount;
    calls.push_back(call);
  }
  return calls;
}

TEST(TypedCalls, AreReadWithTheirArgumentCounts) {
  const struct {
    std::string source;
    std::vector<std::pair<std::string, int>> expected;
  } cases[] = {
      {R"(const a = () => callCore<Profile[]>("ListProfiles");)", {{"ListProfiles", 0}}},
      {R"(callCore<void>("DeleteProfile", name))", {{"DeleteProfile", 1}}},
      {"callCore<Record<string, Map<string, number>>>(\n  \"Search\",\n  profile,\n  query,\n)", {{"Search", 2}}},
      {R"(callCore<string>("Save", p, f(a, b), [x, y], { k: "a,b" }, `t,${u}`))", {{"Save", 5}}},
      {R"(callCore("Rename", "a, b", 'c'); callCore<X>("Other", x))", {{"Rename", 2}, {"Other", 1}}},
      {R"(callCore<T>("Spread", ...args))", {{"Spread", -1}}},
      {R"(export async function callCore<T>(method: string, ...args: unknown[]) {})", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, int>> got;
    for (const auto& call : typedCalls(c.source)) got.emplace_back(call.method, call.argumentCount);
    EXPECT_EQ(got, c.expected) << c.source;
  }
}

TEST(MethodTable, ANameBoundTwiceFailsWhenTheTableIsBuilt) {
  using coffrely::App;
  using coffrely::bindMethod;
  auto table = [] {
    return std::vector<coffrely::BoundMethod>{bindMethod("ListProfiles", &App::ListProfiles),
                                              bindMethod("Greet", &App::Greet, {"name"})};
  };
  std::vector<std::string> names;
  for (const auto& m : coffrely::sortedMethodTable(table())) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Greet", "ListProfiles"}));

  auto twice = table();
  twice.push_back(bindMethod("Greet", &App::Greet, {"name"}));
  try {
    coffrely::sortedMethodTable(std::move(twice));
    ADD_FAILURE() << "a table binding Greet twice was accepted";
  } catch (const coffrely::Error& e) {
    EXPECT_STREQ(e.what(), "method \"Greet\" is bound twice");
  }
}

TEST(MethodSurface, EveryTypedCallOfThePageNamesABoundMethodWithItsArgumentCount) {
  std::map<std::string, int> bound;
  for (const auto& method : coffrely::boundMethods()) {
    bound[method.name] = static_cast<int>(method.argumentNames.size());
  }
  const fs::path folder = fs::path(COFFRELY_SOURCE_DIR) / "frontend" / "src" / "core";
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".ts" || file.ends_with(".test.ts")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& call : typedCalls(text.str())) {
      ++seen;
      const std::string where = file + ":" + std::to_string(call.line) + " " + call.method;
      const auto it = bound.find(call.method);
      if (it == bound.end()) {
        ADD_FAILURE() << where << ": the core binds no method of that name";
      } else if (call.argumentCount != it->second) {
        ADD_FAILURE() << where << ": passes " << call.argumentCount << " argument(s), the core takes " << it->second;
      }
    }
  }
  // The folder moved or the calls changed shape: nothing was compared.
  EXPECT_GT(seen, 50);
}

}  // namespace
