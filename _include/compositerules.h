// The arithmetic of compositing: the six rules, on the integer and on the floating-point path.
#pragma once

#include "samples.h"
#include "zem/composite.h"

namespace zem {

constexpr int kCompositeTypes = ZEM_COMPOSITE_PLUS + 1;

// x * y / max, rounded down, for x and y in 0..max.
template <Sample T>
constexpr T scaledProduct(T x, T y) {
  // The narrowest type that holds the sum, so that a compiler's vectors have the most lanes.
  using Product = std::conditional_t<sizeof(T) == 1, uint16_t, uint32_t>;
  constexpr int kBits = 8 * sizeof(T);
  const auto product = static_cast<Product>(Product{x} * y);
  return static_cast<T>(static_cast<Product>(product + (product >> kBits) + 1) >> kBits);
}

// A rule's result colour from the premultiplied colours pA and pB and the alphas a and b. `Path`
// says how to multiply and what is left of an alpha.
template <int kType, class Path, class Value>
constexpr auto ruleColour(Value pA, Value pB, Value a, Value b) {
  if constexpr (kType == ZEM_COMPOSITE_OVER) {
    return pA + Path::times(pB, Path::rest(a));
  } else if constexpr (kType == ZEM_COMPOSITE_IN) {
    return +Path::times(pA, b);
  } else if constexpr (kType == ZEM_COMPOSITE_OUT) {
    return +Path::times(pA, Path::rest(b));
  } else if constexpr (kType == ZEM_COMPOSITE_ATOP) {
    return Path::times(pA, b) + Path::times(pB, Path::rest(a));
  } else if constexpr (kType == ZEM_COMPOSITE_XOR) {
    return Path::times(pA, Path::rest(b)) + Path::times(pB, Path::rest(a));
  } else {
    return pA + pB;
  }
}

// The result alpha is the colour of two white pixels. For ATOP that is b, which is taken exactly.
template <int kType, class Path, class Value>
constexpr auto ruleAlpha(Value a, Value b) {
  if constexpr (kType == ZEM_COMPOSITE_ATOP) {
    return +b;
  } else {
    return ruleColour<kType, Path>(a, b, a, b);
  }
}

template <Sample T>
struct IntegerPath {
  static T times(T x, T y) { return scaledProduct(x, y); }
  static T rest(T alpha) { return static_cast<T>(kHighest<T> - alpha); }
};

template <Sample T>
struct FloatPath {
  // 8-bit results depend on these two having only single precision.
  using Constant = std::conditional_t<sizeof(T) == 1, float, double>;
  static constexpr Constant f_INV_ALPHA_MAX = 1.0 / kHighest<T>;
  // Half the smallest positive product of two alphas.
  static constexpr Constant f_INV_ALPHA_MAX_QRT = f_INV_ALPHA_MAX * f_INV_ALPHA_MAX / 2;

  static double fraction(T alpha) { return alpha * double{f_INV_ALPHA_MAX}; }
  static double times(double x, double y) { return x * y; }
  static double rest(double alpha) { return 1 - alpha; }
};

// A blend gives one pixel's result colour and result alpha from its samples.
template <int kType, Sample T, bool kPremultiplied>
struct IntegerBlend {
  using Path = IntegerPath<T>;

  // A sum is never negative, so only its top needs a test.
  static T limited(unsigned sum) { return saturate<T>(sum); }

  T colour(T cA, T cB, T aA, T aB) const {
    const T pA = kPremultiplied ? cA : Path::times(cA, aA);
    const T pB = kPremultiplied ? cB : Path::times(cB, aB);
    return limited(ruleColour<kType, Path>(pA, pB, aA, aB));
  }
  T alpha(T aA, T aB) const { return limited(ruleAlpha<kType, Path>(aA, aB)); }
};

template <int kType, Sample T>
struct FloatBlend {
  using Path = FloatPath<T>;

  bool premultiplied;
  bool divide;

  T colour(T cA, T cB, T aA, T aB) const {
    const double a = Path::fraction(aA), b = Path::fraction(aB);
    const double pA = premultiplied ? cA : cA * a;
    const double pB = premultiplied ? cB : cB * b;
    const double sum = ruleColour<kType, Path>(pA, pB, a, b);
    const double divisor = divide ? roundedTo<double>(ruleAlpha<kType, Path>(a, b)) : 0;
    return saturateRounded<T>(divisor > Path::f_INV_ALPHA_MAX_QRT ? sum / divisor : sum);
  }
  T alpha(T aA, T aB) const {
    const double result = ruleAlpha<kType, Path>(Path::fraction(aA), Path::fraction(aB));
    return saturateRounded<T>(result * kHighest<T>);
  }
};

}  // namespace zem
