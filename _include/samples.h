// Sample types: from a depth code to a C++ type, saturation, and the rounding conversions.
#pragma once

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#ifdef __SSE_MATH__
#include <xmmintrin.h>
#endif

#include "zem/types.h"

namespace zem {

using std::int16_t, std::int32_t, std::int64_t, std::int8_t, std::ptrdiff_t, std::size_t;
using std::uint16_t, std::uint32_t, std::uint64_t, std::uint8_t;

constexpr int kMaxChannels = 4;

// The type of a sample of 8 bits or more. 1-bit images are rows of bits: see bitrows.h.
template <class T>
concept Sample = std::is_arithmetic_v<T> && sizeof(T) <= 4;

template <class T>
constexpr T kLowest = std::numeric_limits<T>::lowest();
template <class T>
constexpr T kHighest = std::numeric_limits<T>::max();

// A type that holds the sum or the difference of two samples.
template <Sample T>
using Wide = std::conditional_t<std::is_floating_point_v<T>, T,
                                std::conditional_t<sizeof(T) == 4, int64_t, int32_t>>;

constexpr int bitsPerSample(int depth) { return depth & ZEM_DEPTH_MASK; }

// 0 for a 1-bit image.
constexpr int bytesPerSample(int depth) { return bitsPerSample(depth) / 8; }

constexpr bool isSigned(int depth) { return (depth & ZEM_DEPTH_SIGN) != 0; }

// The row of a table with one row per depth: 1U, 8U, 8S, 16U, 16S, 32S, 32F. 0 for any other code.
constexpr int depthSlot(int depth) {
  switch (depth) {
    case ZEM_DEPTH_8U: return 1;
    case ZEM_DEPTH_8S: return 2;
    case ZEM_DEPTH_16U: return 3;
    case ZEM_DEPTH_16S: return 4;
    case ZEM_DEPTH_32S: return 5;
    case ZEM_DEPTH_32F: return 6;
    default: return 0;
  }
}

constexpr bool isKnownDepth(int depth) { return depth == ZEM_DEPTH_1U || depthSlot(depth) != 0; }

// The row of a table with one row per sample size: 8, 16, 32 bits.
constexpr int sizeSlot(int depth) { return bytesPerSample(depth) / 2; }

// Calls `body`, a lambda of the form []<Sample T>() {...}, with the type of an integer depth other
// than 1U.
template <class Body>
decltype(auto) withIntegerType(int depth, Body&& body) {
  switch (depth) {
    case ZEM_DEPTH_8U: return body.template operator()<uint8_t>();
    case ZEM_DEPTH_8S: return body.template operator()<int8_t>();
    case ZEM_DEPTH_16U: return body.template operator()<uint16_t>();
    case ZEM_DEPTH_16S: return body.template operator()<int16_t>();
    default: return body.template operator()<int32_t>();
  }
}

// The same for any depth other than 1U.
template <class Body>
decltype(auto) withSampleType(int depth, Body&& body) {
  if (depth == ZEM_DEPTH_32F) return body.template operator()<float>();
  return withIntegerType(depth, body);
}

// The same with the unsigned type of the samples' size, for code that only moves them. Floats must
// be moved this way, since an x87 load quiets a signalling NaN.
template <class Body>
decltype(auto) withRawType(int depth, Body&& body) {
  switch (bytesPerSample(depth)) {
    case 1: return body.template operator()<uint8_t>();
    case 2: return body.template operator()<uint16_t>();
    default: return body.template operator()<uint32_t>();
  }
}

// The value of T nearest to `value`.
template <Sample T, std::integral From>
constexpr T saturate(From value) {
  if constexpr (std::is_integral_v<T>) {
    if constexpr (std::cmp_less(kLowest<From>, kLowest<T>)) {
      value = value < From{kLowest<T>} ? From{kLowest<T>} : value;
    }
    if constexpr (std::cmp_greater(kHighest<From>, kHighest<T>)) {
      value = value > From{kHighest<T>} ? From{kHighest<T>} : value;
    }
  }
  return static_cast<T>(value);
}

// Float results are never clamped.
template <std::same_as<float> T, std::floating_point From>
constexpr T saturate(From value) {
  return static_cast<T>(value);
}

// `value` limited to the range of an integer depth, 1U included.
inline int saturateToDepth(int64_t value, int depth) {
  if (depth == ZEM_DEPTH_1U) return value > 0 ? 1 : 0;
  return withIntegerType(depth, [&]<Sample T>() -> int { return saturate<T>(value); });
}

// Whether arithmetic in Real is the x87's, whose precision field the caller may have narrowed. SSE
// arithmetic always rounds to its type's own precision. With SSE but not SSE2, a compiler may do
// float arithmetic in SSE registers and double arithmetic on the x87, and report FLT_EVAL_METHOD 0
// all the same.
template <std::floating_point Real>
constexpr bool kOnX87 = [] {
#if FLT_EVAL_METHOD != 0
  return true;
#elif defined(__SSE2_MATH__)
  return std::is_same_v<Real, long double>;
#elif defined(__SSE_MATH__)
  return !std::is_same_v<Real, float>;
#else
  return true;
#endif
}();

// `value` rounded to the precision of F. A cast alone does not do that on the x87, which keeps its
// extra bits for as long as a value stays in a register.
template <std::floating_point F, class From>
F roundedTo(From value) {
  if constexpr (kOnX87<F>) {
    const volatile F stored = static_cast<F>(value);
    return stored;
  } else {
    return static_cast<F>(value);
  }
}

// The type in which a value is limited to the range of T: a float cannot hold the largest 32-bit
// integer.
template <Sample T, std::floating_point From>
using LimitType = std::conditional_t<sizeof(T) == 4, std::common_type_t<From, double>, From>;

// 32-bit results are limited on the x87 at the powers of two beyond their range, which every
// precision, and every load onto the x87, keeps exact; an integer conversion then saturates.
template <Sample T, std::floating_point From>
constexpr bool kLimitsAtPowersOfTwo = sizeof(T) == 4 && kOnX87<LimitType<T, From>>;

// `value` limited to the range of the integer type T, or to the powers of two beyond it; NaN
// gives 0.
template <Sample T, std::floating_point From>
LimitType<T, From> limitedTo(From value) {
  using Real = LimitType<T, From>;
  constexpr bool kPowers = kLimitsAtPowersOfTwo<T, From>;
  constexpr Real kBelow = kPowers ? (std::is_signed_v<T> ? -0x1p31 : 0) : Real{kLowest<T>};
  constexpr Real kAbove = kPowers ? (std::is_signed_v<T> ? 0x1p31 : 0x1p32) : Real{kHighest<T>};
  Real real = value == value ? value : 0;
  real = real > kBelow ? real : kBelow;
  real = real < kAbove ? real : kAbove;
  return real;
}

// On the x87, `value` converted in the rounding mode in force: one of the two whole numbers
// around it, which the value's difference from it tells apart. floor, ceil and a truncating
// conversion each load the control word twice.
template <std::signed_integral I>
I wholeInForce(long double value) {
  return static_cast<I>(sizeof(I) > sizeof(long) ? std::llrint(value) : std::lrint(value));
}

// `value` rounded toward zero, for a value that I holds. On the x87 a truncating conversion loads
// the control word before and after it, which some processors take many times longer to do than
// the conversion itself; one in the rounding mode in force, moved back by one where it went away
// from zero, gives the same.
template <std::signed_integral I, std::floating_point From>
I truncatedWhole(From value) {
  if constexpr (kOnX87<From>) {
    const long double exact = value;  // whatever precision the register held
    const I whole = wholeInForce<I>(exact);
    // Without branches, which the signs of a row of values would send the wrong way.
    return whole - I{(exact > 0) & (whole > exact)} + I{(exact < 0) & (whole < exact)};
  } else {
    return static_cast<I>(value);
  }
}

// `value` rounded down, or up, to a whole number that I holds.
template <std::signed_integral I, std::floating_point From>
I flooredWhole(From value) {
  if constexpr (kOnX87<From>) {
    const long double exact = value;
    const I whole = wholeInForce<I>(exact);
    return whole - I{whole > exact};
  } else {
    return static_cast<I>(std::floor(value));
  }
}

template <std::signed_integral I, std::floating_point From>
I ceiledWhole(From value) {
  if constexpr (kOnX87<From>) {
    const long double exact = value;
    const I whole = wholeInForce<I>(exact);
    return whole + I{whole < exact};
  } else {
    return static_cast<I>(std::ceil(value));
  }
}

// `value` rounded toward zero as a 64-bit integer, after it is limited to -limit ... limit, a limit
// of at most 2^62 beyond which every result saturates alike; NaN gives 0.
inline int64_t truncatedWithin(double value, double limit) {
  return truncatedWhole<int64_t>(value == value ? std::clamp(value, -limit, limit) : 0);
}

// `value` rounded toward zero and saturated; NaN gives 0. A float T takes the value as it is.
template <Sample T, std::floating_point From>
T saturateTruncated(From value) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value);
  } else if constexpr (kLimitsAtPowersOfTwo<T, From>) {
    return saturate<T>(truncatedWhole<int64_t>(limitedTo<T>(value)));
  } else if constexpr (sizeof(T) < 4) {
    return static_cast<T>(truncatedWhole<int32_t>(limitedTo<T>(value)));
  } else {
    return static_cast<T>(limitedTo<T>(value));
  }
}

