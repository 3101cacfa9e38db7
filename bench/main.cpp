#include <cstdio>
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

}  // namespace bench

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  int over = 0;
  for (auto& maker : bench::makers()) {
    if (!only.empty() && maker.group != only) continue;
    if (!bench::report(maker.make())) ++over;
  }
  std::printf("%d benchmark(s) over goal\n", over);
  return 0;
}
