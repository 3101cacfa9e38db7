/*
 * Looks at the title, the folder and then the added, created and expires dates, so a record with
 * several faults reports the earliest in that order.
 */
#include "vault/validate.h"

#include "base/calendar.h"
#include "base/error.h"
#include "base/text.h"

namespace coffrely::vault {

void validateDoc(const Doc& d) {
  if (trimSpace(d.title).empty()) throw Error("vault document title is required");
  if (d.folderId.empty()) throw Error("vault document folder is required");
  const std::pair<const char*, const std::string*> dates[] = {
      {"added", &d.added}, {"created", &d.created}, {"expires", &d.expires}};
  for (const auto& [word, value] : dates) {
    // An empty date counts as not given and passes.
    if (!value->empty() && !isCalendarDate(*value)) {
      throw Error(std::string(word) + " date " + quotedText(*value) + " must be YYYY-MM-DD");
    }
  }
}

}  // namespace coffrely::vault
