// The operations of the convolution chain on rows of integers. Each is acc = fold(acc, term(src)).
#include <bit>
#include <cmath>
#include <cstring>

#include "floatrows.h"
#include "integerchain.h"
#include "vector.h"

namespace zem::simd {
namespace {

using Words = Vec<int16_t>;
using Ints = Vec<int32_t>;

// ---- Terms and folds, for vectors and for plain numbers ----

constexpr auto kValue = [](auto value) { return value; };

constexpr struct {
  double operator()(int value) const { return double(value) * value; }

  // The lanes hold 16-bit values.
  Ints operator()(Ints values) const {
    const Words lowHalves = (values & Ints::splat(0xFFFF)).as<int16_t>();
    return multiplyAddPairs(lowHalves, lowHalves);
  }
} kSquare{};

auto shiftedBy(const OwnConvSlot& slot) {
  return [shift = shiftOf(slot)](auto value) { return value >> shift; };
}

using std::max;
using std::min;
constexpr auto kSet = [](auto, auto term) { return term; };
constexpr auto kAdd = [](auto sum, auto term) { return sum + term; };
constexpr auto kAddSaturated = [](Ints sum, Ints term) { return addSaturated(sum, term); };
constexpr auto kMax = [](auto best, auto term) { return max(best, term); };
constexpr auto kMin = [](auto best, auto term) { return min(best, term); };

template <Lane T>
Vec<T> magnitude(Vec<T> values) {
  return max(values, subtractSaturated(Vec<T>::zero(), values));
}

Words saturatedWordSquares(Words values) {
  const Words low = values * values, high = multiplyHigh(values, values);
  return narrowSaturated<int16_t>(interleaveLow(low, high).as<int32_t>(),
                                  interleaveHigh(low, high).as<int32_t>());
}

Ints saturatedIntSquares(Ints values) {
  constexpr int kLargestRoot = 46340;
  const Ints sizes = magnitude(values);
  const Vec<uint16_t> words = sizes.as<uint16_t>();
  const Ints squares = (words * words).as<int32_t>() | multiplyHigh(words, words).as<int32_t>()
                                                           << 16;
  return select(greater(sizes, Ints::splat(kLargestRoot)), Ints::splat(kHighest<int32_t>), squares);
}

// ---- Rows ----

template <Lane T, class Op>
void mapRow(void* dst, const void* src, int len, Op op) {
  runMmx([=] {
    forEachBlock<Vec<T>::kLanes>(len, [&](ptrdiff_t i, auto lanes) {
      op(Vec<T>::load(static_cast<const T*>(src) + i, lanes))
          .store(static_cast<T*>(dst) + i, lanes);
    });
  });
}

template <class Fold, class Term>
void foldIntoInts(void* accRow, const void* src, int len, Fold fold, Term term) {
  auto* acc = static_cast<int32_t*>(accRow);
  runMmx([=] {
    forEachBlock<Ints::kLanes>(len, [&](ptrdiff_t i, auto lanes) {
      const Ints values = loadWidened(static_cast<const int16_t*>(src) + i, lanes);
      fold(Ints::load(acc + i, lanes), term(values)).store(acc + i, lanes);
    });
  });
}

// `value` as the x87 holds it, of which the compiler knows nothing more. A whole number made a
// double and then a float would otherwise be converted straight to a float, which clang's i386 SSE
// build does in SSE registers, by SSE's rounding mode, where the caller may have set it apart from
// the x87's that the other builds round by. GCC keeps it on the x87 of its own accord.
double onTheX87(double value) {
#if defined(__i386__) && defined(__clang__)
  asm("" : "+t"(value));
#endif
  return value;
}

// Plain code, so that a term is not rounded to a float before it is folded in.
template <Lane T, class Fold, class Term>
void foldIntoFloats(void* accRow, const void* src, int len, Fold fold, Term term) {
  auto* acc = static_cast<float*>(accRow);
  for (int i = 0; i < len; ++i) {
    const double value = onTheX87(static_cast<double>(term(int{static_cast<const T*>(src)[i]})));
    acc[i] = static_cast<float>(fold(double{acc[i]}, value));
  }
}

// The larger or smaller of a float and a whole number. Rounding is monotone, so the number rounded
// to a float is chosen exactly where the number itself would be, and it is what would be stored.
// Chosen between two floats, the result is stored every time; in doubles the compilers store it
// only where the number wins, behind a branch that random sums mispredict half the time.
template <Lane T, class Choose>
void chooseIntoFloats(void* accRow, const void* src, int len, Choose choose) {
  auto* acc = static_cast<float*>(accRow);
  for (int i = 0; i < len; ++i) {
    const float term = roundedTo<float>(static_cast<const T*>(src)[i]);
    const float best = acc[i];
    acc[i] = choose(best, term);
  }
}

constexpr auto kFloatMax = [](float best, float term) { return term > best ? term : best; };
constexpr auto kFloatMin = [](float best, float term) { return term < best ? term : best; };

#ifndef __x86_64__
// The bits of the whole number at or below value / 2^shift, for a whole number `value` given by
// its bits; false for a value that is not whole or not finite. A float is M * 2^(exponent - 150)
// with M of 24 bits, and the quotient's lowest `fraction` bits lie below the point.
bool shiftWhole(uint32_t bits, int shift, uint32_t& shifted) {
  constexpr uint32_t kSign = 0x80000000U, kExponentUnit = 1U << 23;
  constexpr int kMantissaBits = 24, kPointExponent = 150, kOne = 127, kNotFinite = 255;
  const int exponent = static_cast<int>(bits >> 23) & 0xFF;
  if ((bits & ~kSign) == 0) {
    shifted = bits;
    return true;
  }
  if (exponent == kNotFinite || exponent < kOne) return false;
  const int fractionOfValue = kPointExponent - exponent;
  const uint32_t mantissa = bits & (kExponentUnit - 1);
  if (fractionOfValue > 0 && (mantissa & ((1U << fractionOfValue) - 1)) != 0) return false;
  const uint32_t quotient = bits - static_cast<uint32_t>(shift) * kExponentUnit;
  const int fraction = fractionOfValue + shift;
  const bool negative = (bits & kSign) != 0;
  if (fraction <= 0) {
    shifted = quotient;
  } else if (fraction >= kMantissaBits) {
    shifted = negative ? std::bit_cast<uint32_t>(-1.0F) : 0;
  } else {
    const uint32_t below = (1U << fraction) - 1;
    const bool cut = (quotient & below) != 0;
    shifted = (quotient & ~below) + (negative && cut ? below + 1 : 0);
  }
  return true;
}

// acc[i] = the shifted src[i], plus acc[i] with kAdds, as the plain row makes it, which takes the
// values that are not whole numbers.
template <bool kAdds>
void shiftWholeSums(void* accRow, const void* srcRow, int len, const OwnConvSlot& slot,
                    OwnShiftRow* plain) {
  auto* acc = static_cast<float*>(accRow);
  const auto* src = static_cast<const float*>(srcRow);
  const int shift = shiftOf(slot);
  for (int i = 0; i < len; ++i) {
    uint32_t bits, shifted;
    std::memcpy(&bits, src + i, sizeof bits);
    if (!shiftWhole(bits, shift, shifted)) {
      plain(acc + i, src + i, 1, &slot);
    } else if constexpr (kAdds) {
      // On the x87, where the plain row adds, whichever unit holds this build's floats.
      const double sum = onTheX87(std::bit_cast<float>(shifted)) + acc[i];
      acc[i] = static_cast<float>(sum);
    } else {
      std::memcpy(acc + i, &shifted, sizeof shifted);
    }
  }
}
#endif

}  // namespace
}  // namespace zem::simd

