#pragma once
#include <string>

#include "base/json.h"

namespace coffrely::formats {

struct DocFormat {
  std::string id;
  std::string name;
  std::string target;
  std::string spec;  // the definition, a JSON object as text, kept as sent
  std::string createdAt;
  std::string updatedAt;
};

inline void to_json(Json& j, const DocFormat& f) {
  j = Json::object();
  j["id"] = f.id;
  j["name"] = f.name;
  j["target"] = f.target;
  j["spec"] = f.spec;
  j["createdAt"] = f.createdAt;
  j["updatedAt"] = f.updatedAt;
}

inline void from_json(const Json& j, DocFormat& f) {
  RecordReader r(j);
  r.field("id", f.id);
  r.field("name", f.name);
  r.field("target", f.target);
  r.field("spec", f.spec);
  r.field("createdAt", f.createdAt);
  r.field("updatedAt", f.updatedAt);
}

}  // namespace coffrely::formats
