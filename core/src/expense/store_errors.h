#pragma once
// The failures the expense store's parts share (store.cpp, store_many.cpp, store_groups.cpp).
#include <string>

#include "base/error.h"
#include "base/text.h"

namespace coffrely::expense {

inline const Error kExpenseNotFound("expense not found");
inline const Error kGroupNotFound("expense group not found");

inline Error unknownCategory(const std::string& value) {
  return Error("unknown expense category: " + quotedText(value));
}

}  // namespace coffrely::expense
