// The weights and divisors of the fixed filters.
#pragma once

#include <array>

namespace zem {

enum class Rounding { kTowardZero, kNearest };

// A 3 x 3 filter whose sum is that of `column` weights on the sums of `row` weights.
struct SeparableFilter {
  std::array<int, 3> row;
  std::array<int, 3> column;
  int centre = 0;  // if not 0, the sum is taken from this multiple of the centre sample
  int divisor = 1;
  Rounding rounding = Rounding::kTowardZero;
};

inline constexpr SeparableFilter kPrewittV{{1, 0, -1}, {1, 1, 1}};
inline constexpr SeparableFilter kPrewittH{{1, 1, 1}, {-1, 0, 1}};
inline constexpr SeparableFilter kSobelV{{1, 0, -1}, {1, 2, 1}};
inline constexpr SeparableFilter kSobelH{{1, 2, 1}, {-1, 0, 1}};
inline constexpr SeparableFilter kGaussian3{{1, 2, 1}, {1, 2, 1}, 0, 16, Rounding::kNearest};
inline constexpr SeparableFilter kLaplacian3{{1, 1, 1}, {1, 1, 1}, 9};
inline constexpr SeparableFilter kSharpen{{1, 1, 1}, {1, 1, 1}, 17, 8};

// A 5 x 5 filter whose last two rows mirror its first two.
struct SymmetricFilter {
  std::array<std::array<int, 5>, 3> rows;
  int divisor = 1;
  Rounding rounding = Rounding::kTowardZero;
};

inline constexpr SymmetricFilter kLaplacian5{
    {{{-1, -3, -4, -3, -1}, {-3, 0, 6, 0, -3}, {-4, 6, 20, 6, -4}}}};
inline constexpr SymmetricFilter kGaussian5{
    {{{2, 7, 12, 7, 2}, {7, 31, 52, 31, 7}, {12, 52, 127, 52, 12}}}, 571, Rounding::kNearest};

// The 5 x 5 high-pass takes the window's sum from this multiple of the centre sample.
inline constexpr int kHipassCentre = 25;

}  // namespace zem
