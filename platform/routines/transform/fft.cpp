// The single-precision transform of a power-of-two length. A vector holds two complex values.
#include "fourier.h"
#include "twiddles.h"
#include "vectorfloat.h"

using namespace zem;
using simd::Floats;

namespace {

Floats swapParts(Floats z) { return simd::shuffle<1, 0, 3, 2>(z, z); }
Floats swapValues(Floats z) { return simd::shuffle<2, 3, 0, 1>(z, z); }
Floats conjugate(Floats z) { return z * Floats::of(1, -1, 1, -1); }

// Times -i, or times i for the inverse.
template <bool kForward>
Floats quarterTurn(Floats z) {
  // 3 + 4i becomes 4 - 3i forward and -4 + 3i inverse. Only the order of the two steps differs.
  return kForward ? conjugate(swapParts(z)) : swapParts(conjugate(z));
}

// For a root c + si the caller passes c, c as cosines and -s, s as sines, so that the products add
// up to (ac - bs) + (bc + as)i. The inverse subtracts, which multiplies by the conjugate root, and
// so both directions share one table.
template <bool kForward>
Floats turn(Floats z, Floats cosines, Floats sines) {
  return kForward ? z * cosines + swapParts(z) * sines : z * cosines - swapParts(z) * sines;
}

template <bool kForward>
void firstStage(float* data, ptrdiff_t n) {
  // Later stages multiply the length by four, so a length such as 8 or 32 needs a stage of pairs
  // first. The pair a, b becomes a + b, a - b.
  if (firstQuarter(n) == 2) {
    for (float* z = data; z < data + 2 * n; z += 4) {
      const Floats pair = Floats::load(z);
      (swapValues(pair) + pair * Floats::of(1, 1, -1, -1)).store(z);
    }
    return;
  }
  // In bit-reversed order a block holds samples 0, 2, 1, 3. After regrouping, even has the
  // two-point transform of samples 0 and 2, and odd that of 1 and 3 with its second term already
  // turned.
  for (float* z = data; z < data + 2 * n; z += 8) {
    const Floats ab = Floats::load(z), cd = Floats::load(z + 4);
    const Floats ac = simd::shuffle<0, 1, 0, 1>(ab, cd), bd = simd::shuffle<2, 3, 2, 3>(ab, cd);
    const Floats even = simd::shuffle<0, 1, 0, 1>(ac + bd, ac - bd);
    const Floats odd = simd::shuffle<2, 3, 2, 3>(ac + bd, quarterTurn<kForward>(ac - bd));
    (even + odd).store(z);
    (even - odd).store(z + 4);
  }
}

// Joins each four transforms of length `quarter`. In bit-reversed order the second of them has the
// samples 4m + 2 and the third 4m + 1.
template <bool kForward>
void laterStage(float* data, ptrdiff_t n, ptrdiff_t quarter, const float* table) {
  // Counts floats, two to a complex value, whereas quarter counts values.
  const ptrdiff_t step = 2 * quarter;
  for (float* block = data; block < data + 2 * n; block += 4 * step) {
    const float* twiddles = table;
    // Each pass does two butterflies, so quarter must be even. They use three powers of the root,
    // each with four cosines and four sines, hence 24 floats.
    for (float* z = block; z < block + step; z += 4, twiddles += 24) {
      const auto turned = [&](ptrdiff_t part, ptrdiff_t power) {
        const float* root = twiddles + 8 * (power - 1);
        return turn<kForward>(Floats::load(z + part * step), Floats::load(root),
                              Floats::load(root + 4));
      };
      const Floats a = Floats::load(z), b = turned(2, 1), c = turned(1, 2), d = turned(3, 3);
      const Floats oddRest = quarterTurn<kForward>(b - d);
      ((a + c) + (b + d)).store(z);
      ((a - c) + oddRest).store(z + step);
      ((a + c) - (b + d)).store(z + 2 * step);
      ((a - c) - oddRest).store(z + 3 * step);
    }
  }
}

template <bool kForward>
void transform(float* data, ptrdiff_t n, const float* table) {
  firstStage<kForward>(data, n);
  // A stage reads 24 floats for every two values of its quarter, so the table moves on by 12 *
  // quarter, and has to do so before quarter grows. For n = 32 the stages take 24 and then 96
  // floats.
  for (ptrdiff_t quarter = firstQuarter(n); quarter <= n / 4; table += 12 * quarter, quarter *= 4) {
    laterStage<kForward>(data, n, quarter, table);
  }
}

// With E = Z[k] + conj Z[n - k] and O = w^k (Z[k] - conj Z[n - k]) times -i oddSign, term k
// becomes (E + O) * factor and term n - k the conjugate of (E - O) * factor.
template <bool kForward>
void recombine(float* data, ptrdiff_t n, const float* table, float factor, float oddSign) {
  const auto combine = [&](Floats low, Floats high, Floats roots) {
    const Floats cosines = simd::shuffle<0, 0, 2, 2>(roots, roots) * Floats::splat(oddSign);
    const Floats sines =
        simd::shuffle<1, 1, 3, 3>(roots, roots) * Floats::of(-oddSign, oddSign, -oddSign, oddSign);
    const Floats even = low + conjugate(high);
    const Floats odd = quarterTurn<true>(turn<kForward>(low - conjugate(high), cosines, sines));
    return std::array{(even + odd) * Floats::splat(factor),
                      conjugate(even - odd) * Floats::splat(factor)};
  };
  // Here term 1 is its own mirror and the only one to do, so half vectors are loaded and the
  // second result is dropped.
  if (n == 2)
    return combine(Floats::load(data + 2, 2), Floats::load(data + 2, 2),
                   Floats::load(table + 2, 2))[0]
        .store(data + 2, 2);
  for (ptrdiff_t k = 1; k < n / 2; k += 2) {
    // Points at value n - k - 1, so the vector has the mirrors of k + 1 and k in that order, and
    // swapValues lines them up. For n = 8 the second pass takes values 3, 4 with 5, 4; both
    // vectors hold the middle one, so both must be loaded before either is stored. Term 0 is left
    // alone.
    float* const mirror = data + 2 * (n - k - 1);
    const auto [low, high] = combine(Floats::load(data + 2 * k), swapValues(Floats::load(mirror)),
                                     Floats::load(table + 2 * k));
    swapValues(high).store(mirror);
    low.store(data + 2 * k);
  }
}

}  // namespace

void owncFft(float* buffer, int n, int direction, const float* twiddles, const int* bitReverse) {
  // Has to come first, as the stages expect their samples in bit-reversed order.
  ownBitRev1_8(buffer, n, bitReverse);
  (direction > 0 ? transform<true> : transform<false>)(buffer, n, twiddles);
}

// E and O are sums of two values, and the factor of one half makes up for that. owncCcsRecombine
// leaves them doubled.
void owncRealRecombine(float* buffer, int n, int direction, const float* table) {
  (direction > 0 ? recombine<true> : recombine<false>)(buffer, n, table, 0.5F, 1);
}

void owncCcsRecombine(float* buffer, int n, int direction, const float* table) {
  (direction > 0 ? recombine<true> : recombine<false>)(buffer, n, table, 1, -1);
}

// count is in floats, so a complex buffer has two for each value.
void ownsbFftMpy1(float factor, float* buffer, int count) {
  simd::forEachBlock<Floats::kLanes>(count, [&](ptrdiff_t i, auto lanes) {
    (Floats::load(buffer + i, lanes) * Floats::splat(factor)).store(buffer + i, lanes);
  });
}
