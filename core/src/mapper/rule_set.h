#pragma once
// The enabled rules compiled once for many items. Every tag of every rule goes into one
// Aho-Corasick automaton, so a text is read once whatever the number of rules, and only the
// rules one of whose tags occurs in it (or that have no tags) are looked at, in rule order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mapper/records.h"

namespace coffrely::mapper {

// The outcome of the rules for one item; the pointers point into the rules evaluated.
struct Evaluation {
  const Rule* categoryRule = nullptr;   // the first matching rule with a category
  std::vector<const Rule*> groupRules;  // every matching rule with groups, in order
};

class RuleSet {
 public:
  // All rules in their stored order; disabled ones are left out here.
  explicit RuleSet(std::vector<Rule> rules);
  RuleSet(const RuleSet&) = delete;
  RuleSet& operator=(const RuleSet&) = delete;
  RuleSet(RuleSet&&) = default;  // the rules' storage moves along, so the pointers stay valid

  Evaluation evaluate(std::string_view text, std::string_view date) const;
  const Rule* categoryRule(std::string_view text, std::string_view date) const;
  // No enabled rule can ever change anything.
  bool empty() const { return compiled_.empty(); }
  const std::vector<Rule>& rules() const { return rules_; }

 private:
  struct Compiled {
    const Rule* rule;
    std::vector<std::uint32_t> excludes;  // pattern ids
    bool hasCategory;
    bool hasGroups;
  };

  // Marks the patterns found in the lower-cased text and lists the candidate rules, sorted.
  void scan(std::string_view text) const;
  bool passes(const Compiled& c, std::string_view date) const;

  std::vector<Rule> rules_;
  std::vector<Compiled> compiled_;
  std::vector<std::uint32_t> unconditional_;            // rules that need no tag, in order
  std::vector<std::vector<std::uint32_t>> rulesOfTag_;  // pattern id -> rules it can start
  std::size_t patternCount_ = 0;
  bool hasEmptyPattern_ = false;  // "" occurs in every text
  std::uint32_t emptyPattern_ = 0;

  // The automaton: transitions over byte classes, with every state's outputs flattened.
  std::array<std::uint16_t, 256> classOf_{};
  std::array<std::uint16_t, 128> asciiClassOf_{};  // class of the lower-cased ASCII byte
  std::uint32_t classCount_ = 1;
  std::vector<std::uint32_t> next_;
  std::vector<std::uint32_t> outputBegin_;  // per state, into outputs_; one extra at the end
  std::vector<std::uint32_t> outputs_;
};

}  // namespace coffrely::mapper