// Whether arithmetic in Real rounds toward zero now: see saturateRounded. SSE arithmetic follows
// its own control register, which the caller may have set apart from the x87's.
template <std::floating_point Real>
bool roundsTowardZero() {
#ifdef __SSE_MATH__
  if constexpr (!kOnX87<Real>) return (_mm_getcsr() & _MM_ROUND_MASK) == _MM_ROUND_TOWARD_ZERO;
#endif
  return std::fegetround() == FE_TOWARDZERO;
}

// `value` rounded to nearest, ties to even (or in the rounding mode in force), and saturated; NaN
// gives 0. A float T takes the value as it is. kBySign false is for a row of conversions that
// has found that the mode in force is not toward zero (roundsTowardZero<LimitType<T, From>>),
// and spares each value its sign.
template <Sample T, bool kBySign = std::is_signed_v<T>, std::floating_point From>
T saturateRounded(From value) {
  using Real = LimitType<T, From>;
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value);
  } else if constexpr (!kOnX87<Real>) {
    // Adding 1.5 * 2^(digits - 1) pushes the fraction out of SSE arithmetic's fixed precision, in
    // a form that the compiler can vectorise. A value so large that this misses saturates anyway.
    // Toward zero the shifter takes the value's sign, so that the sum rounds in the value's own
    // direction, where a positive sum would round a negative value down. In the other modes the
    // direction of the sum is the value's for either sign. Unsigned samples need no sign in any
    // mode: every negative value saturates to 0 whichever way it rounds.
    constexpr Real kShifter = Real{1.5} / std::numeric_limits<Real>::epsilon();
    const Real shifter =
        std::is_signed_v<T> && kBySign ? std::copysign(kShifter, Real{value}) : kShifter;
    return saturateTruncated<T>((Real{value} + shifter) - shifter);
  } else if constexpr (sizeof(T) == 4) {
    // On the x87 the rounding is one conversion (fistp, which ignores the precision field), never
    // an addition whose result depends on how many bits the caller lets the x87 keep.
    return saturate<T>(static_cast<int64_t>(std::llrint(limitedTo<T>(value))));
  } else {
    // The limits are whole numbers, which rounding leaves alone.
    return static_cast<T>(std::lrint(limitedTo<T>(value)));
  }
}

