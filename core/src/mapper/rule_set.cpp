#include "mapper/rule_set.h"

#include <utf8proc.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>

#include "base/text.h"

namespace coffrely::mapper {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// Per-thread marks, so that concurrent calls share nothing. A mark equal to the current
// generation means "seen for this text"; bumping the generation clears every mark at once.
struct Scratch {
  std::vector<std::uint32_t> patternSeen;
  std::vector<std::uint32_t> ruleSeen;
  std::vector<std::uint32_t> candidates;
  std::uint32_t generation = 0;

  std::uint32_t next(std::size_t patterns, std::size_t rules) {
    if (++generation == 0) {
      std::fill(patternSeen.begin(), patternSeen.end(), 0);
      std::fill(ruleSeen.begin(), ruleSeen.end(), 0);
      generation = 1;
    }
    if (patternSeen.size() < patterns) patternSeen.resize(patterns, 0);
    if (ruleSeen.size() < rules) ruleSeen.resize(rules, 0);
    candidates.clear();
    return generation;
  }
};

thread_local Scratch scratch;

}  // namespace

RuleSet::RuleSet(std::vector<Rule> rules) : rules_(std::move(rules)) {
  std::unordered_map<std::string, std::uint32_t> patternIds;
  std::vector<std::string> patterns;
  auto patternOf = [&](const std::string& tag) {
    std::string lowered = lowerCase(tag);
    auto [it, added] = patternIds.emplace(lowered, static_cast<std::uint32_t>(patterns.size()));
    if (added) patterns.push_back(std::move(lowered));
    return it->second;
  };

  for (const Rule& rule : rules_) {
    if (!rule.enabled) continue;
    Compiled c{&rule, {}, !rule.category.empty(), !rule.groups.empty()};
    if (!c.hasCategory && !c.hasGroups) continue;  // it can neither file nor group anything
    for (const auto& tag : rule.excludes) c.excludes.push_back(patternOf(tag));
    const auto index = static_cast<std::uint32_t>(compiled_.size());
    compiled_.push_back(std::move(c));
    if (rule.contains.empty()) {
      unconditional_.push_back(index);
      continue;
    }
    for (const auto& tag : rule.contains) {
      const std::uint32_t id = patternOf(tag);
      if (rulesOfTag_.size() <= id) rulesOfTag_.resize(id + 1);
      rulesOfTag_[id].push_back(index);
    }
  }
  patternCount_ = patterns.size();

  // Byte classes: every byte that occurs in no tag shares class 0, which always leads back to
  // the root; this keeps the table small enough to stay in cache.
  for (const auto& p : patterns) {
    for (unsigned char b : p) {
      if (classOf_[b] == 0) classOf_[b] = static_cast<std::uint16_t>(classCount_++);
    }
  }
  for (unsigned b = 0; b < 128; ++b) {
    const unsigned lowered = b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b;
    asciiClassOf_[b] = classOf_[lowered];
  }

  const std::size_t k = classCount_;
  next_.assign(k, kNone);
  std::vector<std::vector<std::uint32_t>> out(1);
  for (std::uint32_t id = 0; id < patterns.size(); ++id) {
    if (patterns[id].empty()) {
      hasEmptyPattern_ = true;
      emptyPattern_ = id;
      continue;
    }
    std::uint32_t state = 0;
    for (unsigned char b : patterns[id]) {
      std::uint32_t& slot = next_[state * k + classOf_[b]];
      if (slot == kNone) {
        const auto created = static_cast<std::uint32_t>(out.size());
        slot = created;  // written before the table grows and moves
        next_.resize(next_.size() + k, kNone);
        out.emplace_back();
        state = created;
      } else {
        state = slot;
      }
    }
    out[state].push_back(id);
  }

  // Breadth first: a state's failure link is shallower than the state, so its outputs are
  // already complete when they are merged in, and missing transitions borrow the link's.
  std::vector<std::uint32_t> fail(out.size(), 0);
  std::deque<std::uint32_t> queue;
  for (std::size_t c = 0; c < k; ++c) {
    if (next_[c] == kNone) {
      next_[c] = 0;
    } else {
      queue.push_back(next_[c]);
    }
  }
  while (!queue.empty()) {
    const std::uint32_t s = queue.front();
    queue.pop_front();
    for (std::size_t c = 0; c < k; ++c) {
      std::uint32_t& t = next_[s * k + c];
      const std::uint32_t viaFail = next_[fail[s] * k + c];
      if (t == kNone) {
        t = viaFail;
      } else {
        fail[t] = viaFail;
        out[t].insert(out[t].end(), out[viaFail].begin(), out[viaFail].end());
        queue.push_back(t);
      }
    }
  }

  outputBegin_.reserve(out.size() + 1);
  for (const auto& o : out) {
    outputBegin_.push_back(static_cast<std::uint32_t>(outputs_.size()));
    outputs_.insert(outputs_.end(), o.begin(), o.end());
  }
  outputBegin_.push_back(static_cast<std::uint32_t>(outputs_.size()));
}

