#pragma once
// How a store waits for another connection's write lock. A plain busy timeout fails a single
// write with "database is locked" when an import of a few hundred thousand rows holds the lock
// longer than the timeout, though the import is doing nothing wrong. Here a wait past the usual
// timeout goes on while the holder shows it is still working: long writes mark their progress
// in a small file beside the store ("<store>-busy"), and a waiter gives up only when that mark
// has not moved for a whole timeout (the holder hung, or a reader that never ends).
#include <SQLiteCpp/SQLiteCpp.h>

#include <chrono>
#include <string>

namespace coffrely::db {

// The usual wait, 5000 ms; tests shorten it to show a long import without waiting seconds.
std::chrono::milliseconds busyTimeout();
void setBusyTimeout(std::chrono::milliseconds timeout);

// Installs the waiting on a freshly opened connection.
void installBusyWait(SQLite::Database& db);

// Marks progress of a long write on the connection's store. The mark is a lease: its time is
// when the holder expects to have moved on, and waiters wait while it lies ahead.
class ProgressMark {
 public:
  explicit ProgressMark(SQLite::Database& db);
  ~ProgressMark();  // the lease ends with the write
  // A lease of one timeout, renewed at most a few times per timeout.
  void tick();
  // A longer lease for one step that cannot tick (the commit of a large unit, its syncs).
  void holdFor(std::chrono::seconds lease);

 private:
  void leaseUntil(std::chrono::system_clock::time_point until);
  std::string file_;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace coffrely::db
