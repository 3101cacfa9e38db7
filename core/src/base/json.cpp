/*
 * Moves values between JSON and C++ types and turns mismatches into Error texts. File contents
 * have two ways in, straight from text or from a parsed document, and leave as Base64. For
 * records, RecordReader finds a key, passes its value to one of the single-value readers and puts
 * the key's name in front of a failure, so nested faults read as a path from the outside in.
 */
#include "base/json.h"

#include <cmath>
#include <limits>

#include "base/error.h"

namespace coffrely {

std::string base64Encode(const std::uint8_t* data, std::size_t size) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    // Three bytes make 24 bits, cut into four 6-bit indexes from the top down.
    std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  // One byte left over gives two characters and "==", two give three and "=". The single byte 0x4D
  // has indexes 19 and 16, so it becomes "TQ==".
  if (std::size_t rest = size - i; rest > 0) {
    std::uint32_t v = data[i] << 16;
    if (rest == 2) v |= data[i + 1] << 8;
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

namespace {

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// A single forward pass over the text; p never moves past end, and each read through it is guarded
// by that comparison. The accepted forms are an array or a bare null, with JSON white space around
// them.
Bytes parseByteArray(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  auto skipSpace = [&] {
    while (p < end && isJsonSpace(*p)) ++p;
  };
  skipSpace();
  if (p == end || *p != '[') {
    // Null means no bytes, but just when nothing except space follows; "nullx" falls through to
    // the throw.
    if (p != end && *p == 'n' && std::string_view(p, end - p).starts_with("null")) {
      p += 4;
      skipSpace();
      if (p == end) return {};
    }
    throw Error("expected an array of bytes");
  }
  ++p;
  Bytes out;
  // A byte takes at least two characters ("0,"), so this bounds the allocation by the text.
  out.reserve(static_cast<std::size_t>(end - p) / 4 + 1);
  skipSpace();
  // The empty array is settled here so that the loop can demand a digit at each turn, which also
  // refuses a trailing comma as in "[1,]".
  if (p < end && *p == ']') {
    ++p;
  } else {
    for (std::size_t index = 0;; ++index) {
      skipSpace();
      if (p == end || *p < '0' || *p > '9') {
        throw Error("byte " + std::to_string(index) + ": expected a whole number from 0 to 255");
      }
      unsigned value = 0;
      int digits = 0;
      while (p < end && *p >= '0' && *p <= '9') {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        // Stopping at the fourth digit keeps value below 10000, so a long run of digits cannot
        // overflow it.
        if (++digits > 3) break;
        ++p;
      }
      // "1.0" or "1e2" are numbers JSON allows, but never the byte form the page sends.
      if (digits > 3 || value > 255 || (p < end && (*p == '.' || *p == 'e' || *p == 'E')) ||
          (digits > 1 && text[static_cast<std::size_t>(p - text.data()) - digits] == '0')) {
        // The last condition looks back to the number's first digit, since JSON forbids leading
        // zeros: "07" is refused, a lone "0" passes.
        throw Error("byte " + std::to_string(index) + ": expected a whole number from 0 to 255");
      }
      out.push_back(static_cast<std::uint8_t>(value));
      skipSpace();
      if (p < end && *p == ',') {
        ++p;
        continue;
      }
      if (p < end && *p == ']') {
        ++p;
        break;
      }
      throw Error("byte " + std::to_string(index) + ": expected , or ]");
    }
  }
  skipSpace();
  if (p != end) throw Error("unexpected text after the byte array");
  return out;
}

// Not the mirror of from_json: this writes text, which from_json refuses because it accepts an
// array or null.
void to_json(Json& j, const Bytes& bytes) { j = base64Encode(bytes.data(), bytes.size()); }

// Bytes are appended as they are checked, so after a throw the target holds the elements before
// the faulty one.
void from_json(const Json& j, Bytes& bytes) {
  if (j.is_null()) {
    bytes.clear();
    return;
  }
  if (!j.is_array()) throw Error("expected an array of bytes, got " + jsonTypeName(j));
  bytes.clear();
  bytes.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& v = j[i];
    // A non-negative whole number may be stored as signed when the document was built in code, so
    // both storage forms pass; 1.0 is a float and fails.
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0)) {
      throw Error("byte " + std::to_string(i) + ": expected a whole number from 0 to 255");
    }
    auto n = v.get<std::uint64_t>();
    if (n > 255) throw Error("byte " + std::to_string(i) + ": expected a whole number from 0 to 255");
    bytes.push_back(static_cast<std::uint8_t>(n));
  }
}

