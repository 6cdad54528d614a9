// How the Fourier tables are laid out.
//
// The table of owncFft has, for each radix-4 stage and each two neighbouring butterflies, the first
// three powers of their roots a and b as vectors: (a.re a.re b.re b.re), (-a.im a.im -b.im b.im).
// A fixed-point table has each forward root and then its conjugate. The others list forward roots.
#pragma once

#include <bit>

namespace zem {

constexpr int kTwiddleBits = 14;

// The length of the transforms that the first stage, which needs no table, leaves.
inline int firstQuarter(int n) {
  return std::countr_zero(static_cast<unsigned>(n)) % 2 == 0 ? 4 : 2;
}

}  // namespace zem
