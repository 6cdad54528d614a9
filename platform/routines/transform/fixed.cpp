// The fixed-point transforms. Products have 64 bits, and the caller sees to it that sums fit 32.
#include "fourier.h"
#include "packedrow.h"
#include "twiddles.h"

using namespace zem;

namespace {

using Fixed = Complex<int>;
using Exact = Complex<int64_t>;

Exact widened(Fixed z) { return {z.re, z.im}; }
Exact conjugate(Exact z) { return {z.re, -z.im}; }

// Halves round away from zero, so that the sign makes no difference.
int divided(int64_t value, int64_t divisor) {
  // With a divisor of 2, 7 gives 4 and -7 gives -4. The divisor must be positive.
  return static_cast<int>((value + (value < 0 ? -divisor : divisor) / 2) / divisor);
}

// Taking one off negative values sends their halves down, away from zero: with a shift of 1, 3
// gives 2 and -3 gives -2. The shift must be at least 1, or the rounding term would shift by a
// negative count.
int shifted(int64_t value, int shift) {
  return static_cast<int>((value + (int64_t{1} << (shift - 1)) - (value < 0)) >> shift);
}

Fixed shifted(Exact z, int shift = kTwiddleBits) {
  return {shifted(z.re, shift), shifted(z.im, shift)};
}

// Each root takes four shorts, the forward pair and then the inverse pair, so the direction merely
// picks an offset.
struct Roots {
  const short* table;
  int direction;

  Exact operator[](ptrdiff_t k) const {
    const short* root = table + 4 * k + (direction > 0 ? 0 : 2);
    return {root[0], root[1]};
  }
};

// Term k of the transform of input(0) ... input(n - 1), rounded once.
template <class Input>
Fixed directTerm(Input input, ptrdiff_t n, ptrdiff_t k, Roots roots) {
  Exact sum{0, 0};
  for (ptrdiff_t j = 0, angle = 0; j < n; ++j) {
    sum = sum + widened(input(j)) * roots[angle];
    // Keeps the angle at j * k modulo n with no product or division. For n = 8 and k = 3 it runs
    // 0, 3, 6, 1, 4, 7, 2, 5.
    angle += angle + k < n ? k : k - n;
  }
  return shifted(sum);
}

// As the single-precision one; `turn` is i or -i.
void recombine(int* buffer, int n, Roots roots, Exact turn, int shift) {
  auto* const z = reinterpret_cast<Fixed*>(buffer);
  // Includes the middle term of an even n, where z[k] and z[n - k] are the same value. Both are
  // read before either is written, and z[k] is stored last.
  for (int k = 1; k <= n / 2; ++k) {
    const Exact low = widened(z[k]);
    const Exact high = conjugate(widened(z[n - k]));
    // Scaled up to match the fraction bits that the root brings to odd, so that one shift rounds
    // the whole sum.
    const Exact even = (low + high) * Exact{1 << kTwiddleBits, 0};
    const Exact odd = (low - high) * roots[k] * turn;
    z[n - k] = shifted(conjugate(even - odd), shift);
    z[k] = shifted(even + odd, shift);
  }
}

}  // namespace

// Decimation in frequency, two radix-2 stages at a time so that each value is rounded half as
// often.
void ownFft_iCore(int* buffer, int n, int direction, const short* table) {
  auto* const data = reinterpret_cast<Fixed*>(buffer);
  const Roots roots{table, direction};
  ptrdiff_t length = n;
  for (; length >= 4; length /= 4) {
    const ptrdiff_t quarter = length / 4;
    // The table is for length n, so shorter blocks step through it faster: with n = 16, blocks of
    // 4 use every fourth root.
    const ptrdiff_t stride = n / length;
    for (Fixed* block = data; block < data + n; block += length) {
      for (ptrdiff_t k = 0; k < quarter; ++k) {
        Fixed* const z = block + k;
        const Fixed evenSum = z[0] + z[2 * quarter], evenRest = z[0] - z[2 * quarter];
        const Fixed oddSum = z[quarter] + z[3 * quarter];
        // Multiplying by -i or i needs no rounding, but the direction must be exactly 1 or -1.
        const Fixed oddRest = (z[quarter] - z[3 * quarter]) * Fixed{0, -direction};
        z[0] = evenSum + oddSum;
        // The second quarter takes the double power and the third the single one, which leaves the
        // result in bit-reversed order. The first quarter has no root and is not rounded.
        z[quarter] = shifted(widened(evenSum - oddSum) * roots[2 * k * stride]);
        z[2 * quarter] = shifted(widened(evenRest + oddRest) * roots[k * stride]);
        z[3 * quarter] = shifted(widened(evenRest - oddRest) * roots[3 * k * stride]);
      }
    }
  }
  // Runs only if a factor of two is left over, as for n = 8, where one pass of length 8 leaves
  // pairs. For n = 16 length ends at 1.
  for (Fixed* z = data; length == 2 && z < data + n; z += 2) {
    z[1] = std::exchange(z[0], z[0] + z[1]) - z[1];
  }
}

