#include "vault/validate.h"

#include "base/error.h"
#include "base/text.h"

namespace coffrely::vault {

namespace {

bool digits(const std::string& text, std::size_t from, std::size_t count, int& out) {
  out = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

bool isCalendarDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int year = 0, month = 0, day = 0;
  if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day)) return false;
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

void validateDoc(const Doc& d) {
  if (trimSpace(d.title).empty()) throw Error("vault document title is required");
  if (d.folderId.empty()) throw Error("vault document folder is required");
  const std::pair<const char*, const std::string*> dates[] = {
      {"added", &d.added}, {"created", &d.created}, {"expires", &d.expires}};
  for (const auto& [word, value] : dates) {
    if (!value->empty() && !isCalendarDate(*value)) {
      throw Error(std::string(word) + " date " + quotedText(*value) + " must be YYYY-MM-DD");
    }
  }
}

}  // namespace coffrely::vault
