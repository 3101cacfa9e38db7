#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "harness.h"

namespace bench {

struct Maker {
  std::function<Comparison()> make;
  std::string group;
};

std::vector<Maker>& makers() {
  static std::vector<Maker> list;
  return list;
}

Register::Register(std::function<Comparison()> make, std::string group) {
  makers().push_back({std::move(make), std::move(group)});
}

struct MemoryMaker {
  std::function<MemoryComparison()> make;
  std::string group;
};

std::vector<MemoryMaker>& memoryMakers() {
  static std::vector<MemoryMaker> list;
  return list;
}

RegisterMemory::RegisterMemory(std::function<MemoryComparison()> make, std::string group) {
  memoryMakers().push_back({std::move(make), std::move(group)});
}

namespace {

// A line of /proc/self/status ("VmRSS:   1234 kB") in bytes.
std::size_t statusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stoull(line.substr(key.size() + 1)) * 1024;
  }
  return 0;
}

// Runs the measure in a child, so the figure is not mixed with this process's other data; the
// child writes the resident size at the start mark, the peak after and the baseline size.
bool reportMemory(const MemoryComparison& c) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::size_t atStart = 0, atEnd = 0;
    int marks = 0;
    const std::size_t baseline = c.measure([&] {
      if (marks++ > 0) {
        atEnd = statusBytes("VmRSS");
        return;
      }
      // Writing 5 resets the peak (VmHWM) to the present size.
      std::ofstream("/proc/self/clear_refs") << "5";
      atStart = statusBytes("VmRSS");
    });
    const std::size_t figures[3] = {atStart, c.settled ? atEnd : statusBytes("VmHWM"), baseline};
    [[maybe_unused]] auto written = ::write(pipeFds[1], figures, sizeof figures);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::size_t figures[3] = {0, 0, 0};
  [[maybe_unused]] auto got = ::read(pipeFds[0], figures, sizeof figures);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const auto [atStart, peak, baseline] = figures;
  if (baseline == 0 || (c.settled ? peak == 0 : peak < atStart)) {
    std::printf("%-44s failed\n", c.name.c_str());
    return false;
  }
  // The operation's own peak, counting the baseline data it was handed (the body it decodes);
  // or what stays resident after the work against twice the idle size and the baseline.
  const double used = c.settled ? static_cast<double>(peak) : static_cast<double>(peak - atStart + baseline);
  const double against = c.settled ? static_cast<double>(2 * atStart + baseline) : static_cast<double>(baseline);
  const double ratio = used / against;
  std::printf("%-44s %10.1f MB | baseline %-36s %10.1f MB | ratio %5.2f (goal <= %.1f) %s\n", c.name.c_str(),
              used / 1e6, c.baselineName.c_str(), against / 1e6, ratio, c.goalRatio,
              ratio <= c.goalRatio ? "ok" : "OVER GOAL");
  std::fflush(stdout);
  return ratio <= c.goalRatio;
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  int over = 0;
  for (auto& maker : bench::makers()) {
    if (!only.empty() && maker.group != only) continue;
    if (!bench::report(maker.make())) ++over;
  }
  for (auto& maker : bench::memoryMakers()) {
    if (!only.empty() && maker.group != only) continue;
    if (!bench::reportMemory(maker.make())) ++over;
  }
  std::printf("%d benchmark(s) over goal\n", over);
  return 0;
}
