#include <cstdio>

#include "harness.h"

namespace bench {

std::vector<std::function<Comparison()>>& makers() {
  static std::vector<std::function<Comparison()>> list;
  return list;
}

Register::Register(std::function<Comparison()> make) { makers().push_back(std::move(make)); }

}  // namespace bench

int main() {
  int over = 0;
  for (auto& make : bench::makers()) {
    if (!bench::report(make())) ++over;
  }
  std::printf("%d benchmark(s) over goal\n", over);
  return 0;
}
