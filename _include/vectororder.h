// What the vector rank filters share: lanes that compare quickly, and the compare-exchange.
#pragma once

#include "vector.h"

namespace zem::simd {

// The lanes of T's width whose minimum and maximum cost least.
#ifdef _ZEM_XR2
template <Lane T>
using Ordered = std::conditional_t<sizeof(T) == 1, uint8_t, std::make_signed_t<T>>;
#else
template <Lane T>
using Ordered = std::conditional_t<sizeof(T) == 4, T, std::make_unsigned_t<T>>;
#endif

// The same order in lanes of type To, which is as wide as From.
template <Lane To, Lane From>
Vec<To> orderedAs(Vec<From> a) {
  if constexpr (std::is_same_v<To, From>) {
    return a;
  } else {
    return flipSign(a);
  }
}

template <Lane T, class Count>
Vec<Ordered<T>> loadOrdered(const T* from, Count count) {
  return orderedAs<Ordered<T>>(Vec<T>::load(from, count));
}

template <Lane T, class Count>
void storeOrdered(T* to, Vec<Ordered<T>> values, Count count) {
  orderedAs<T>(values).store(to, count);
}

template <Lane T>
void sortPair(Vec<T>& low, Vec<T>& high) {
  const Vec<T> least = min(low, high);
  high = max(low, high);
  low = least;
}

}  // namespace zem::simd
