// Row walks of the SSE build for results that are written once and not read back soon: stores
// around the cache, and sources fetched ahead. A caller that hands such rows on to another thread
// holds a StoreFence (vector.h) over the calls.
#pragma once

#include "vector.h"

#if !defined(_ZEM_XR2)
#error "Only the SSE build stores around the cache"
#endif

namespace zem::simd {

// `to` is aligned on kVectorBytes.
template <Lane T>
void stream(T* to, Vec<T> values) {
  raw::stream(to, values.bits);
}

// Fetches the line `bytes` beyond `at`, to be read once (prefetchOnce) or kept (prefetchToCache).
// A fetch never faults, so it may look beyond the row.
template <class T>
void prefetchOnce(const T* at, ptrdiff_t bytes) {
  raw::prefetchOnce(reinterpret_cast<const char*>(at) + bytes);
}
template <class T>
void prefetchToCache(const T* at, ptrdiff_t bytes) {
  raw::prefetchToCache(reinterpret_cast<const char*>(at) + bytes);
}

// The samples before the first one whose address in `row` is aligned on kVectorBytes; `count` if
// there is none, or if the row's samples are not aligned on their own size.
template <Lane T>
ptrdiff_t samplesToAlignment(const T* row, ptrdiff_t count) {
  const auto address = reinterpret_cast<uintptr_t>(row);
  if (address % sizeof(T) != 0) return count;
  return std::min<ptrdiff_t>(count, (0 - address) % kVectorBytes / sizeof(T));
}

// dst[i] = op(src[i]). A row of 32 bytes or more goes sample by sample up to the destination's
// alignment, then four independent vectors at a time, stored around the cache, with the source
// fetched 64 bytes ahead of each block, then by whole vectors, and ends sample by sample.
template <Lane T, class Op>
void streamLine(Op op, const T* src, T* dst, ptrdiff_t count) {
  using V = Vec<T>;
  constexpr ptrdiff_t kLanes = V::kLanes;
  constexpr ptrdiff_t kBlock = 4 * kLanes;
  constexpr ptrdiff_t kThreshold = 32 / sizeof(T);
  constexpr ptrdiff_t kAhead = 64;
  const auto bySample = [&](ptrdiff_t from, ptrdiff_t to) {
    for (ptrdiff_t i = from; i < to; ++i) dst[i] = op(src[i]);
  };
  ptrdiff_t i = count < kThreshold ? count : samplesToAlignment(dst, count);
  bySample(0, i);
  if (count - i >= kLanes) {
    const MmxScope mmx;
    for (; i <= count - kBlock; i += kBlock) {
      prefetchOnce(src + i, kAhead);
      const V first = op(V::load(src + i));
      const V second = op(V::load(src + i + kLanes));
      const V third = op(V::load(src + i + 2 * kLanes));
      const V fourth = op(V::load(src + i + 3 * kLanes));
      stream(dst + i, first);
      stream(dst + i + kLanes, second);
      stream(dst + i + 2 * kLanes, third);
      stream(dst + i + 3 * kLanes, fourth);
    }
    for (; i <= count - kLanes; i += kLanes) stream(dst + i, op(V::load(src + i)));
  }
  bySample(i, count);
}

// For the kernels of vectormap.h: the source 32 bytes ahead, to be read once, and the destination
// 32 bytes ahead, to be kept.
struct FetchAhead {
  static void ahead(const void* src, const void* dst) {
    constexpr ptrdiff_t kAhead = 32;
    prefetchOnce(static_cast<const char*>(src), kAhead);
    prefetchToCache(static_cast<const char*>(dst), kAhead);
  }
};

}  // namespace zem::simd
