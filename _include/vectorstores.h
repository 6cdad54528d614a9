// What the SSE build adds to the stores of the integer kernels: stores that pass by the cache,
// prefetches and the store fence, and a row walk that streams its results. (A store of chosen bytes
// alone is storeSelected, in vector.h.) The MMX build must run on processors that have none of
// these, so there a prefetch does nothing and a streaming store is an ordinary one.
//
// A streaming store is weakly ordered: a kernel that makes one calls storeFence(), or holds a
// StoreFence (vector.h), before it hands the destination on, so that whoever reads it next, on any
// processor, finds it whole.
#pragma once

#include <algorithm>
#include <cstdint>

#include "vector.h"
#include "vectorfloat.h"

namespace zem::simd {

#ifdef _ZEM_XR2
constexpr bool kStreamingStores = true;
#else
constexpr bool kStreamingStores = false;
#endif

// Fetches the line `bytes` beyond `at`, to be read once (prefetchOnce) or kept (prefetchToCache).
// A fetch never faults, so it may look beyond the row.
inline void prefetchOnce(const void* at, ptrdiff_t bytes = 0) {
#ifdef _ZEM_XR2
  raw::prefetchOnce(static_cast<const char*>(at) + bytes);
#else
  static_cast<void>(at), static_cast<void>(bytes);
#endif
}
inline void prefetchToCache(const void* at, ptrdiff_t bytes = 0) {
#ifdef _ZEM_XR2
  raw::prefetchToCache(static_cast<const char*>(at) + bytes);
#else
  static_cast<void>(at), static_cast<void>(bytes);
#endif
}

// Fetches the line kAhead bytes beyond `at`, for a walk that moves on by kStep bytes at a time:
// once for every kSpan bytes.
template <uintptr_t kAhead, uintptr_t kStep, uintptr_t kSpan = 32>
void prefetchEverySpan(const void* at) {
  if (reinterpret_cast<uintptr_t>(at) % kSpan < kStep) prefetchToCache(at, kAhead);
}

inline bool isAligned16(const void* at) { return reinterpret_cast<uintptr_t>(at) % 16 == 0; }

// A whole vector past the cache, at any address.
template <Lane T>
void stream(T* to, Vec<T> values) {
#ifdef _ZEM_XR2
  raw::stream(to, values.bits);
#else
  values.store(to);
#endif
}

// Four floats past the cache, at an address aligned to 16 bytes.
inline void streamAligned(float* to, Floats values) {
#ifdef _ZEM_XR2
  _mm_stream_ps(to, values.bits);
#else
  values.store(to);
#endif
}

// storeConverted for four 32-bit integers past the cache, at an address aligned to 16 bytes. On
// i386 the conversion goes through the MMX registers: call it inside runMmx.
template <bool kRound>
void streamAligned(int32_t* to, Floats values) {
  values = inRangeOf<int32_t>(values);
#if defined(_ZEM_XR2) && defined(__x86_64__)
  raw::stream(to, kRound ? _mm_cvtps_epi32(values.bits) : _mm_cvttps_epi32(values.bits));
#elif defined(_ZEM_XR2)
  const auto convert = [](__m128 pair) {
    return kRound ? _mm_cvtps_pi32(pair) : _mm_cvttps_pi32(pair);
  };
  raw::stream(to, convert(values.bits));
  raw::stream(to + 2, convert(_mm_movehl_ps(values.bits, values.bits)));
#else
  convertLanes<kRound>(to, values, Floats::kLanes);
#endif
}

// The samples before the first one whose address in `row` is aligned on kVectorBytes; `count` if
// there is none, or if the row's samples are not aligned on their own size.
template <Lane T>
ptrdiff_t samplesToAlignment(const T* row, ptrdiff_t count) {
  const auto address = reinterpret_cast<uintptr_t>(row);
  if (address % sizeof(T) != 0) return count;
  return std::min<ptrdiff_t>(count, (0 - address) % kVectorBytes / sizeof(T));
}

// The bytes of a cache line.
constexpr uintptr_t kLineBytes = 64;

// dst[i] = op(src[i]). A row of 32 bytes or more goes sample by sample up to the destination's
// alignment, then by whole vectors, in blocks of four independent ones stored past the cache with
// the source fetched 64 bytes ahead of each block, and ends sample by sample.
//
// A line that streams in part and is written in part through the cache costs many times what
// either costs alone. So only whole lines stream: the vectors up to the first line of the row, and
// those after its last whole line, go through the cache, and no line is written both ways. On
// x86-64 a block is a line; on i386 a line is two blocks.
template <Lane T, class Op>
void streamLine(Op op, const T* src, T* dst, ptrdiff_t count) {
  using V = Vec<T>;
  constexpr ptrdiff_t kLanes = V::kLanes;
  constexpr ptrdiff_t kBlock = 4 * kLanes;
  constexpr ptrdiff_t kThreshold = 32 / sizeof(T);
  constexpr ptrdiff_t kAhead = 64;
  constexpr ptrdiff_t kLine = kLineBytes / sizeof(T);
  static_assert(kLine % kBlock == 0);
  const auto bySample = [&](ptrdiff_t from, ptrdiff_t to) {
    for (ptrdiff_t i = from; i < to; ++i) dst[i] = op(src[i]);
  };
  ptrdiff_t i = count < kThreshold ? count : samplesToAlignment(dst, count);
  bySample(0, i);
  if (count - i >= kLanes) {
    i = runMmx([=]() mutable {
      const auto lineOffset = reinterpret_cast<uintptr_t>(dst + i) % kLineBytes;
      const ptrdiff_t lineStart =
          std::min(count, i + ptrdiff_t((kLineBytes - lineOffset) % kLineBytes / sizeof(T)));
      for (; i + kLanes <= lineStart; i += kLanes) op(V::load(src + i)).store(dst + i);
      for (; i <= count - kLine; i += kLine) {
        for (ptrdiff_t block = i; block < i + kLine; block += kBlock) {
          prefetchOnce(src + block, kAhead);
          const V first = op(V::load(src + block));
          const V second = op(V::load(src + block + kLanes));
          const V third = op(V::load(src + block + 2 * kLanes));
          const V fourth = op(V::load(src + block + 3 * kLanes));
          stream(dst + block, first);
          stream(dst + block + kLanes, second);
          stream(dst + block + 2 * kLanes, third);
          stream(dst + block + 3 * kLanes, fourth);
        }
      }
      for (; i <= count - kLanes; i += kLanes) op(V::load(src + i)).store(dst + i);
      return i;
    });
  }
  bySample(i, count);
}

// For the kernels of vectormap.h: the source 32 bytes ahead, to be read once, and the destination
// 32 bytes ahead, to be kept.
struct FetchAhead {
  static void ahead(const void* src, const void* dst) {
    constexpr ptrdiff_t kAhead = 32;
    prefetchOnce(src, kAhead);
    prefetchToCache(dst, kAhead);
  }
};

}  // namespace zem::simd
