/*
 * Decides how long a connection keeps retrying a locked database, and lets a long writer ask
 * others for more time. SQLite calls waitForLock while the lock is held; ProgressMark, on the
 * writer's side, sets the mark file's modification time to the moment its lease ends, and the
 * waiter compares that time with now. Leases use the system clock because file times do, while
 * elapsed waits use the steady clock.
 */
#include "db/busy_wait.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace coffrely::db {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<long long> timeoutMs{5000};

// An in-memory or temporary database has no file name; the empty result then means no lease is
// seen and none is written.
std::string markFileOf(sqlite3* db) {
  const char* name = sqlite3_db_filename(db, "main");
  return name && *name ? std::string(name) + "-busy" : std::string();
}

// Whether the lock's holder holds a lease that has not run out.
bool holderIsWorking(sqlite3* db) {
  const std::string file = markFileOf(db);
  struct stat st {};
  // lstat does not follow a symbolic link, so anything but a regular file counts as no lease.
  if (file.empty() || ::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto marked =
      std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
  return std::chrono::system_clock::now() < marked;
}

int waitForLock(void* context, int count) {
  // SQLite counts the calls of one wait from 0, on the thread that waits.
  thread_local Clock::time_point start;
  const auto now = Clock::now();
  if (count == 0) start = now;
  // The mark file is looked at only once the usual timeout has passed. Returning 0 makes SQLite
  // give up with a busy error; 1 makes it try again.
  if (now - start >= busyTimeout() && !holderIsWorking(static_cast<sqlite3*>(context))) return 0;
  // Sleeps of 1, 2, 4 and 8 ms, then 16 ms for each later call.
  sqlite3_sleep(std::min(1 << std::min(count, 4), 20));
  return 1;
}

}  // namespace

std::chrono::milliseconds busyTimeout() { return std::chrono::milliseconds(timeoutMs.load()); }

void setBusyTimeout(std::chrono::milliseconds timeout) { timeoutMs.store(timeout.count()); }

void installBusyWait(SQLite::Database& db) {
  sqlite3* handle = db.getHandle();
  // A connection has one busy handler, so setting a plain busy timeout on it later would replace
  // this one.
  sqlite3_busy_handler(handle, waitForLock, handle);
}

ProgressMark::ProgressMark(SQLite::Database& db) : file_(markFileOf(db.getHandle())) { tick(); }

// A time an hour back ends the lease at once; the file itself stays.
ProgressMark::~ProgressMark() { leaseUntil(std::chrono::system_clock::now() - std::chrono::hours(1)); }

void ProgressMark::tick() {
  const auto now = Clock::now();
  // With the 5000 ms timeout the file is touched at most every 625 ms, however often a write loop
  // ticks.
  if (now - last_ < busyTimeout() / 8) return;
  last_ = now;
  leaseUntil(std::chrono::system_clock::now() + busyTimeout());
}

void ProgressMark::holdFor(std::chrono::seconds lease) {
  // Counts as a tick, so ticks right after it do not replace the long lease with a short one.
  last_ = Clock::now();
  leaseUntil(std::chrono::system_clock::now() + lease);
}

void ProgressMark::leaseUntil(std::chrono::system_clock::time_point until) {
  if (file_.empty()) return;
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return;  // a mark that cannot be made only shortens others' patience
  const auto since = until.time_since_epoch();
  // Split into whole seconds and a remainder, as timespec wants its nanoseconds below one second.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  const timespec at{
      .tv_sec = static_cast<time_t>(seconds.count()),
      .tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count())};
  const timespec times[2] = {at, at};
  ::futimens(fd, times);
  ::close(fd);
}

}  // namespace coffrely::db
