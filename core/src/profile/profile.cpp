/*
 * Maps the profile structs to JSON through key tables that pair each JSON key with a member
 * pointer. Profile converts both ways from one table, so a field added there is both written and
 * read.
 */
#include "profile/profile.h"

#include "base/record_fields.h"

namespace coffrely::profile {

constexpr auto kProfileKeys = std::tuple{jsonKey("name", &Profile::name),
                                         jsonKey("color", &Profile::color),
                                         jsonKey("currency", &Profile::currency),
                                         jsonKey("baseTheme", &Profile::baseTheme),
                                         jsonKey("themeColor", &Profile::themeColor),
                                         jsonKey("isAdmin", &Profile::isAdmin),
                                         jsonKey("notifications", &Profile::notifications)};
void to_json(Json& j, const Profile& p) { writeRecord(j, p, kProfileKeys); }
void from_json(const Json& j, Profile& p) { readRecord(j, p, kProfileKeys); }

// Only a writer uses this table: a ProfileExport is turned into JSON here but not read back from
// it.
constexpr auto kProfileExportKeys =
    std::tuple{jsonKey("filename", &ProfileExport::filename), jsonKey("data", &ProfileExport::data)};
void to_json(Json& j, const ProfileExport& e) { writeRecord(j, e, kProfileExportKeys); }

}  // namespace coffrely::profile
