#pragma once
#include <string>

#include "base/json.h"

namespace coffrely::secrets {

// A saved PDF password as the page sees it; the password itself never travels in it.
struct PdfPassword {
  std::string id;
  std::string label;
  std::string createdAt;
  std::string lastUsedAt;
};

inline void to_json(Json& j, const PdfPassword& p) {
  j = Json::object();
  j["id"] = p.id;
  j["label"] = p.label;
  j["createdAt"] = p.createdAt;
  j["lastUsedAt"] = p.lastUsedAt;
}

}  // namespace coffrely::secrets
