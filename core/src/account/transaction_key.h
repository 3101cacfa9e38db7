#pragma once
// The duplicate key of a transaction, and the counting of stored keys for a bulk import.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace coffrely::account {

// The trimmed date, NUL, the amount in hundredths, NUL, and the description split on white
// space, rejoined with single spaces and lower-cased.
std::string transactionDuplicateKey(std::string_view date, std::string_view description, double amount);

// How many stored rows carry each key of an import, kept compact for entities of a million
// rows. A stored row is first tested against a small bit filter of the incoming rows' dates
// and amounts; most rows share neither with any incoming row and are turned away without a key
// being built. The keys of the rows that pass are kept in one buffer, found through a table of
// their 64-bit hashes, and always compared in full, so a hash collision can never skip a row.
class StoredKeyCounts {
 public:
  explicit StoredKeyCounts(std::size_t incomingRows);
  // Registers an incoming row's date and amount; call for every row before the stored ones.
  void expect(std::string_view date, double amount);
  // A stored row in two steps, so that the description of most rows is never read: passes
  // tells whether the row can match an incoming one, and only then add counts its key.
  bool passes(std::string_view date, double amount);
  void add(std::string_view description);
  // Uses up one stored row with the row's key; false when none is left.
  bool take(std::string_view date, double amount, std::string_view description);
  // No stored row can match any incoming one.
  bool none() const { return keyCount_ == 0; }

 private:
  struct Entry {
    std::uint64_t hash = 0;  // 0 marks a free slot
    std::size_t offset = 0;  // the key's text in keys_
    std::size_t length = 0;
    int count = 0;
  };
  bool mayMatch(std::uint64_t dateAmount) const;
  void setBit(std::uint64_t dateAmount);
  // The slot holding the key in scratch, or the free slot where it belongs.
  Entry& slotFor(std::uint64_t hash, std::string_view key);
  void grow();

  std::vector<std::uint64_t> filter_;  // two bits of one word per date and amount
  std::size_t filterMask_ = 0;
  std::string pendingDate_;  // the stored row that passed, waiting for its description
  std::int64_t pendingCents_ = 0;
  std::string keys_;
  std::vector<Entry> slots_;
  std::size_t keyCount_ = 0;
  std::string scratch_;
};

}  // namespace coffrely::account
