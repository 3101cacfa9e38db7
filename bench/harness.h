#pragma once
// A tiny harness: each benchmark times its subject and its baseline on the same data, several
// rounds each in turn, and prints the medians side by side with their ratio and the goal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

namespace bench {

// The time of one run; `prepare`, when given, runs untimed before it (to restore a file, say).
inline double timedRun(const std::function<void()>& run, const std::function<void()>& prepare) {
  if (prepare) prepare();
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct Comparison {
  std::string name;
  std::string baselineName;
  double goalRatio;  // 0 or less: the figure is reported with its baseline but has no goal
  std::function<void()> subject;
  std::function<void()> baseline;
  int rounds = 5;
  std::function<void()> prepareSubject;   // untimed, before each run of the subject
  std::function<void()> prepareBaseline;  // untimed, before each run of the baseline
};

// Returns true when the ratio met the goal.
inline bool report(const Comparison& c) {
  // Preparing data writes hundreds of megabytes; let the kernel finish writing them out first,
  // or its writeback lands in whichever rounds come next on a small machine.
  ::sync();
  // Warm caches and the allocator before timing.
  if (c.prepareSubject) c.prepareSubject();
  c.subject();
  if (c.prepareBaseline) c.prepareBaseline();
  c.baseline();
  // Subject and baseline take turns, so a slow spell of the machine (writeback, a burst of
  // another process) falls on both sides of the ratio rather than on whichever ran through it.
  std::vector<double> subjectTimes, baselineTimes;
  for (int i = 0; i < c.rounds; ++i) {
    subjectTimes.push_back(timedRun(c.subject, c.prepareSubject));
    baselineTimes.push_back(timedRun(c.baseline, c.prepareBaseline));
  }
  const double subject = median(subjectTimes);
  const double baseline = median(baselineTimes);
  const double ratio = subject / baseline;
  if (c.goalRatio <= 0) {
    std::printf("%-44s %10.2f ms | baseline %-36s %10.2f ms | ratio %5.2f (no goal)\n", c.name.c_str(), subject * 1e3,
                c.baselineName.c_str(), baseline * 1e3, ratio);
    std::fflush(stdout);
    return true;
  }
  std::printf("%-44s %10.2f ms | baseline %-36s %10.2f ms | ratio %5.2f (goal <= %.1f) %s\n", c.name.c_str(),
              subject * 1e3, c.baselineName.c_str(), baseline * 1e3, ratio, c.goalRatio,
              ratio <= c.goalRatio ? "ok" : "OVER GOAL");
  std::fflush(stdout);
  return ratio <= c.goalRatio;
}

// `group` lets `coffrely_bench GROUP` run some comparisons without building the others' data.
struct Register {
  explicit Register(std::function<Comparison()> make, std::string group = "");
};

// A memory figure: the peak resident memory of one operation against a size it should stay
// within a few times of (a request body, say). `measure` runs in a child process of its own,
// prepares its data, calls `startPeak()` right before the operation (the peak counts from there)
// and returns that size in bytes.
struct MemoryComparison {
  std::string name;
  std::string baselineName;
  double goalRatio;
  std::function<std::size_t(const std::function<void()>& startPeak)> measure;
  // Instead of the peak: the resident size at the mark's second call (after the work, with
  // everything still running), against twice the size at its first call (idle) plus the
  // baseline.
  bool settled = false;
};

struct RegisterMemory {
  explicit RegisterMemory(std::function<MemoryComparison()> make, std::string group = "");
};

}  // namespace bench
