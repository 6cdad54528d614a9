// The heart of a separable sampler: source rows are resampled across once, and kept for as long as
// destination rows are made from them.
#pragma once

#include <array>

#include "samples.h"

namespace zem {

// The last kTaps rows, which is 1, 2 or 4. Row numbers are not negative.
template <class Value, int kTaps>
class RowCache {
 public:
  using Rows = std::array<const Value*, kTaps>;

  explicit RowCache(std::array<Value*, kTaps> buffers) : buffers_{buffers} { held_.fill(-1); }
  RowCache(Value* block, ptrdiff_t rowLength) {
    held_.fill(-1);
    for (int i = 0; i < kTaps; ++i) buffers_[i] = block + i * rowLength;
  }

  // `count` rows from `first` on. fill(buffer, row) makes the missing ones, from the top.
  template <class Fill>
  Rows fetch(int first, Fill fill, int count = kTaps) {
    Rows rows{};
    for (int i = 0; i < count; ++i) {
      const int slot = (first + i) & (kTaps - 1);
      if (std::exchange(held_[slot], first + i) != first + i) fill(buffers_[slot], first + i);
      rows[i] = buffers_[slot];
    }
    return rows;
  }

 private:
  std::array<Value*, kTaps> buffers_;
  std::array<int, kTaps> held_;
};

}  // namespace zem
