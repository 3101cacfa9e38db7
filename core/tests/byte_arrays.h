#pragma once
// Attachment bytes the way they cross the bound-method surface: in as a JSON array of 0-255,
// out as standard Base64 text.
#include <cstdint>
#include <string>

#include "base/json.h"

inline coffrely::Json bytesOf(const std::string& text) {
  coffrely::Json out = coffrely::Json::array();
  for (unsigned char c : text) out.push_back(c);
  return out;
}

inline std::string base64Of(const std::string& text) {
  return coffrely::base64Encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
