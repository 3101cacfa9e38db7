#pragma once
// JSON as the page sends and receives it: ordered objects keep each record's key order.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace coffrely
