/*
 * Carries income streams and entries to and from JSON, and converts time stamps between the stored
 * form and the page's form. One key table per record serves both directions. The two converters
 * share a matcher that measures the date, time and fraction, and differ in the separator and the
 * ending they expect. Text that does not fit comes back as it was, so converting an already
 * converted stamp changes nothing.
 */
#include "income/records.h"

#include "base/record_fields.h"

namespace coffrely::income {

constexpr auto kStreamKeys = std::tuple{jsonKey("id", &Stream::id),
                                        jsonKey("profileId", &Stream::profileId),
                                        jsonKey("name", &Stream::name),
                                        jsonKey("sourceType", &Stream::sourceType),
                                        jsonKey("taxStatus", &Stream::taxStatus),
                                        jsonKey("bankAccount", &Stream::bankAccount),
                                        jsonKey("lastUpdated", &Stream::lastUpdated)};
void to_json(Json& j, const Stream& s) { writeRecord(j, s, kStreamKeys); }
void from_json(const Json& j, Stream& s) { readRecord(j, s, kStreamKeys); }

constexpr auto kEntryKeys = std::tuple{jsonKey("id", &Entry::id),
                                       jsonKey("name", &Entry::name),
                                       jsonKey("incomeStreamId", &Entry::incomeStreamId),
                                       jsonKey("monthYear", &Entry::monthYear),
                                       jsonKey("day", &Entry::day),
                                       jsonKey("sourceType", &Entry::sourceType),
                                       jsonKey("taxStatus", &Entry::taxStatus),
                                       jsonKey("bankAccount", &Entry::bankAccount),
                                       jsonKey("amount", &Entry::amount),
                                       jsonKey("taxAmount", &Entry::taxAmount),
                                       jsonKey("deductions", &Entry::deductions),
                                       jsonKey("directories", &Entry::directories),
                                       jsonKey("breakdown", &Entry::breakdown),
                                       jsonKey("lastUpdated", &Entry::lastUpdated)};
void to_json(Json& j, const Entry& e) { writeRecord(j, e, kEntryKeys); }
void from_json(const Json& j, Entry& e) { readRecord(j, e, kEntryKeys); }

namespace {

constexpr std::string_view kStoredSuffix = " +0000 UTC";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD?HH:MM:SS" followed by an optional fraction of 1-9 digits; returns the length
// of that prefix, or 0.
std::size_t stampLength(std::string_view text, char separator) {
  // In the shape '0' stands for any digit, '?' for the caller's separator, and other characters
  // for themselves. Digits are not checked against the calendar.
  static constexpr std::string_view shape = "0000-00-00?00:00:00";
  if (text.size() < shape.size()) return 0;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    char want = shape[i];
    if (want == '0' ? !isDigit(text[i]) : want == '?' ? text[i] != separator : text[i] != want) return 0;
  }
  std::size_t n = shape.size();
  if (n < text.size() && text[n] == '.') {
    std::size_t digits = 0;
    while (n + 1 + digits < text.size() && isDigit(text[n + 1 + digits])) ++digits;
    // A dot without digits, or with more than nine, rejects the whole stamp instead of measuring
    // the part before it. For "2025-03-05T08:30:00.1234Z" the length is 19 + 1 + 4 = 24.
    if (digits == 0 || digits > 9) return 0;
    n += 1 + digits;
  }
  return n;
}

}  // namespace

std::string storedStamp(const std::string& rfc3339) {
  std::size_t n = stampLength(rfc3339, 'T');
  // Exactly one character, a 'Z', may follow the measured part: 24 + 1 matches a text of 25. A
  // stamp with an offset such as +05:30 is returned unchanged. The size test comes before the
  // character at n is read.
  if (n == 0 || n + 1 != rfc3339.size() || rfc3339[n] != 'Z') return rfc3339;
  std::string out = rfc3339.substr(0, n);
  // Index 10 is the separator after the ten characters of the date, and the matcher guarantees at
  // least 19 characters.
  out[10] = ' ';
  return out + std::string(kStoredSuffix);
}

std::string pageStamp(const std::string& stored) {
  std::size_t n = stampLength(stored, ' ');
  // The rest must equal the suffix in full, so a stored stamp in another zone is left alone.
  if (n == 0 || stored.substr(n) != kStoredSuffix) return stored;
  std::string out = stored.substr(0, n);
  out[10] = 'T';
  return out + "Z";
}

}  // namespace coffrely::income
