/*
 * Defines the record of a saved document format and its JSON form. Writing and reading go through
 * one table of keys, so both directions agree on the names.
 */
#pragma once
#include <string>

#include "base/json.h"
#include "base/record_fields.h"

namespace coffrely::formats {

struct DocFormat {
  std::string id;
  std::string name;
  std::string target;
  std::string spec;  // the definition, a JSON object as text, kept as sent
  std::string createdAt;
  std::string updatedAt;
};

// A new field needs a line here as well, or it is neither written to JSON nor read from it.
inline constexpr auto kDocFormatKeys = std::tuple{jsonKey("id", &DocFormat::id),
                                                  jsonKey("name", &DocFormat::name),
                                                  jsonKey("target", &DocFormat::target),
                                                  jsonKey("spec", &DocFormat::spec),
                                                  jsonKey("createdAt", &DocFormat::createdAt),
                                                  jsonKey("updatedAt", &DocFormat::updatedAt)};
inline void to_json(Json& j, const DocFormat& f) { writeRecord(j, f, kDocFormatKeys); }
inline void from_json(const Json& j, DocFormat& f) { readRecord(j, f, kDocFormatKeys); }

}  // namespace coffrely::formats
