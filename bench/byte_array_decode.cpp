// Decoding a file argument: a 5 MB file arrives as about 20 MB of JSON digits.
#include <random>
#include <string>

#include "app/binder.h"
#include "harness.h"

namespace {

// The fixed seed gives the same numbers on every run. A number below 256 has about 2.6 digits on
// average, so with its comma each byte takes some 3.6 characters of text.
std::string makeArguments(std::size_t size) {
  std::mt19937 random(42);
  std::string text = "[\"statement.pdf\",[";
  for (std::size_t i = 0; i < size; ++i) {
    if (i) text += ',';
    text += std::to_string(random() % 256);
  }
  text += "]]";
  return text;
}

// The plainest loop that turns the digits into bytes, with no checks at all.
std::vector<unsigned char> plainLoop(const std::string& text) {
  std::vector<unsigned char> out;
  out.reserve(text.size() / 4);
  // Searching from index 1 passes over the outer bracket and finds the one that opens the byte
  // list.
  std::size_t i = text.find("[", 1);
  unsigned value = 0;
  for (++i; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      value = value * 10 + unsigned(c - '0');
    } else {
      // A comma or the closing bracket ends a number, so the last number is stored before the loop
      // stops.
      out.push_back(static_cast<unsigned char>(value));
      value = 0;
      if (c == ']') break;
    }
  }
  return out;
}

bench::Register reg(
    [] {
      // Static, so the capture-free lambdas can still read it after this function has returned.
      static const std::string args = makeArguments(5 * 1024 * 1024);
      [[maybe_unused]] static volatile std::size_t sink;
      return bench::Comparison{
          .name = "decode 5 MB byte-array argument",
          .baselineName = "hand-written digit loop",
          .goalRatio = 2.0,
          .subject =
              [] {
                auto raw = coffrely::splitArguments(args);
                auto bytes = coffrely::binding::decodeArgument<coffrely::Bytes>(raw[1]);
                sink = bytes.size();
              },
          .baseline = [] { sink = plainLoop(args).size(); },
      };
    },
    "decode");

}  // namespace
