// Lanes that do not lie side by side in memory.
#pragma once

#include <algorithm>
#include <array>

#include "vectorrow.h"

namespace zem::simd {

// The bytes of the widest vector that any build has.
constexpr int kWidestVectorBytes = 16;

// valueOf(i) for the first `count` lanes; the others are 0.
template <class T, int kLanes, class Count, class ValueOf>
[[gnu::always_inline]] inline std::array<T, kLanes> gatherLanes(Count count, ValueOf valueOf) {
  std::array<T, kLanes> lanes{};
  for (int i = 0; i < count; ++i) lanes[i] = valueOf(i);
  return lanes;
}

// Writes consecutive samples into pixels of `channels` samples that lie `stride` samples apart.
template <class T>
class SampleScatter {
 public:
  SampleScatter(T* first, int channels, ptrdiff_t stride)
      : first_{first}, channels_{channels}, stride_{stride} {}

  void put(const T* samples, int count) {
    for (int i = 0; i < count; ++i) {
      first_[pixel_ + channel_] = samples[i];
      if (++channel_ < channels_) continue;
      channel_ = 0;
      pixel_ += stride_;
    }
  }

 private:
  T* first_;
  int channels_;
  ptrdiff_t stride_;
  ptrdiff_t pixel_ = 0;
  int channel_ = 0;
};

// Walks `count` such samples as forEachBlock does. store(to, i, lanes) writes those from i on side
// by side at `to`.
template <int kLanes, class T, class Store>
[[gnu::always_inline]] inline void storeBlocks(T* first, ptrdiff_t count, int channels,
                                               ptrdiff_t stride, Store store) {
  if (stride == channels) {
    return forEachBlock<kLanes>(count,
                                [&](ptrdiff_t i, auto lanes) { store(first + i, i, lanes); });
  }
  SampleScatter<T> scatter{first, channels, stride};
  forEachBlock<kLanes>(count, [&](ptrdiff_t i, auto lanes) {
    // Room for a whole vector of T, so that no path of a partial store can reach beyond it.
    constexpr int kRoom = std::max<int>(kLanes, kWidestVectorBytes / sizeof(T));
    std::array<T, kRoom> block;
    store(block.data(), i, lanes);
    scatter.put(block.data(), lanes);
  });
}

}  // namespace zem::simd