void ownBitRev1_8(void* buffer, int n, const int* bitReverse) {
  // Of the indices with the lowest and the highest bit in each of the four ways, one comparison
  // settles two pairs, and the mixed pair always swaps.
  using Pair = std::array<uint32_t, 2>;
  // Values are moved as plain 8-byte pairs, so the same code serves float and fixed-point buffers.
  auto* const pairs = static_cast<Pair*>(buffer);
  const auto swap = [pairs](int i, int j) {
    const Pair first = pairs[i];
    pairs[i] = pairs[j];
    pairs[j] = first;
  };
  const int half = n / 2;
  for (int i = 0; i + 1 < half; i += 2) {
    const int j = bitReverse[i];
    // For n = 16 and i = 2, j is 4: 3 swaps with 12, then 2 with 4 and 11 with 13. The test below
    // keeps the last two swaps from being undone when i reaches 4.
    swap(i + 1, j + half);
    if (i >= j) continue;
    swap(i, j);
    swap(i + 1 + half, j + 1 + half);
  }
}

void ownjRealRecombine(int* buffer, int n, int direction, const short* table) {
  // The extra bit of shift is the halving that the single-precision version does with its factor.
  recombine(buffer, n, {table, direction}, {0, -1}, kTwiddleBits + 1);
}

void ownjCcsRecombine(int* buffer, int n, int direction, const short* table) {
  recombine(buffer, n, {table, direction}, {0, 1}, kTwiddleBits);
}

void ownDft_iCore(const int* in, int* out, int n, int direction, const short* table) {
  const auto input = [in](ptrdiff_t j) { return Fixed{in[2 * j], in[2 * j + 1]}; };
  // Each term reads the whole input again, so out must not overlap in, and the time grows with the
  // square of n.
  for (int k = 0; k < n; ++k)
    reinterpret_cast<Fixed*>(out)[k] = directTerm(input, n, k, {table, direction});
}

void ownDft_iCore_Real(const int* in, int* out, int n, int direction, const short* table) {
  const auto input = [in](ptrdiff_t j) { return Fixed{in[j], 0}; };
  for (int k = 0; k <= n / 2; ++k)
    storePackedTerm(out, n, k, directTerm(input, n, k, {table, direction}));
}

void ownDft_iCore_Ccs(const int* in, int* out, int n, int direction, const short* table) {
  const auto input = [=](ptrdiff_t j) { return packedTerm(in, n, j); };
  for (int k = 0; k < n; ++k) out[k] = directTerm(input, n, k, {table, direction}).re;
}

// Adds fraction bits, which leaves less room at the top for the sums of the transform.
void ownibFftLeftShift(int* buffer, int count) {
  for (int i = 0; i < count; ++i) buffer[i] <<= kFractionBits;
}

// The shift must be at least 1, as the rounding needs a bit below the result.
void ownibFftRightShift(int* buffer, int count, int shift) {
  for (int i = 0; i < count; ++i) buffer[i] = shifted(buffer[i], shift);
}

void ownibFftDiv1(int divisor, int* buffer, int count) {
  for (int i = 0; i < count; ++i) buffer[i] = divided(buffer[i], divisor);
}
