#pragma once
// Binds App's methods by name: decodes the JSON argument array positionally into the method's
// parameter types, calls it, and encodes the result. Every decoding fault names the method and
// the argument; nothing the caller sends can crash the program.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/app.h"
#include "base/error.h"
#include "base/json.h"

namespace coffrely {

using MethodHandler = std::function<std::string(App&, std::string_view argsJson)>;

struct BoundMethod {
  std::string name;
  std::vector<std::string> argumentNames;
  MethodHandler call;
};

// The raw text of each element of a JSON array, without parsing the elements; an empty text
// counts as no arguments.
std::vector<std::string_view> splitArguments(std::string_view argsJson);

namespace binding {

template <class T>
T fromJsonValue(const Json& j) {
  if constexpr (std::is_same_v<T, std::string>) {
    return readText(j);
  } else if constexpr (std::is_same_v<T, bool>) {
    return readBool(j);
  } else if constexpr (std::is_integral_v<T>) {
    std::int64_t n = readInteger(j);
    if (!std::in_range<T>(n)) throw Error("number out of range");
    return static_cast<T>(n);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(readNumber(j));
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    if (!j.is_array()) throw Error("expected a list of texts, got " + jsonTypeName(j));
    return readTextList(j);
  } else {
    T value{};
    from_json(j, value);  // the record's own mapping, found by argument-dependent lookup
    return value;
  }
}

template <class T>
T decodeArgument(std::string_view raw) {
  if constexpr (std::is_same_v<T, Bytes>) {
    return parseByteArray(raw);
  } else {
    Json j = Json::parse(raw.begin(), raw.end(), nullptr, false);
    if (j.is_discarded()) throw Error("invalid JSON");
    return fromJsonValue<T>(j);
  }
}

template <class R>
std::string encodeResult(const R& result) {
  return dumpJson(Json(result));
}

template <class... A, std::size_t... I>
std::tuple<std::decay_t<A>...> decodeAll(const std::string& method, const std::vector<std::string>& names,
                                        const std::vector<std::string_view>& raw, std::index_sequence<I...>) {
  [[maybe_unused]] auto one = [&](auto tag, std::size_t index) {
    using T = typename decltype(tag)::type;
    try {
      return decodeArgument<T>(raw[index]);
    } catch (const std::exception& e) {
      throw Error(method + ": argument " + std::to_string(index + 1) + " (" + names[index] + "): " + e.what());
    }
  };
  return std::tuple<std::decay_t<A>...>{one(std::type_identity<std::decay_t<A>>{}, I)...};
}

std::string countMessage(const std::string& method, const std::vector<std::string>& names, std::size_t got);

}  // namespace binding

template <class R, class... A>
BoundMethod bindMethod(std::string name, R (App::*method)(A...), std::vector<std::string> argumentNames = {}) {
  if (argumentNames.size() != sizeof...(A)) {
    // A table entry whose names do not match the method is a programming slip; keep it visible.
    argumentNames.resize(sizeof...(A), "?");
  }
  BoundMethod bound{name, argumentNames, nullptr};
  bound.call = [name, argumentNames, method](App& app, std::string_view argsJson) -> std::string {
    std::vector<std::string_view> raw;
    try {
      raw = splitArguments(argsJson);
    } catch (const std::exception& e) {
      throw Error(name + ": " + e.what());
    }
    if (raw.size() != sizeof...(A)) throw Error(binding::countMessage(name, argumentNames, raw.size()));
    auto args = binding::decodeAll<A...>(name, argumentNames, raw, std::index_sequence_for<A...>{});
    if constexpr (std::is_void_v<R>) {
      std::apply([&](auto&&... a) { (app.*method)(std::move(a)...); }, std::move(args));
      return "null";
    } else {
      return binding::encodeResult(
          std::apply([&](auto&&... a) { return (app.*method)(std::move(a)...); }, std::move(args)));
    }
  };
  return bound;
}

}  // namespace coffrely
