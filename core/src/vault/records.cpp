#include "vault/records.h"

namespace coffrely::vault {

void to_json(Json& j, const Shelf& s) {
  j = Json::object();
  j["id"] = s.id;
  j["name"] = s.name;
  j["createdAt"] = s.createdAt;
  j["lastUpdated"] = s.lastUpdated;
}

void from_json(const Json& j, Shelf& s) {
  RecordReader r(j);
  r.field("id", s.id);
  r.field("name", s.name);
  r.field("createdAt", s.createdAt);
  r.field("lastUpdated", s.lastUpdated);
}

void to_json(Json& j, const Doc& d) {
  j = Json::object();
  j["id"] = d.id;
  j["folderId"] = d.folderId;
  j["folder"] = d.folder;
  j["groupIds"] = d.groupIds;
  j["groups"] = d.groups;
  j["title"] = d.title;
  j["reference"] = d.reference;
  j["added"] = d.added;
  j["created"] = d.created;
  j["expires"] = d.expires;
  j["filePath"] = d.filePath;
}

void from_json(const Json& j, Doc& d) {
  RecordReader r(j);
  r.field("id", d.id);
  r.field("folderId", d.folderId);
  r.field("folder", d.folder);
  r.field("groupIds", d.groupIds);
  r.field("groups", d.groups);
  r.field("title", d.title);
  r.field("reference", d.reference);
  r.field("added", d.added);
  r.field("created", d.created);
  r.field("expires", d.expires);
  r.field("filePath", d.filePath);
}

}  // namespace coffrely::vault
