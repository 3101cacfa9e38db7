#pragma once
// Synthetic data for the benchmarks: statement-like transaction rows and categorisation rules
// drawn from one fixed seed, and one large profile built through the core's own methods, made
// once per run in a temporary folder that is removed at exit.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/transaction_record.h"
#include "app/app.h"
#include "mapper/records.h"

namespace bench {

inline constexpr const char* kProfile = "Guest";
inline constexpr const char* kSmallProfile = "Small";
inline constexpr const char* kEntity = "Bench Bank";

// Reproducible pieces; the same seed gives the same rows and rules in every run.
class Synthetic {
 public:
  explicit Synthetic(unsigned seed);
  std::vector<coffrely::account::Transaction> rows(std::size_t count);
  // Rules over the merchant names, as a person would write them: one to three tags, now and
  // then an exclusion, a date range or groups.
  std::vector<coffrely::mapper::Rule> rules(std::size_t count);
  // The merchant the most rows name; a rule on it touches many rows.
  const std::string& commonMerchant() const { return merchants_.front(); }

 private:
  std::size_t merchantIndex();
  std::string date();

  struct State;
  std::shared_ptr<State> state_;
  std::vector<std::string> merchants_;
};

struct LargeProfile {
  std::filesystem::path dataDir;
  std::filesystem::path entityFile;    // the entity's transactions.db, 1M rows
  std::filesystem::path pristineFile;  // a copy of it as generated
  std::filesystem::path smallExpenseFile;
  std::vector<coffrely::account::Transaction> newRows;     // 100k rows not stored yet
  std::vector<coffrely::account::Transaction> storedRows;  // 100k of the stored rows, as imported
  std::vector<std::string> texts;                          // the 1M stored descriptions
  std::vector<std::string> dates;                          // and their dates
  std::vector<coffrely::mapper::Rule> matchingRules;       // 200 enabled rules
  std::string flipRuleId;  // the first rule of the profile; its category matches many rows
  std::unique_ptr<coffrely::App> app;
};

// Built on first use; about a minute on a small machine.
LargeProfile& largeProfile();

// Restores the entity file from the pristine copy.
void restoreEntityFile();

}  // namespace bench
