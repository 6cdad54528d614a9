// Four single-precision lanes: an SSE register in the SSE build, and plain code with the same
// results in the others. None of it touches the MMX state.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstring>

#include "vectorrow.h"

#if defined(_ZEM_XR2) && defined(__x86_64__)
#include <emmintrin.h>

#include "vector128.h"
#elif defined(_ZEM_XR2)
#include <xmmintrin.h>
#endif

// The two forms must never meet in the linker under one name.
namespace zem::simd {
#ifdef _ZEM_XR2
inline namespace sse {
#else
inline namespace plain {
#endif

struct Floats {
  static constexpr int kLanes = 4;
  using Lanes = std::array<float, kLanes>;

  // Whether the lanes live in a vector register. Otherwise they are x87 arithmetic, which work on
  // the MMX registers must not meet.
#ifdef _ZEM_XR2
  static constexpr bool kInVectorRegister = true;
#else
  static constexpr bool kInVectorRegister = false;
#endif

#ifdef _ZEM_XR2
  __m128 bits;

  static Floats of(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
#else
  Lanes bits;

  static Floats of(float a, float b, float c, float d) { return {{a, b, c, d}}; }
#endif

  static Floats splat(float value) { return of(value, value, value, value); }
  static Floats zero() { return splat(0); }

  // Samples of any type; 32S rounds to nearest. No address needs to be aligned, and lanes that are
  // not loaded are 0.
  template <Sample T>
  static Floats load(const T* from, Whole<kLanes> = {});

  template <Sample T>
  static Floats load(const T* from, int count);

  void store(float* to, int count = kLanes) const {
#if defined(_ZEM_XR2) && defined(__x86_64__)
    raw::storeBytes(to, _mm_castps_si128(bits), count * int{sizeof(float)});
#elif defined(_ZEM_XR2)
    // Without SSE2 a copy of 16 bytes goes through four integer registers and the stack.
    if (count >= kLanes) return _mm_storeu_ps(to, bits);
    const int pair = count & 2;
    if (pair) _mm_storel_pi(reinterpret_cast<__m64*>(to), bits);
    if (count & 1) _mm_store_ss(to + pair, pair ? _mm_movehl_ps(bits, bits) : bits);
#else
    std::memcpy(to, &bits, count * sizeof(float));
#endif
  }

  Lanes lanes() const { return std::bit_cast<Lanes>(bits); }
};

// A comparison sets all the bits of the lanes where it holds, and never holds for a NaN. min and
// max give their second argument if either is a NaN. shuffle gives a[i0], a[i1], b[i2], b[i3].
#ifdef _ZEM_XR2

inline Floats operator+(Floats a, Floats b) { return {_mm_add_ps(a.bits, b.bits)}; }
inline Floats operator-(Floats a, Floats b) { return {_mm_sub_ps(a.bits, b.bits)}; }
inline Floats operator*(Floats a, Floats b) { return {_mm_mul_ps(a.bits, b.bits)}; }
inline Floats operator/(Floats a, Floats b) { return {_mm_div_ps(a.bits, b.bits)}; }
inline Floats operator&(Floats a, Floats b) { return {_mm_and_ps(a.bits, b.bits)}; }
inline Floats operator|(Floats a, Floats b) { return {_mm_or_ps(a.bits, b.bits)}; }
inline Floats operator^(Floats a, Floats b) { return {_mm_xor_ps(a.bits, b.bits)}; }
inline Floats min(Floats a, Floats b) { return {_mm_min_ps(a.bits, b.bits)}; }
inline Floats max(Floats a, Floats b) { return {_mm_max_ps(a.bits, b.bits)}; }
inline Floats sqrt(Floats a) { return {_mm_sqrt_ps(a.bits)}; }
inline Floats equal(Floats a, Floats b) { return {_mm_cmpeq_ps(a.bits, b.bits)}; }
inline Floats greater(Floats a, Floats b) { return {_mm_cmpgt_ps(a.bits, b.bits)}; }
inline Floats greaterOrEqual(Floats a, Floats b) { return {_mm_cmpge_ps(a.bits, b.bits)}; }
inline Floats interleaveLow(Floats a, Floats b) { return {_mm_unpacklo_ps(a.bits, b.bits)}; }
inline Floats interleaveHigh(Floats a, Floats b) { return {_mm_unpackhi_ps(a.bits, b.bits)}; }

template <int i0, int i1, int i2, int i3>
Floats shuffle(Floats a, Floats b) {
  return {_mm_shuffle_ps(a.bits, b.bits, _MM_SHUFFLE(i3, i2, i1, i0))};
}

// Bit i is the sign of lane i. Without SSE2, clang turns the top bits of a comparison into a scalar
// comparison of each lane, unless the lanes are held in their register.
inline unsigned topBits(Floats a) {
#if defined(__clang__) && !defined(__SSE2__)
  asm("" : "+x"(a.bits));
#endif
  return _mm_movemask_ps(a.bits);
}

// Good to about 12 bits, and not the same on every processor.
inline Floats estimateReciprocal(Floats a) { return {_mm_rcp_ps(a.bits)}; }
inline Floats estimateReciprocalRoot(Floats a) { return {_mm_rsqrt_ps(a.bits)}; }

#else

template <class Op>
Floats mapLanes(Floats a, Floats b, Op op) {
  for (int i = 0; i < Floats::kLanes; ++i) a.bits[i] = roundedTo<float>(op(a.bits[i], b.bits[i]));
  return a;
}

using LaneBits = std::array<uint32_t, Floats::kLanes>;

// op(bits of a, bits of b), without a pass through a floating-point register.
template <class Op>
Floats mapLaneBits(const Floats& a, const Floats& b, Op op) {
  auto result = std::bit_cast<LaneBits>(a);
  for (int i = 0; i < Floats::kLanes; ++i) result[i] = op(result[i], std::bit_cast<LaneBits>(b)[i]);
  return std::bit_cast<Floats>(result);
}

template <class Holds>
Floats compareLanes(Floats a, Floats b, Holds holds) {
  LaneBits result;
  for (int i = 0; i < Floats::kLanes; ++i) result[i] = holds(a.bits[i], b.bits[i]) ? ~0U : 0;
  return std::bit_cast<Floats>(result);
}

inline Floats operator+(Floats a, Floats b) {
  return mapLanes(a, b, [](float x, float y) { return x + y; });
}
inline Floats operator-(Floats a, Floats b) {
  return mapLanes(a, b, [](float x, float y) { return x - y; });
}
inline Floats operator*(Floats a, Floats b) {
  return mapLanes(a, b, [](float x, float y) { return x * y; });
}
inline Floats operator/(Floats a, Floats b) {
  return mapLanes(a, b, [](float x, float y) { return x / y; });
}
inline Floats operator&(Floats a, Floats b) {
  return mapLaneBits(a, b, [](auto x, auto y) { return x & y; });
}
inline Floats operator|(Floats a, Floats b) {
  return mapLaneBits(a, b, [](auto x, auto y) { return x | y; });
}
inline Floats operator^(Floats a, Floats b) {
  return mapLaneBits(a, b, [](auto x, auto y) { return x ^ y; });
}
inline Floats min(Floats a, Floats b) {
  return mapLanes(a, b, [](float x, float y) { return x < y ? x : y; });
}
inline Floats max(Floats a, Floats b) {
  return mapLanes(a, b, [](float x, float y) { return x > y ? x : y; });
}
inline Floats sqrt(Floats a) {
  return mapLanes(a, a, [](float x, float) { return std::sqrt(x); });
}
inline Floats equal(Floats a, Floats b) {
  return compareLanes(a, b, [](float x, float y) { return x == y; });
}
inline Floats greater(Floats a, Floats b) {
  return compareLanes(a, b, [](float x, float y) { return x > y; });
}
inline Floats greaterOrEqual(Floats a, Floats b) {
  return compareLanes(a, b, [](float x, float y) { return x >= y; });
}
inline Floats interleaveLow(Floats a, Floats b) {
  return Floats::of(a.bits[0], b.bits[0], a.bits[1], b.bits[1]);
}
inline Floats interleaveHigh(Floats a, Floats b) {
  return Floats::of(a.bits[2], b.bits[2], a.bits[3], b.bits[3]);
}

template <int i0, int i1, int i2, int i3>
Floats shuffle(Floats a, Floats b) {
  return Floats::of(a.bits[i0], a.bits[i1], b.bits[i2], b.bits[i3]);
}

#endif

inline Floats select(Floats where, Floats then, Floats otherwise) {
  return otherwise ^ (where & (then ^ otherwise));
}
inline Floats operator-(Floats a) { return a ^ Floats::splat(-0.0F); }
inline Floats abs(Floats a) { return a ^ (a & Floats::splat(-0.0F)); }

// Makes the rows of a 4 x 4 matrix its columns.
inline void transpose(Floats& a, Floats& b, Floats& c, Floats& d) {
  const Floats abLow = interleaveLow(a, b), abHigh = interleaveHigh(a, b);
  const Floats cdLow = interleaveLow(c, d), cdHigh = interleaveHigh(c, d);
  a = shuffle<0, 1, 0, 1>(abLow, cdLow);
  b = shuffle<2, 3, 2, 3>(abLow, cdLow);
  c = shuffle<0, 1, 0, 1>(abHigh, cdHigh);
  d = shuffle<2, 3, 2, 3>(abHigh, cdHigh);
}

// ---- Conversions ----

// Whether the conversions that round, and the arithmetic of the lanes, round to nearest now.
inline bool conversionsRoundToNearest() {
#ifdef _ZEM_XR2
  return (_mm_getcsr() & _MM_ROUND_MASK) == _MM_ROUND_NEAREST;
#else
  return std::fegetround() == FE_TONEAREST;
#endif
}

#if defined(_ZEM_XR2) && defined(__x86_64__)

// Four samples in the low bytes of `lanes`.
template <Sample T>
Floats convertSamples(__m128i lanes) {
  if constexpr (sizeof(T) == 1) lanes = _mm_unpacklo_epi8(lanes, lanes);
  if constexpr (sizeof(T) <= 2) lanes = _mm_unpacklo_epi16(lanes, lanes);
  constexpr int kSpare = 32 - 8 * sizeof(T);
  return {_mm_cvtepi32_ps(std::is_signed_v<T> ? _mm_srai_epi32(lanes, kSpare)
                                              : _mm_srli_epi32(lanes, kSpare))};
}

template <Sample T>
Floats convertSamples(const T* from) {
  // Loads of the samples' own width: filling a zeroed register through memory would stall on a
  // store that cannot be forwarded.
  if constexpr (sizeof(T) == 1) {
    int32_t word;
    std::memcpy(&word, from, sizeof word);
    return convertSamples<T>(_mm_cvtsi32_si128(word));
  } else if constexpr (sizeof(T) == 2) {
    return convertSamples<T>(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)));
  } else {
    return convertSamples<T>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
  }
}

template <Sample T>
Floats convertSamples(const T* from, int count) {
  return convertSamples<T>(raw::loadBytes(from, count * int{sizeof(T)}));
}

// The values are within the range of T.
template <bool kRound, Sample T>
void convertLanes(T* to, Floats values, int count) {
  __m128i lanes = kRound ? _mm_cvtps_epi32(values.bits) : _mm_cvttps_epi32(values.bits);
  if constexpr (std::is_same_v<T, uint16_t>) lanes = _mm_srai_epi32(_mm_slli_epi32(lanes, 16), 16);
  if constexpr (sizeof(T) <= 2) lanes = _mm_packs_epi32(lanes, lanes);
  if constexpr (std::is_same_v<T, uint8_t>) lanes = _mm_packus_epi16(lanes, lanes);
  if constexpr (std::is_same_v<T, int8_t>) lanes = _mm_packs_epi16(lanes, lanes);
  raw::storeBytes(to, lanes, count * int{sizeof(T)});
}

// The same for the lanes of `low` and then of `high`, into bytes.
template <bool kRound>
void convertLanes(uint8_t* to, Floats low, Floats high, int count) {
  const auto convert = [](Floats values) {
    return kRound ? _mm_cvtps_epi32(values.bits) : _mm_cvttps_epi32(values.bits);
  };
  const __m128i words = _mm_packs_epi32(convert(low), convert(high));
  raw::storeBytes(to, _mm_packus_epi16(words, words), count);
}

#elif defined(_ZEM_XR2)

// Without SSE2 the packed conversions go through the MMX registers, so these go lane by lane.
template <Sample T>
Floats convertSamples(const T* from, int count = Floats::kLanes) {
  const auto lane = [=](int i) {
    return Floats{_mm_cvtsi32_ss(_mm_setzero_ps(), i < count ? from[i] : 0)};
  };
  return shuffle<0, 1, 0, 1>(interleaveLow(lane(0), lane(1)), interleaveLow(lane(2), lane(3)));
}

// Results beyond the range of T saturate, as the packing of the x86-64 form makes bytes do.
template <bool kRound, Sample T>
void convertLanes(T* to, Floats values, int count) {
  for (int i = 0; i < count; ++i, values = shuffle<1, 2, 3, 0>(values, values)) {
    to[i] = saturate<T>(kRound ? _mm_cvtss_si32(values.bits) : _mm_cvttss_si32(values.bits));
  }
}

#else

template <Sample T>
Floats convertSamples(const T* from) {
  return Floats::of(roundedTo<float>(from[0]), roundedTo<float>(from[1]), roundedTo<float>(from[2]),
                    roundedTo<float>(from[3]));
}

template <bool kRound, Sample T>
void convertLanes(T* to, Floats values, int count) {
  for (int i = 0; i < count; ++i)
    to[i] = kRound ? saturateRounded<T>(values.bits[i])
                   : static_cast<T>(truncatedWhole<int32_t>(values.bits[i]));
}

#endif

#if !defined(__x86_64__) || !defined(_ZEM_XR2)
template <bool kRound>
void convertLanes(uint8_t* to, Floats low, Floats high, int count) {
  convertLanes<kRound>(to, low, std::min(count, Floats::kLanes));
  if (count > Floats::kLanes)
    convertLanes<kRound>(to + Floats::kLanes, high, count - Floats::kLanes);
}
#endif

template <Sample T>
Floats Floats::load(const T* from, int count) {
#if defined(_ZEM_XR2) && defined(__x86_64__)
  if constexpr (std::is_floating_point_v<T>) {
    return {_mm_castsi128_ps(raw::loadBytes(from, count * int{sizeof(T)}))};
  } else {
    return convertSamples(from, count);
  }
#elif defined(_ZEM_XR2)
  if constexpr (std::is_floating_point_v<T>) {
    if (count >= kLanes) return {_mm_loadu_ps(from)};
    const int pair = count & 2;
    const __m128 low = pair ? _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(from))
                            : _mm_setzero_ps();
    if ((count & 1) == 0) return {low};
    const __m128 last = _mm_load_ss(from + pair);
    return {pair ? _mm_movelh_ps(low, last) : last};
  } else {
    return convertSamples(from, count);
  }
#else
  std::array<T, kLanes> samples{};
  std::copy_n(from, count, samples.data());
  return load(samples.data());
#endif
}

template <Sample T>
Floats Floats::load(const T* from, Whole<kLanes>) {
  if constexpr (std::is_floating_point_v<T>) {
#ifdef _ZEM_XR2
    return {_mm_loadu_ps(from)};
#else
    Floats values;
    std::memcpy(&values, from, sizeof values);
    return values;
#endif
  } else {
    return convertSamples(from);
  }
}

// The largest float that a 32-bit integer can hold.
constexpr float kHighestIntFloat = 2147483520.0F;

// One value clamped to what converts to T, a NaN as 0, as inRangeOf clamps each lane; for loops of
// single samples, where the lanes' operations would stay calls.
template <Sample T>
[[gnu::always_inline]] inline float inRangeOfSample(float value) {
  const float lowest = kLowest<T>;
  const float highest = sizeof(T) == 4 ? kHighestIntFloat : static_cast<float>(kHighest<T>);
  const float number = value == value ? value : 0.0F;
  const float above = number > lowest ? number : lowest;
  return above < highest ? above : highest;
}

// The values clamped to what converts to T, a NaN as 0.
template <Sample T>
Floats inRangeOf(Floats values) {
  const Floats highest =
      Floats::splat(sizeof(T) == 4 ? kHighestIntFloat : static_cast<float>(kHighest<T>));
  const Floats numbers = values & equal(values, values);
  return min(max(numbers, Floats::splat(kLowest<T>)), highest);
}

template <bool kRound, Sample T>
void storeConverted(T* to, Floats values, int count) {
  if constexpr (std::is_floating_point_v<T>) {
    values.store(to, count);
  } else {
    convertLanes<kRound>(to, inRangeOf<T>(values), count);
  }
}

// saturateRounded and saturateTruncated for `count` lanes, but that 32S stops at kHighestIntFloat.
template <Sample T>
void storeRounded(T* to, Floats values, int count = Floats::kLanes) {
  storeConverted<true>(to, values, count);
}

template <Sample T>
void storeTruncated(T* to, Floats values, int count = Floats::kLanes) {
  storeConverted<false>(to, values, count);
}

}  // namespace sse or plain
}  // namespace zem::simd
