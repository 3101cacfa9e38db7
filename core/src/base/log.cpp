/*
 * Writes stamped lines to standard error, one thread at a time.
 */
#include "base/log.h"

#include <ctime>
#include <iostream>
#include <mutex>

namespace coffrely {

void logLine(std::string_view message) {
  static std::mutex mutex;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S ", &local);
  // Taken after stamping, so waiting threads may print slightly out of time order.
  std::lock_guard lock(mutex);
  std::cerr << stamp << message << '\n' << std::flush;
}

}  // namespace coffrely
