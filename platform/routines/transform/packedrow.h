// The terms of a packed row, for the transforms of any length.
#pragma once

#include "mixedradix.h"

namespace zem {

// Term k, from 0 to n - 1, of the conjugate-symmetric sequence that a packed row describes.
template <class T>
Complex<T> packedTerm(const T* row, ptrdiff_t n, ptrdiff_t k) {
  if (k == 0) return {row[0], 0};
  if (2 * k == n) return {row[n - 1], 0};
  if (2 * k < n) return {row[2 * k - 1], row[2 * k]};
  return {row[2 * (n - k) - 1], -row[2 * (n - k)]};
}

// Stores term k, from 0 to n / 2.
template <class T>
void storePackedTerm(T* row, ptrdiff_t n, ptrdiff_t k, Complex<T> term) {
  row[k == 0 ? 0 : 2 * k - 1] = term.re;
  if (k > 0 && 2 * k < n) row[2 * k] = term.im;
}

}  // namespace zem
