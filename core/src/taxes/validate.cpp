/*
 * Checks tax records before they are stored, throwing at the first rule broken. Deductions and
 * documents also pass the year check.
 */
#include "taxes/validate.h"

#include "base/error.h"
#include "base/text.h"

namespace coffrely::taxes {

void validateYear(int yearStart) {
  if (yearStart < 1900 || yearStart > 2200) throw Error("invalid year start " + std::to_string(yearStart));
}

void validateDeduction(Deduction& d) {
  validateYear(d.yearStart);
  d.section = trimSpace(d.section);
  // Trimmed but not required: a deduction may have an empty label.
  d.label = trimSpace(d.label);
  if (d.section.empty()) throw Error("section is required");
  if (d.claimed < 0 || d.limit < 0) throw Error("amounts cannot be negative");
}

void validateDocument(const Document& d) {
  validateYear(d.yearStart);
  // Tests a trimmed copy, so a name of blanks fails while an accepted name keeps its spaces.
  if (trimSpace(d.name).empty() || d.filePath.empty()) throw Error("name and file path are required");
}

void validateStreamKind(const std::string& streamId, const std::string& kind) {
  if (trimSpace(streamId).empty()) throw Error("stream id is required");
  if (!isStreamKind(kind)) throw Error("invalid stream kind " + quotedText(kind));
}

}  // namespace coffrely::taxes
