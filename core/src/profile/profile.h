/*
 * Declares the plain records for a profile and for its finished export, with the JSON conversions
 * that carry them.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

namespace coffrely::profile {

// The store recreates this profile when the list would otherwise be empty, and prefers it when a
// new administrator is needed.
inline constexpr const char* kGuestName = "Guest";

struct Profile {
  std::string name;
  std::string color;
  std::string currency;
  std::string baseTheme;
  std::string themeColor;
  bool isAdmin = false;
  std::optional<std::vector<std::string>> notifications;  // absent is null, not an empty list
};

struct ProfileExport {
  std::string filename;
  Bytes data;
};

void to_json(Json& j, const Profile& p);
void from_json(const Json& j, Profile& p);
void to_json(Json& j, const ProfileExport& e);

}  // namespace coffrely::profile
