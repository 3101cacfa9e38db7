#include "account/transaction_key.h"

#include <utf8proc.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

#include "base/money.h"
#include "base/text.h"

namespace coffrely::account {
namespace {

struct AsciiTables {
  std::array<bool, 128> space{};
  std::array<char, 128> lower{};
  AsciiTables() {
    for (int b = 0; b < 128; ++b) {
      space[b] = isUnicodeSpace(static_cast<char32_t>(b));
      lower[b] = static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
    }
  }
};
const AsciiTables kAscii;

// Collapses white space and lower-cases in one pass, decoding code points the way lowerCase
// does, so the result equals lowerCase of the rejoined fields.
void appendFoldedDescription(std::string& out, std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  out.reserve(out.size() + size + 8);
  bool pendingSpace = false;
  bool any = false;
  std::size_t i = 0;
  while (i < size) {
    const unsigned char b = bytes[i];
    if (b < 0x80) {
      ++i;
      if (kAscii.space[b]) {
        pendingSpace = true;
        continue;
      }
      if (pendingSpace && any) out.push_back(' ');
      pendingSpace = false;
      any = true;
      out.push_back(kAscii.lower[b]);
      continue;
    }
    utf8proc_int32_t cp;
    const auto n = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(size - i), &cp);
    if (n > 0 && isUnicodeSpace(static_cast<char32_t>(cp))) {
      pendingSpace = true;
      i += static_cast<std::size_t>(n);
      continue;
    }
    if (pendingSpace && any) out.push_back(' ');
    pendingSpace = false;
    any = true;
    if (n <= 0) {
      out.push_back(static_cast<char>(b));  // an invalid byte passes through, as in lowerCase
      ++i;
      continue;
    }
    utf8proc_uint8_t encoded[4];
    const auto written = utf8proc_encode_char(utf8proc_tolower(cp), encoded);
    out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
    i += static_cast<std::size_t>(n);
  }
}

// Dates are nearly always stored trimmed; only a date that starts or ends with something other
// than a visible ASCII character needs the full trim.
std::string_view trimmedDate(std::string_view date, std::string& storage) {
  auto plain = [](char c) { return c > ' ' && c < 0x7F; };
  if (!date.empty() && plain(date.front()) && plain(date.back())) return date;
  storage = trimSpace(date);
  return storage;
}

void appendKey(std::string& out, std::string_view date, std::int64_t cents, std::string_view description) {
  out.append(date);
  out += '\0';
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, cents);
  out.append(digits, written.ptr);
  out += '\0';
  appendFoldedDescription(out, description);
}

std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

std::uint64_t dateAmountHash(std::string_view date, std::int64_t cents) {
  std::uint64_t h;
  if (date.size() <= 16) {
    // A YYYY-MM-DD date fits in two words: cheaper than hashing it byte by byte.
    std::uint64_t words[2] = {0, 0};
    std::memcpy(words, date.data(), date.size());
    h = mix(words[0] ^ mix(words[1] + date.size()));
  } else {
    h = std::hash<std::string_view>{}(date);
  }
  return mix(h ^ (static_cast<std::uint64_t>(cents) * 0x9E3779B97F4A7C15ull));
}

std::uint64_t keyHash(std::string_view key) {
  const std::uint64_t h = std::hash<std::string_view>{}(key);
  return h == 0 ? 1 : h;
}

}  // namespace

std::string transactionDuplicateKey(std::string_view date, std::string_view description, double amount) {
  std::string storage;
  std::string key;
  appendKey(key, trimmedDate(date, storage), wholePaise(amount), description);
  return key;
}

StoredKeyCounts::StoredKeyCounts(std::size_t incomingRows) {
  // About 16 bits per incoming row, two of them set in one word per row: roughly one stored row
  // in fifty that matches nothing still passes and has its key built.
  std::size_t words = 1 << 10;
  while (words * 64 < incomingRows * 16) words <<= 1;
  filter_.assign(words, 0);
  filterMask_ = words - 1;
  std::size_t slots = 64;
  while (slots < incomingRows * 2) slots <<= 1;
  slots_.resize(slots);
  keys_.reserve(incomingRows * 48);  // room for about every incoming row's key being stored
}

void StoredKeyCounts::setBit(std::uint64_t h) {
  filter_[h & filterMask_] |= (1ull << ((h >> 40) & 63)) | (1ull << ((h >> 52) & 63));
}

bool StoredKeyCounts::mayMatch(std::uint64_t h) const {
  const std::uint64_t bits = (1ull << ((h >> 40) & 63)) | (1ull << ((h >> 52) & 63));
  return (filter_[h & filterMask_] & bits) == bits;
}

void StoredKeyCounts::expect(std::string_view date, double amount) {
  std::string storage;
  setBit(dateAmountHash(trimmedDate(date, storage), wholePaise(amount)));
}

StoredKeyCounts::Entry& StoredKeyCounts::slotFor(std::uint64_t hash, std::string_view key) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Entry& e = slots_[i];
    if (e.hash == 0) return e;
    if (e.hash == hash && std::string_view(keys_).substr(e.offset, e.length) == key) return e;
  }
}

void StoredKeyCounts::grow() {
  std::vector<Entry> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Entry& e : old) {
    if (e.hash == 0) continue;
    std::size_t i = e.hash & mask;
    while (slots_[i].hash != 0) i = (i + 1) & mask;
    slots_[i] = e;
  }
}

bool StoredKeyCounts::passes(std::string_view date, double amount) {
  std::string storage;
  const std::string_view trimmed = trimmedDate(date, storage);
  const std::int64_t cents = wholePaise(amount);
  if (!mayMatch(dateAmountHash(trimmed, cents))) return false;
  pendingDate_.assign(trimmed);
  pendingCents_ = cents;
  return true;
}

void StoredKeyCounts::add(std::string_view description) {
  // The key is built at the end of the buffer and stays there only when it is new.
  const std::size_t offset = keys_.size();
  appendKey(keys_, pendingDate_, pendingCents_, description);
  const std::string_view key = std::string_view(keys_).substr(offset);
  const std::uint64_t hash = keyHash(key);
  Entry& e = slotFor(hash, key);
  if (e.hash != 0) {
    ++e.count;
    keys_.resize(offset);
    return;
  }
  e = Entry{hash, offset, keys_.size() - offset, 1};
  if (++keyCount_ * 2 > slots_.size()) grow();
}

bool StoredKeyCounts::take(std::string_view date, double amount, std::string_view description) {
  if (keyCount_ == 0) return false;
  std::string storage;
  scratch_.clear();
  appendKey(scratch_, trimmedDate(date, storage), wholePaise(amount), description);
  Entry& e = slotFor(keyHash(scratch_), scratch_);
  if (e.hash == 0 || e.count == 0) return false;
  --e.count;
  return true;
}

}  // namespace coffrely::account
