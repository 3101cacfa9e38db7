#pragma once
// A tiny harness: each benchmark times its subject and its baseline on the same data, several
// rounds each, and prints the medians side by side with their ratio and the goal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double medianSeconds(const std::function<void()>& run, int rounds) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct Comparison {
  std::string name;
  std::string baselineName;
  double goalRatio;
  std::function<void()> subject;
  std::function<void()> baseline;
  int rounds = 5;
};

// Returns true when the ratio met the goal.
inline bool report(const Comparison& c) {
  c.subject();  // warm caches and the allocator before timing
  c.baseline();
  double subject = medianSeconds(c.subject, c.rounds);
  double baseline = medianSeconds(c.baseline, c.rounds);
  double ratio = subject / baseline;
  std::printf("%-44s %10.2f ms | baseline %-36s %10.2f ms | ratio %5.2f (goal <= %.1f) %s\n", c.name.c_str(),
              subject * 1e3, c.baselineName.c_str(), baseline * 1e3, ratio, c.goalRatio,
              ratio <= c.goalRatio ? "ok" : "OVER GOAL");
  return ratio <= c.goalRatio;
}

struct Register {
  explicit Register(std::function<Comparison()> make);
};

}  // namespace bench
