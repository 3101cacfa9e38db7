// Rule matching over 1M statement texts with 200 rules, against merely lower-casing the texts.
#include "base/text.h"
#include "harness.h"
#include "mapper/rule_set.h"
#include "synthetic.h"

namespace {

// Each run stores its total here; the volatile write keeps the optimizer from discarding the loops
// being timed.
[[maybe_unused]] volatile std::size_t sink;

// With no group given, this runs only when the program is started without a group argument.
bench::Register matching([] {
  auto& p = bench::largeProfile();
  return bench::Comparison{
      .name = "match 1M texts against 200 rules",
      .baselineName = "lower-case the 1M texts",
      .goalRatio = 3.0,
      .subject =
          [&p] {
            const coffrely::mapper::RuleSet rules(p.matchingRules);  // compiled once per call
            std::size_t matched = 0;
            for (std::size_t i = 0; i < p.texts.size(); ++i) {
              // Texts and dates are read by the same index, so dates needs an entry for every
              // text.
              const auto evaluation = rules.evaluate(p.texts[i], p.dates[i]);
              // A text with a category rule and two group rules adds 3.
              matched += (evaluation.categoryRule != nullptr) + evaluation.groupRules.size();
            }
            sink = matched;
          },
      .baseline =
          [&p] {
            std::size_t total = 0;
            for (const auto& text : p.texts) total += coffrely::lowerCase(text).size();
            sink = total;
          },
  };
});

}  // namespace
