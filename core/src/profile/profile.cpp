#include "profile/profile.h"

namespace coffrely::profile {

void to_json(Json& j, const Profile& p) {
  j = Json::object();
  j["name"] = p.name;
  j["color"] = p.color;
  j["currency"] = p.currency;
  j["baseTheme"] = p.baseTheme;
  j["themeColor"] = p.themeColor;
  j["isAdmin"] = p.isAdmin;
  j["notifications"] = p.notifications ? Json(*p.notifications) : Json(nullptr);
}

void from_json(const Json& j, Profile& p) {
  RecordReader r(j);
  r.field("name", p.name);
  r.field("color", p.color);
  r.field("currency", p.currency);
  r.field("baseTheme", p.baseTheme);
  r.field("themeColor", p.themeColor);
  r.field("isAdmin", p.isAdmin);
  r.field("notifications", p.notifications);
}

void to_json(Json& j, const ProfileExport& e) {
  j = Json::object();
  j["filename"] = e.filename;
  j["data"] = e.data;
}

}  // namespace coffrely::profile
