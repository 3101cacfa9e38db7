#pragma once
// The one exception type of the core: its text is the message the page shows.
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace coffrely {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Passing an error on names the step that failed in front of the inner text: "step: inner".
inline Error wrapError(std::string_view step, const std::exception& inner) {
  return Error(std::string(step) + ": " + inner.what());
}

// Runs f and rethrows any failure with the step in front of its text.
template <class F>
auto wrapping(std::string_view step, F&& f) -> decltype(f()) {
  try {
    return std::forward<F>(f)();
  } catch (const std::exception& e) {
    throw wrapError(step, e);
  }
}

}  // namespace coffrely
