// Start-up repair of renames that a crash cut short. A rename's row is the point of no return:
// when the row carries the new name the rename is finished, otherwise it is undone, and either
// way the folder and every stored path are brought to agree with the row.
#include "app/app.h"
#include "base/log.h"
#include "base/text.h"
#include "paths/rename_journal.h"

namespace coffrely {

void App::finishPendingRenames() {
  for (const auto& [entry, pending] : paths::pendingRenames(dataDir_)) {
    try {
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