void RuleSet::scan(std::string_view text) const {
  Scratch& s = scratch;
  const std::uint32_t generation = s.next(patternCount_, compiled_.size());
  auto found = [&](std::uint32_t pattern) {
    if (s.patternSeen[pattern] == generation) return;
    s.patternSeen[pattern] = generation;
    if (pattern >= rulesOfTag_.size()) return;
    for (std::uint32_t r : rulesOfTag_[pattern]) {
      if (s.ruleSeen[r] == generation) continue;
      s.ruleSeen[r] = generation;
      s.candidates.push_back(r);
    }
  };
  if (hasEmptyPattern_) found(emptyPattern_);

  if (classCount_ > 1) {
    const std::size_t k = classCount_;
    std::uint32_t state = 0;
    auto step = [&](std::uint16_t byteClass) {
      state = next_[state * k + byteClass];
      for (std::uint32_t o = outputBegin_[state], end = outputBegin_[state + 1]; o < end; ++o) found(outputs_[o]);
    };
    // The text is lower-cased on the fly exactly as lowerCase does it: code point by code
    // point, invalid bytes passed through; ASCII, the common case, by table.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
      const unsigned char b = bytes[i];
      if (b < 0x80) {
        step(asciiClassOf_[b]);
        ++i;
        continue;
      }
      utf8proc_int32_t cp;
      const auto n = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(size - i), &cp);
      if (n <= 0) {
        step(classOf_[b]);
        ++i;
        continue;
      }
      utf8proc_uint8_t encoded[4];
      const auto written = utf8proc_encode_char(utf8proc_tolower(cp), encoded);
      for (utf8proc_ssize_t w = 0; w < written; ++w) step(classOf_[encoded[w]]);
      i += static_cast<std::size_t>(n);
    }
  }

  for (std::uint32_t r : unconditional_) {
    if (s.ruleSeen[r] == generation) continue;
    s.ruleSeen[r] = generation;
    s.candidates.push_back(r);
  }
  std::sort(s.candidates.begin(), s.candidates.end());
}

bool RuleSet::passes(const Compiled& c, std::string_view date) const {
  // Dates compare as text, byte by byte; YYYY-MM-DD text therefore compares as a date.
  if (!c.rule->from.empty() && date < std::string_view(c.rule->from)) return false;
  if (!c.rule->to.empty() && date > std::string_view(c.rule->to)) return false;
  const Scratch& s = scratch;
  for (std::uint32_t p : c.excludes) {
    if (s.patternSeen[p] == s.generation) return false;
  }
  return true;
}

Evaluation RuleSet::evaluate(std::string_view text, std::string_view date) const {
  Evaluation out;
  if (compiled_.empty()) return out;
  scan(text);
  for (std::uint32_t r : scratch.candidates) {
    const Compiled& c = compiled_[r];
    if (!passes(c, date)) continue;
    if (c.hasCategory && !out.categoryRule) out.categoryRule = c.rule;
    if (c.hasGroups) out.groupRules.push_back(c.rule);
  }
  return out;
}

const Rule* RuleSet::categoryRule(std::string_view text, std::string_view date) const {
  if (compiled_.empty()) return nullptr;
  scan(text);
  for (std::uint32_t r : scratch.candidates) {
    const Compiled& c = compiled_[r];
    if (c.hasCategory && passes(c, date)) return c.rule;
  }
  return nullptr;
}

}  // namespace coffrely::mapper
