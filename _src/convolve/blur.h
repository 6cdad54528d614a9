// The kernel of the box blur.
#pragma once

#include <bit>
#include <cmath>
#include <limits>

#include "neighbourhood.h"

namespace zem {

// How the means of 8S, 16S and 32S samples become whole.
enum class SignedMeans { kRounded, kTruncated };

// These give false without memory. The x87 must be set to its full precision.
bool blurWithRunningSums(const WindowBlock& block, SignedMeans signedMeans);
bool blurBlock(const WindowBlock& block);  // the build's own choice

// saturateTruncated of each mean, in the build's own form.
void truncateMeans(const float* means, int8_t* out, int count);
void truncateMeans(const float* means, int16_t* out, int count);
void truncateMeans(const float* means, int32_t* out, int count);

// What a window's sum is multiplied by: the float nearest 1 / area, ties to even, whatever the
// caller's rounding mode and precision. The quotient is found by long division, a bit at a time.
inline float blurScale(Window window) {
  constexpr int kDigits = std::numeric_limits<float>::digits;
  const auto area = static_cast<uint64_t>(window.area());
  if (area == 0) return std::numeric_limits<float>::infinity();
  const int exponent = std::bit_width(area) - 1;  // 2^exponent <= area
  uint64_t quotient = 0, remainder = uint64_t{1} << exponent;
  for (int bit = 0; bit <= kDigits; ++bit, remainder <<= 1) {
    quotient <<= 1;
    if (remainder >= area) quotient |= 1, remainder -= area;
  }
  // The remainder has been doubled once more.
  if (remainder > area || (remainder == area && (quotient & 1) != 0)) ++quotient;
  return std::ldexp(static_cast<float>(quotient), -(kDigits + exponent));
}

}  // namespace zem
