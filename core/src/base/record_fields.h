#pragma once
// A record's JSON keys, each named once beside its member: one list writes the record for the
// page and reads it back, so the two directions cannot drift apart. The list's order is the key
// order the page sees.
#include <optional>
#include <tuple>

#include "base/json.h"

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

}  // namespace record_fields

template <class Record, class... Keys>
void writeRecord(Json& j, const Record& record, const std::tuple<Keys...>& keys) {
  j = Json::object();
  std::apply([&](const auto&... key) { (record_fields::write(j, key.name, record.*key.member, key.writtenWhenEmpty), ...); },
             keys);
}

// Missing keys leave their members as they are; a key of the wrong type fails naming the key.
template <class Record, class... Keys>
void readRecord(const Json& j, Record& record, const std::tuple<Keys...>& keys) {
  RecordReader reader(j);
  std::apply([&](const auto&... key) { (reader.field(key.name, record.*key.member), ...); }, keys);
}

}  // namespace coffrely
