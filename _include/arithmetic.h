// The arithmetic on one sample, which the generic kernels and the row ends of the SIMD ones share.
#pragma once

#include "samples.h"

namespace zem {

struct Add {
  template <Sample T>
  T operator()(T a, T b) const {
    return saturate<T>(Wide<T>{a} + b);
  }
};

struct Subtract {
  template <Sample T>
  T operator()(T a, T b) const {
    return saturate<T>(Wide<T>{a} - b);
  }
};

// A type that holds the product of two samples.
template <Sample T>
using Product = std::conditional_t<std::is_same_v<T, uint16_t>, uint32_t, Wide<T>>;

struct Multiply {
  template <Sample T>
  T operator()(T a, T b) const {
    return saturate<T>(Product<T>{a} * b);
  }
};

struct Square {
  template <Sample T>
  T operator()(T a) const {
    return Multiply{}(a, a);
  }
};

// For samples of 8 and 16 bits, the value must be within a few times their range.
struct SubtractConstant {
  int value;
  bool flip;

  template <Sample T>
  T operator()(T a) const {
    return saturate<T>(flip ? Wide<T>{value} - a : Wide<T>{a} - value);
  }
};

struct ShiftRight {
  int count;

  template <Sample T>
  T operator()(T a) const {
    return static_cast<T>(a >> count);
  }
};

}  // namespace zem