std::string dumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string jsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "true/false";
    case Json::value_t::string: return "text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::binary: return "binary";
    case Json::value_t::discarded: return "nothing";
    // Signed, unsigned and floating numbers share this name.
    default: return "a number";
  }
}

std::string readText(const Json& j) {
  if (!j.is_string()) throw Error("expected text, got " + jsonTypeName(j));
  return j.get<std::string>();
}

bool readBool(const Json& j) {
  if (!j.is_boolean()) throw Error("expected true or false, got " + jsonTypeName(j));
  return j.get<bool>();
}

std::int64_t readInteger(const Json& j) {
  if (j.is_number_integer()) return j.get<std::int64_t>();
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return static_cast<std::int64_t>(v);
    }
  }
  // JavaScript has one number type; 2025.0 is the whole number 2025.
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Below 2^53 a double holds whole numbers exactly; from there on neighbours merge and the
    // intended one is unknown. 2025.5 fails because truncation changes it.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.007199254740992e15) {
      return static_cast<std::int64_t>(d);
    }
  }
  // A refused number is quoted itself, as in "got 2.5"; other types are named.
  throw Error("expected a whole number, got " + (j.is_number() ? j.dump() : jsonTypeName(j)));
}

double readNumber(const Json& j) {
  if (!j.is_number()) throw Error("expected a number, got " + jsonTypeName(j));
  return j.get<double>();
}

std::vector<std::string> readTextList(const Json& j) {
  return readList<std::string>(j, readText, kItemIndex, "a list of texts");
}

// Just a reference is kept, so the object must outlive the reader.
RecordReader::RecordReader(const Json& object) : object_(object) {
  if (!object.is_object()) throw Error("expected an object, got " + jsonTypeName(object));
}

// Folds a missing key and a null into nullptr; otherwise the pointer leads into the caller's
// object and lasts as long as that value does.
const Json* RecordReader::find(const char* key) const {
  auto it = object_.find(key);
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

template <class F>
static auto readKey(const char* key, F&& f) {
  try {
    return f();
  } catch (const std::exception& e) {
    throw Error(std::string(key) + ": " + e.what());
  }
}

// The assignment runs after readKey has returned, so a failed read leaves out as it was, as does a
// missing key.
void RecordReader::field(const char* key, std::string& out) const {
  if (const Json* v = find(key)) out = readKey(key, [&] { return readText(*v); });
}
void RecordReader::field(const char* key, bool& out) const {
  if (const Json* v = find(key)) out = readKey(key, [&] { return readBool(*v); });
}
void RecordReader::field(const char* key, int& out) const {
  if (const Json* v = find(key)) {
    // Read in 64 bits first, so 3000000000 is reported as out of range instead of being cut to fit
    // an int.
    auto n = readKey(key, [&] { return readInteger(*v); });
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      throw Error(std::string(key) + ": number out of range");
    }
    out = static_cast<int>(n);
  }
}
void RecordReader::field(const char* key, std::int64_t& out) const {
  if (const Json* v = find(key)) out = readKey(key, [&] { return readInteger(*v); });
}
void RecordReader::field(const char* key, double& out) const {
  if (const Json* v = find(key)) out = readKey(key, [&] { return readNumber(*v); });
}
void RecordReader::field(const char* key, std::vector<std::string>& out) const {
  if (const Json* v = find(key)) out = readKey(key, [&] { return readTextList(*v); });
}
void RecordReader::field(const char* key, std::optional<std::vector<std::string>>& out) const {
  if (const Json* v = find(key)) {
    out = readKey(key, [&] { return readTextList(*v); });
  } else {
    // Unlike the other overloads, a missing key or null clears an earlier value, which keeps "not
    // set" distinct from an empty list.
    out.reset();
  }
}

}  // namespace coffrely
