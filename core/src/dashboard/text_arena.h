#pragma once
// Keeps many small texts in a few large blocks, so that a million of them cost a million copies
// rather than a million allocations. Views stay valid for the arena's life, across moves.
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace coffrely::dashboard {

class TextArena {
 public:
  std::string_view keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > room_) grow(text.size());
    char* at = blocks_.back().get() + (blockSize_ - room_);
    std::memcpy(at, text.data(), text.size());
    room_ -= text.size();
    return {at, text.size()};
  }

 private:
  void grow(std::size_t atLeast) {
    blockSize_ = atLeast > kBlock ? atLeast : kBlock;
    blocks_.push_back(
        std::make_unique_for_overwrite<char[]>(blockSize_));  // no zeroing: every byte is written before it is read
    room_ = blockSize_;
  }

  static constexpr std::size_t kBlock = 1 << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t blockSize_ = 0;
  std::size_t room_ = 0;
};

}  // namespace coffrely::dashboard
