#pragma once
// A record's JSON keys, each named once beside its member: one list writes the record for the
// page and reads it back, so the two directions cannot drift apart. The list's order is the key
// order the page sees.
#include <optional>
#include <tuple>

#include "base/json.h"
#include "base/json_text.h"

namespace coffrely {

template <class Record, class Value>
struct JsonKey {
  const char* name;
  Value Record::*member;
  bool writtenWhenEmpty = true;
};

template <class Record, class Value>
constexpr JsonKey<Record, Value> jsonKey(const char* name, Value Record::*member) {
  return {name, member};
}

// Left out of the written record while empty: the page reads a missing key as "not set".
template <class Record, class Value>
constexpr JsonKey<Record, Value> jsonKeyWhenSet(const char* name, Value Record::*member) {
  return {name, member, false};
}

namespace record_fields {

template <class Value>
void write(Json& j, const char* name, const Value& value, bool writtenWhenEmpty) {
  if constexpr (requires { value.empty(); }) {
    if (!writtenWhenEmpty && value.empty()) return;
  }
  j[name] = value;
}

// An absent optional is null, never left out: the page tells "not set" from "empty" by it.
template <class Value>
void write(Json& j, const char* name, const std::optional<Value>& value, bool) {
  j[name] = value ? Json(*value) : Json(nullptr);
}

template <class Value>
void appendField(std::string& out, bool& first, const char* name, const Value& value, bool writtenWhenEmpty) {
  if constexpr (requires { value.empty(); }) {
    if (!writtenWhenEmpty && value.empty()) return;
  }
  out += first ? '{' : ',';
  first = false;
  json_text::appendString(out, name);
  out += ':';
  if constexpr (json_text::Writable<Value>) {
    json_text::append(out, value);
  } else {
    out += dumpJson(Json(value));  // a nested record: through its document
  }
}

}  // namespace record_fields

namespace record_fields {

template <class Value>
std::size_t sizeGuess(const Value& value) {
  if constexpr (std::is_same_v<Value, std::string>) {
    return value.size() + 2;
  } else if constexpr (std::is_same_v<Value, std::vector<std::string>>) {
    std::size_t size = 2;
    for (const auto& text : value) size += text.size() + 3;
    return size;
  } else {
    return 24;  // a number or a flag
  }
}

}  // namespace record_fields

// Room for the record's text when nothing in it needs escaping: names, values, quotes and
// separators. A guess for reserving, never a limit.
template <class Record, class... Keys>
std::size_t recordSizeGuess(const Record& record, const std::tuple<Keys...>& keys) {
  std::size_t size = 2;
  std::apply(
      [&](const auto&... key) {
        ((size += std::char_traits<char>::length(key.name) + 4 + record_fields::sizeGuess(record.*key.member)), ...);
      },
      keys);
  return size;
}

// The record's JSON text, equal to dumpJson of the document writeRecord makes.
template <class Record, class... Keys>
void appendRecord(std::string& out, const Record& record, const std::tuple<Keys...>& keys) {
  bool first = true;
  std::apply(
      [&](const auto&... key) {
        (record_fields::appendField(out, first, key.name, record.*key.member, key.writtenWhenEmpty), ...);
      },
      keys);
  out += first ? "{}" : "}";
}

template <class Record, class... Keys>
void writeRecord(Json& j, const Record& record, const std::tuple<Keys...>& keys) {
  j = Json::object();
  std::apply(
      [&](const auto&... key) { (record_fields::write(j, key.name, record.*key.member, key.writtenWhenEmpty), ...); },
      keys);
}

// Missing keys leave their members as they are; a key of the wrong type fails naming the key.
template <class Record, class... Keys>
void readRecord(const Json& j, Record& record, const std::tuple<Keys...>& keys) {
  RecordReader reader(j);
  std::apply([&](const auto&... key) { (reader.field(key.name, record.*key.member), ...); }, keys);
}

}  // namespace coffrely
