/*
 * Makes random identifiers and UTC time stamps as text. The platform decides at build time where
 * the random bytes come from, and both variants give the same 36-character form. The stamps read
 * the wall clock, so a clock set back yields earlier ones.
 */
#include "base/ids.h"

#ifdef _WIN32
#include <sodium.h>
#else
#include <uuid/uuid.h>
#endif

#include <cstdio>
#include <ctime>

namespace coffrely {

#ifdef _WIN32
// libuuid is Linux's; the same version-4 form from the system's random source (libsodium
// draws it from RtlGenRandom).
std::string newId() {
  unsigned char raw[16];
  randombytes_buf(raw, sizeof raw);
  // Version and variant bits: 0xff in byte 6 becomes 0x4f, and in byte 8 becomes 0xbf.
  raw[6] = static_cast<unsigned char>((raw[6] & 0x0f) | 0x40);
  raw[8] = static_cast<unsigned char>((raw[8] & 0x3f) | 0x80);
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", raw[0],
                raw[1], raw[2], raw[3], raw[4], raw[5], raw[6], raw[7], raw[8], raw[9], raw[10], raw[11], raw[12],
                raw[13], raw[14], raw[15]);
  return text;
}
#else
std::string newId() {
  uuid_t raw;
  uuid_generate_random(raw);
  char text[37];
  uuid_unparse_lower(raw, text);
  return text;
}
#endif

std::string nowStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string nowStampNano() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm utc{};
  gmtime_r(&now.tv_sec, &utc);
  char text[48];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::string out(text, n);
  // A non-zero fraction guarantees the trimming loop below a digit to stop at.
  if (now.tv_nsec != 0) {
    char frac[16];
    // Padding to nine digits keeps the place value: 5000 ns is ".000005000", trimmed to ".000005".
    std::snprintf(frac, sizeof frac, ".%09ld", static_cast<long>(now.tv_nsec));
    std::string f = frac;
    while (f.back() == '0') f.pop_back();
    out += f;
  }
  return out + "Z";
}

}  // namespace coffrely
