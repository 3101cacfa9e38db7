// Start-up repair of renames that a crash cut short. A rename's row is the point of no return:
// when the row carries the new name the rename is finished, otherwise it is undone, and either
// way the folder and every stored path are brought to agree with the row.
#include <system_error>

#include "app/app.h"
#include "base/log.h"
#include "base/text.h"
#include "paths/profile_lock.h"
#include "paths/rename_journal.h"

namespace coffrely {

void App::finishPendingRenames() {
  for (const auto& [entry, pending] : paths::pendingRenames(dataDir_)) {
    try {
      // A rename under way in another process has its note too: waiting for its lock lets it
      // end, and then its note is gone and there is nothing to finish.
      const paths::ProfileLock lock = paths::ProfileLock::exclusive(
          dataDir_, pending.kind == "profile" ? std::vector<std::string>{pending.from, pending.to}
                                              : std::vector<std::string>{pending.profile});
      std::error_code ec;
      if (!std::filesystem::exists(entry, ec)) continue;
      if (pending.kind == "profile") {
        finishProfileRename(pending);
      } else if (pending.kind == "bank" || pending.kind == "credit_card") {
        finishEntityRename(pending);
      } else if (pending.kind == "stream") {
        finishStreamRename(pending);
      } else {
        logLine("drop pending rename of unknown kind " + quotedText(pending.kind));
      }
      paths::clearPendingRename(entry);
    } catch (const std::exception& e) {
      // Kept for the next start; the data stays reachable under one of the two names meanwhile.
      logLine("finish renaming " + pending.kind + " " + quotedText(pending.from) + " to " + quotedText(pending.to) +
              ": " + e.what());
    }
  }
}

}  // namespace coffrely