// Whether a conversion from Real rounds to nearest now; the counterpart of roundsTowardZero.
template <std::floating_point Real>
bool roundsToNearestNow() {
#ifdef __SSE_MATH__
  if constexpr (!kOnX87<Real>) return (_mm_getcsr() & _MM_ROUND_MASK) == _MM_ROUND_NEAREST;
#endif
  return std::fegetround() == FE_TONEAREST;
}

// `value` rounded to nearest, ties to even, and saturated, under any rounding mode; NaN gives 0. A
// float T takes the value as it is. For the conversions whose results must not follow the caller's
// mode. A directed mode rounds to one of the two nearest whole numbers, and the exact difference
// from the value tells which is nearer; to nearest, the difference is never beyond a half, and at
// a half the number is already even, so that the result is saturateRounded's. kInNearestMode is
// for a row of conversions that has found the mode to be to nearest
// (roundsToNearestNow<LimitType<T, From>>): the conversion alone then gives the result.
template <Sample T, bool kInNearestMode = false, std::floating_point From>
T saturateNearest(From value) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value);
  } else if constexpr (kInNearestMode) {
    return saturate<T>(static_cast<int64_t>(std::llrint(limitedTo<T>(value))));
  } else {
    const auto limited = limitedTo<T>(value);
    int64_t whole = std::llrint(limited);
    const auto excess = limited - static_cast<decltype(limited)>(whole);
    const bool odd = (whole & 1) != 0;
    whole +=
        int{excess > 0.5 || (excess == 0.5 && odd)} - int{excess < -0.5 || (excess == -0.5 && odd)};
    return saturate<T>(whole);
  }
}

// The float nearest to `value`, ties to even, under any rounding mode: for the library's own ratios
// and positions, which must not follow the caller's mode. A directed mode gives one of the two
// floats around the value; the distances to both are exact, and tell which is nearer. To nearest,
// it is the cast's own result.
inline float nearestFloat(double value) {
  const float rounded = roundedTo<float>(value);
  if (!(std::abs(rounded) <= FLT_MAX) || double{rounded} == value) return rounded;
  const float other = std::nextafter(rounded, value > rounded ? FLT_MAX : -FLT_MAX);
  const double own = std::abs(value - rounded), others = std::abs(value - other);
  const bool otherIsEven = (std::bit_cast<uint32_t>(other) & 1) == 0;
  return others < own || (others == own && otherIsEven) ? other : rounded;
}

}  // namespace zem