using namespace zem;
using namespace zem::simd;

// ---- Within one type ----

void ownwZero(void* row, int len) { ownwSet(0, static_cast<short*>(row), len); }
void owniZero(void* row, int len) { owniSet(0, static_cast<int*>(row), len); }

void owniSqRoot(void* row, int len) {
  auto* values = static_cast<int*>(row);
  // The root of a whole number never lies halfway.
  for (int i = 0; i < len; ++i)
    values[i] = static_cast<int>(std::lrint(std::sqrt(std::max(values[i], 0))));
}

void ownwwShiftSet(void* acc, const void* src, int len, const OwnConvSlot* slot) {
  const int shift = std::min(shiftOf(*slot), 15);
  mapRow<int16_t>(acc, src, len, [shift](Words values) { return values >> shift; });
}

void owniiShiftSet(void* acc, const void* src, int len, const OwnConvSlot* slot) {
  mapRow<int32_t>(acc, src, len, shiftedBy(*slot));
}

void ownwwSqSet(void* acc, const void* src, int len) {
  mapRow<int16_t>(acc, src, len, [](Words values) { return saturatedWordSquares(values); });
}

void owniiSqSet(void* acc, const void* src, int len) {
  mapRow<int32_t>(acc, src, len, [](Ints values) { return saturatedIntSquares(values); });
}

void ownwwMod(void* acc, const void* src, int len) {
  mapRow<int16_t>(acc, src, len, [](Words values) { return magnitude(values); });
}

void owniiMod(void* acc, const void* src, int len) {
  mapRow<int32_t>(acc, src, len, [](Ints values) { return magnitude(values); });
}

// Float sums may be beyond 32 bits, so these two cannot shift them as integer lanes. The sums of
// integer kernels are whole numbers, and the shift takes a whole number to the whole number at or
// below its quotient by 2^shift: on the float's bits that is a change of the exponent and a cut of
// the bits below the point, rounding a negative quotient away from zero where they are not all
// 0. The plain shift, which rounds twice in floats and goes through memory on the x87, takes the
// values that are not whole numbers. Where a result is 0 the two may differ in its sign, which no
// later step turns into a different integer. On x86-64 the plain shift's choices are selections in
// SSE registers, and it stays.
void ownddShiftSetasm(void* acc, const void* src, int len, const OwnConvSlot* slot) {
#ifdef __x86_64__
  ownddShiftSet(acc, src, len, slot);
#else
  shiftWholeSums<false>(acc, src, len, *slot, ownddShiftSet);
#endif
}

