// What the SSE build adds to the stores of the integer kernels: stores that pass by the cache,
// stores of chosen bytes alone, prefetches and the store fence. The MMX build must run on
// processors that have none of these, so there a prefetch and the fence do nothing, a streaming
// store is an ordinary one and a store of chosen bytes reads and rewrites the others.
//
// A streaming or chosen-byte store is weakly ordered: a kernel that makes one calls storeFence()
// before it returns, so that whoever reads the destination next, on any processor, finds it whole.
#pragma once

#include <cstdint>

#include "vector.h"
#include "vectorfloat.h"

namespace zem::simd {

#ifdef _ZEM_XR2
constexpr bool kStreamingStores = true;
#else
constexpr bool kStreamingStores = false;
#endif

// How long the prefetched bytes will be of use: for several blocks, or for the next one only.
enum class Reuse { kRepeated, kOnce };

template <Reuse kReuse = Reuse::kRepeated>
inline void prefetch(const void* at) {
#ifdef _ZEM_XR2
  if constexpr (kReuse == Reuse::kRepeated) {
    _mm_prefetch(static_cast<const char*>(at), _MM_HINT_T0);
  } else {
    _mm_prefetch(static_cast<const char*>(at), _MM_HINT_NTA);
  }
#else
  static_cast<void>(at);
#endif
}

inline void storeFence() {
#ifdef _ZEM_XR2
  _mm_sfence();
#endif
}

inline bool isAligned16(const void* at) { return reinterpret_cast<uintptr_t>(at) % 16 == 0; }

namespace raw {

#if defined(_ZEM_XR2) && defined(__x86_64__)

// A whole register past the cache, at any address.
inline void stream(void* to, Register value) {
  if (isAligned16(to)) return _mm_stream_si128(static_cast<Register*>(to), value);
  auto* halves = static_cast<long long*>(to);
  _mm_stream_si64(halves, _mm_cvtsi128_si64(value));
  _mm_stream_si64(halves + 1, _mm_cvtsi128_si64(_mm_unpackhi_epi64(value, value)));
}

inline void storeWhere(void* to, Register where, Register value) {
  _mm_maskmoveu_si128(value, where, static_cast<char*>(to));
}

#elif defined(_ZEM_XR2)

inline void stream(void* to, Register value) { _mm_stream_pi(static_cast<Register*>(to), value); }

inline void storeWhere(void* to, Register where, Register value) {
  _mm_maskmove_si64(value, where, static_cast<char*>(to));
}

#else

inline void stream(void* to, Register value) { store(to, value); }

inline void storeWhere(void* to, Register where, Register value) {
  store(to, bitOr(bitAnd(where, value), notAnd(where, load(to))));
}

#endif

}  // namespace raw

template <Lane T>
void stream(T* to, Vec<T> values) {
  raw::stream(to, values.bits);
}

// Stores the lanes whose lane in `where` has its top bit set; where all lanes are 0 or all ones.
template <Lane T>
void storeWhere(T* to, Vec<T> where, Vec<T> values) {
  raw::storeWhere(to, where.bits, values.bits);
}

// Four lanes past the cache, at an address aligned to 16 bytes.
inline void streamAligned(float* to, Floats values) {
#ifdef _ZEM_XR2
  _mm_stream_ps(to, values.bits);
#else
  values.store(to);
#endif
}

// storeConverted for four 32-bit integers past the cache, at an address aligned to 16 bytes. On
// i386 the conversion goes through the MMX registers: call it inside an MmxScope.
template <bool kRound>
void streamAligned(int32_t* to, Floats values) {
  values = inRangeOf<int32_t>(values);
#if defined(_ZEM_XR2) && defined(__x86_64__)
  const __m128i lanes = kRound ? _mm_cvtps_epi32(values.bits) : _mm_cvttps_epi32(values.bits);
  _mm_stream_si128(reinterpret_cast<__m128i*>(to), lanes);
#elif defined(_ZEM_XR2)
  const auto convert = [](__m128 pair) {
    return kRound ? _mm_cvtps_pi32(pair) : _mm_cvttps_pi32(pair);
  };
  _mm_stream_pi(reinterpret_cast<__m64*>(to), convert(values.bits));
  _mm_stream_pi(reinterpret_cast<__m64*>(to) + 1, convert(_mm_movehl_ps(values.bits, values.bits)));
#else
  convertLanes<kRound>(to, values, Floats::kLanes);
#endif
}

}  // namespace zem::simd
