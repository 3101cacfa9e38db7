#pragma once
// Binds App's methods by name: decodes the JSON argument array positionally into the method's
// parameter types, calls it, and encodes the result. Every decoding fault names the method and
// the argument; nothing the caller sends can crash the program.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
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

// `owned`, when given, holds the text argsJson views; it is emptied as soon as the arguments are
// decoded, so that a large request's text and its decoded records are not held at once.
using MethodHandler = std::function<std::string(App&, std::string_view argsJson, std::string* owned)>;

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
struct IsRecordList : std::false_type {};
template <class X>
struct IsRecordList<std::vector<X>> : std::bool_constant<std::is_class_v<X> && !std::is_same_v<X, std::string>> {};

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
  } else if constexpr (IsRecordList<T>::value) {
    return readRecordList<typename T::value_type>(j);
  } else {
    T value{};
    from_json(j, value);  // the record's own mapping, found by argument-dependent lookup
    return value;
  }
}

// A list of records (a bulk import of a large statement) decoded one element at a time: one
// document for the whole list costs many times the text's size, one element's is small. Any
// fault gives nullopt, so that the whole-document path reports it in its usual words.
template <class X>
std::optional<std::vector<X>> decodeListByElement(std::string_view raw) {
  std::vector<std::string_view> items;
  try {
    items = splitArguments(raw);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (items.empty()) return std::nullopt;
  std::vector<X> out;
  out.reserve(items.size());
  for (std::string_view item : items) {
    Json j = Json::parse(item.begin(), item.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    try {
      from_json(j, out.emplace_back());
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return out;
}

template <class T>
T decodeArgument(std::string_view raw) {
  if constexpr (std::is_same_v<T, Bytes>) {
    return parseByteArray(raw);
  } else {
    if constexpr (IsRecordList<T>::value) {
      if (auto list = decodeListByElement<typename T::value_type>(raw)) return std::move(*list);
    }
    Json j = Json::parse(raw.begin(), raw.end(), nullptr, false);
    if (j.is_discarded()) throw Error("invalid JSON");
    return fromJsonValue<T>(j);
  }
}

// The same text as one document's dump, written one record at a time (a list of a million
// transactions as one document would cost many times its text).
// A record with appendJson is written straight from its fields in one pass, into room sized
// from a cheap upper guess of its text; others go through a document each, measured first so
// that the text is written into one allocation (growing it by doubling would briefly hold up to
// three times its size). `before` and `after` surround the list in the same allocation (a
// record holding the list).
template <class X>
std::string encodeList(const std::vector<X>& list, std::string_view before = "", std::string_view after = "") {
  std::size_t size = before.size() + 2 + (list.empty() ? 0 : list.size() - 1) + after.size();
  std::string out;
  if constexpr (requires {
                  appendJson(out, list.front());
                  textSizeGuess(list.front());
                }) {
    for (const auto& item : list) size += textSizeGuess(item);
    out.reserve(size);
    out += before;
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out += ',';
      appendJson(out, list[i]);
    }
  } else {
    for (const auto& item : list) size += dumpJson(Json(item)).size();
    out.reserve(size);
    out += before;
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out += ',';
      out += dumpJson(Json(list[i]));
    }
  }
  out += ']';
  out += after;
  return out;
}

template <class R>
std::string encodeResult(const R& result) {
  if constexpr (IsRecordList<R>::value) {
    return encodeList(result);
  } else if constexpr (std::is_same_v<R, account::TransactionBulkResult>) {
    return encodeList(result.created, "{\"created\":", ",\"skipped\":" + std::to_string(result.skipped) + "}");
  } else {
    return dumpJson(Json(result));
  }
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
  MethodHandler call = [name, argumentNames, method](App& app, std::string_view argsJson,
                                                     std::string* owned) -> std::string {
    std::vector<std::string_view> raw;
    try {
      raw = splitArguments(argsJson);
    } catch (const std::exception& e) {
      throw Error(name + ": " + e.what());
    }
    if (raw.size() != sizeof...(A)) throw Error(binding::countMessage(name, argumentNames, raw.size()));
    auto args = binding::decodeAll<A...>(name, argumentNames, raw, std::index_sequence_for<A...>{});
    if (owned) {
      raw.clear();
      std::string().swap(*owned);
    }
    if constexpr (std::is_void_v<R>) {
      std::apply([&](auto&&... a) { (app.*method)(std::move(a)...); }, std::move(args));
      return "null";
    } else {
      return binding::encodeResult(
          std::apply([&](auto&&... a) { return (app.*method)(std::move(a)...); }, std::move(args)));
    }
  };
  return BoundMethod{std::move(name), std::move(argumentNames), std::move(call)};
}

}  // namespace coffrely
