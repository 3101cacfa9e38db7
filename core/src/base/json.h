#pragma once
// JSON as the page sends and receives it: ordered objects keep each record's key order.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace coffrely {

using Json = nlohmann::ordered_json;

// File contents. Arrives from the page as an array of integers 0-255, leaves as Base64 text.
class Bytes : public std::vector<std::uint8_t> {
 public:
  using std::vector<std::uint8_t>::vector;
  Bytes() = default;
  explicit Bytes(std::vector<std::uint8_t> v) : std::vector<std::uint8_t>(std::move(v)) {}
};

std::string base64Encode(const std::uint8_t* data, std::size_t size);

// Parses the text of a JSON array of integers 0-255 without building a document; the fast path
// for file contents, which arrive as megabytes of digits. Throws Error naming the fault.
Bytes parseByteArray(std::string_view text);

void to_json(Json& j, const Bytes& bytes);
void from_json(const Json& j, Bytes& bytes);

// Compact text of a value; invalid UTF-8 in texts is replaced rather than failing the call.
std::string dumpJson(const Json& j);

// Typed reading of a record from a JSON object. A missing key (or null) leaves the field at its
// zero value; a present key of the wrong type fails with the key's name in the message.
class RecordReader {
 public:
  explicit RecordReader(const Json& object);
  void field(const char* key, std::string& out) const;
  void field(const char* key, bool& out) const;
  void field(const char* key, int& out) const;
  void field(const char* key, std::int64_t& out) const;
  void field(const char* key, double& out) const;
  void field(const char* key, std::vector<std::string>& out) const;
  void field(const char* key, std::optional<std::vector<std::string>>& out) const;

 private:
  const Json* find(const char* key) const;
  const Json& object_;
};

// Shared readers of single values, used by records and by the argument binder.
std::string jsonTypeName(const Json& j);
std::string readText(const Json& j);
bool readBool(const Json& j);
std::int64_t readInteger(const Json& j);
double readNumber(const Json& j);
std::vector<std::string> readTextList(const Json& j);

// How a fault inside a list names its element: by the page's own index ("item 0"), or counted
// from one the way a person numbers the lines of a table ("row 1").
struct ListPosition {
  std::string_view word;
  std::size_t first = 0;
};
inline constexpr ListPosition kItemIndex{"item", 0};

// A list read one element at a time by `readOne`; null is an empty list. A fault in an element
// is passed on with its position in front, so a bad field deep in a large import can be found.
template <class T, class ReadOne>
std::vector<T> readList(const Json& j, ReadOne&& readOne, ListPosition position = kItemIndex,
                        std::string_view expected = "a list") {
  std::vector<T> out;
  if (j.is_null()) return out;
  if (!j.is_array()) throw Error("expected " + std::string(expected) + ", got " + jsonTypeName(j));
  out.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      out.push_back(readOne(j[i]));
    } catch (const std::exception& e) {
      throw Error(std::string(position.word) + " " + std::to_string(position.first + i) + ": " + e.what());
    }
  }
  return out;
}

// A list of records, each read by its own from_json.
template <class T>
std::vector<T> readRecordList(const Json& j, ListPosition position = kItemIndex) {
  return readList<T>(
      j,
      [](const Json& one) {
        T value{};
        from_json(one, value);
        return value;
      },
      position);
}

}  // namespace coffrely
