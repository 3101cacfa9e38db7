#pragma once
// Reading the rules for a pass over stored items, shared by the transaction and expense passes.
#include <filesystem>
#include <utility>
#include <vector>

#include "mapper/match.h"
#include "mapper/rule_set.h"
#include "mapper/store.h"

namespace coffrely {

struct RulesAndHands {
  mapper::RuleSet rules;
  mapper::HandCategories hands;
};

// The rules file is open only while they are read: the rules are compiled after it closes, and
// the items are read and written with it closed.
inline RulesAndHands readRulesAndHands(const std::filesystem::path& dbDir, const char* source) {
  std::vector<mapper::Rule> rules;
  mapper::HandCategories hands;
  {
    auto store = mapper::MapperStore::open(mapper::MapperStore::fileIn(dbDir));
    rules = store.listRules();
    hands = store.handCategories(source);
  }
  return {mapper::RuleSet(std::move(rules)), std::move(hands)};
}

}  // namespace coffrely