void ownddShiftAddasm(void* acc, const void* src, int len, const OwnConvSlot* slot) {
#ifdef __x86_64__
  ownddShiftAdd(acc, src, len, slot);
#else
  shiftWholeSums<true>(acc, src, len, *slot, ownddShiftAdd);
#endif
}

// ---- 16-bit rows into 32-bit ones ----

void ownwiSet(void* acc, const void* src, int len) { foldIntoInts(acc, src, len, kSet, kValue); }

void ownwiAdd(void* acc, const void* src, int len) { foldIntoInts(acc, src, len, kAdd, kValue); }

void ownwiSqSet(void* acc, const void* src, int len) { foldIntoInts(acc, src, len, kSet, kSquare); }

void ownwiSqAdd(void* acc, const void* src, int len) {
  foldIntoInts(acc, src, len, kAddSaturated, kSquare);
}

void ownwiMax(void* acc, const void* src, int len) { foldIntoInts(acc, src, len, kMax, kValue); }

void ownwiMin(void* acc, const void* src, int len) { foldIntoInts(acc, src, len, kMin, kValue); }

void ownwiShiftSet(void* acc, const void* src, int len, const OwnConvSlot* slot) {
  foldIntoInts(acc, src, len, kSet, shiftedBy(*slot));
}

void ownwiShiftAdd(void* acc, const void* src, int len, const OwnConvSlot* slot) {
  foldIntoInts(acc, src, len, kAdd, shiftedBy(*slot));
}

// ---- 16-bit rows into floats ----

void ownwdSet(void* acc, const void* src, int len) {
  foldIntoFloats<int16_t>(acc, src, len, kSet, kValue);
}

void ownwdAdd(void* acc, const void* src, int len) {
  foldIntoFloats<int16_t>(acc, src, len, kAdd, kValue);
}

void ownwdSqSet(void* acc, const void* src, int len) {
  foldIntoFloats<int16_t>(acc, src, len, kSet, kSquare);
}

void ownwdSqAdd(void* acc, const void* src, int len) {
  foldIntoFloats<int16_t>(acc, src, len, kAdd, kSquare);
}

void ownwdMax(void* acc, const void* src, int len) {
  chooseIntoFloats<int16_t>(acc, src, len, kFloatMax);
}

void ownwdMin(void* acc, const void* src, int len) {
  chooseIntoFloats<int16_t>(acc, src, len, kFloatMin);
}

void ownwdShiftSet(void* acc, const void* src, int len, const OwnConvSlot* slot) {
  foldIntoFloats<int16_t>(acc, src, len, kSet, shiftedBy(*slot));
}

void ownwdShiftAdd(void* acc, const void* src, int len, const OwnConvSlot* slot) {
  foldIntoFloats<int16_t>(acc, src, len, kAdd, shiftedBy(*slot));
}

// ---- 32-bit rows into floats ----

void ownidSet(void* acc, const void* src, int len) {
  foldIntoFloats<int32_t>(acc, src, len, kSet, kValue);
}

void ownidAdd(void* acc, const void* src, int len) {
  foldIntoFloats<int32_t>(acc, src, len, kAdd, kValue);
}

void ownidSqSet(void* acc, const void* src, int len) {
  foldIntoFloats<int32_t>(acc, src, len, kSet, kSquare);
}

void ownidSqAdd(void* acc, const void* src, int len) {
  foldIntoFloats<int32_t>(acc, src, len, kAdd, kSquare);
}

void ownidMax(void* acc, const void* src, int len) {
  chooseIntoFloats<int32_t>(acc, src, len, kFloatMax);
}

void ownidMin(void* acc, const void* src, int len) {
  chooseIntoFloats<int32_t>(acc, src, len, kFloatMin);
}

void ownidShiftSet(void* acc, const void* src, int len, const OwnConvSlot* slot) {
  foldIntoFloats<int32_t>(acc, src, len, kSet, shiftedBy(*slot));
}

void ownidShiftAdd(void* acc, const void* src, int len, const OwnConvSlot* slot) {
  foldIntoFloats<int32_t>(acc, src, len, kAdd, shiftedBy(*slot));
}

// ---- The saturation rows for callers ----

void ownwSatRow1U(const short* src, unsigned char* dst, int len) { ownwSatRow1UXR(src, dst, len); }
void ownwSatRow8U(const short* src, unsigned char* dst, int len) { ownwSatRow8UXR(src, dst, len); }
void ownwSatRow8S(const short* src, signed char* dst, int len) { ownwSatRow8SXR(src, dst, len); }
void ownwSatRow32F(const short* src, float* dst, int len) { ownwdSet(dst, src, len); }
