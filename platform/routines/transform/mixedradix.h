// The forward complex transform of any length, over scalars or over the lanes of vectors.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

#include "samples.h"

namespace zem {

template <class V>
struct Complex {
  V re;
  V im;

  friend Complex operator+(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
  friend Complex operator-(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }
  friend Complex operator*(Complex a, Complex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
  }
};

// e^(-2 pi i k / n), exact at the quarter turns.
Complex<double> rootOfUnity(int64_t k, int64_t n);

// Decimation in time. Each step splits off a factor 4 or else the smallest prime one, so the cost
// is the length times the sum of its prime factors.
template <class V>
class MixedRadix {
 public:
  // `roots` is the table of ownDftCalcTwdTbl_cCore; `spare` has room for `length` values.
  MixedRadix(int length, const float* roots, Complex<V>* spare)
      : length_{length}, roots_{roots}, spare_{spare} {}

  void operator()(const Complex<V>* in, Complex<V>* out) const { transform(in, out, length_, 1); }

 private:
  static int radixOf(int n) {
    if (n % 4 == 0) return 4;
    for (int factor = 2; factor <= n / factor; ++factor) {
      if (n % factor == 0) return factor;
    }
    return n;
  }

  Complex<V> root(ptrdiff_t k) const {
    if constexpr (std::is_arithmetic_v<V>) {
      return {roots_[2 * k], roots_[2 * k + 1]};
    } else {
      return {V::splat(roots_[2 * k]), V::splat(roots_[2 * k + 1])};
    }
  }

  // The n inputs lie `stride` apart, and n * stride is the whole length.
  void transform(const Complex<V>* in, Complex<V>* out, int n, ptrdiff_t stride) const {
    if (n == 4) return butterfly4(out, 1, in[0], in[stride], in[2 * stride], in[3 * stride]);
    if (n == 2) {
      out[0] = in[0] + in[stride];
      out[1] = in[0] - in[stride];
      return;
    }
    const int radix = radixOf(n);
    const ptrdiff_t part = n / radix;
    for (int j = 0; j < radix; ++j) {
      if (part == 1) {
        out[j] = in[j * stride];
      } else {
        transform(in + j * stride, out + j * part, part, stride * radix);
      }
    }
    radix == 4 ? join4(out, part, stride) : join(out, radix, part, stride);
  }

  static void butterfly4(Complex<V>* out, ptrdiff_t step, Complex<V> a, Complex<V> b, Complex<V> c,
                         Complex<V> d) {
    const Complex<V> evenSum = a + c, evenRest = a - c, oddSum = b + d;
    const Complex<V> oddTurned{b.im - d.im, d.re - b.re};
    out[0] = evenSum + oddSum;
    out[step] = evenRest + oddTurned;
    out[2 * step] = evenSum - oddSum;
    out[3 * step] = evenRest - oddTurned;
  }

  void join4(Complex<V>* out, ptrdiff_t part, ptrdiff_t stride) const {
    butterfly4(out, part, out[0], out[part], out[2 * part], out[3 * part]);
    for (ptrdiff_t k = 1; k < part; ++k) {
      butterfly4(out + k, part, out[k], out[k + part] * root(k * stride),
                 out[k + 2 * part] * root(2 * k * stride),
                 out[k + 3 * part] * root(3 * k * stride));
    }
  }

  void join(Complex<V>* out, int radix, ptrdiff_t part, ptrdiff_t stride) const {
    for (ptrdiff_t k = 0; k < part; ++k) {
      for (int j = 0; j < radix; ++j) spare_[j] = out[k + j * part];
      for (ptrdiff_t term = k; term < radix * part; term += part) {
        Complex<V> sum = spare_[0];
        for (ptrdiff_t j = 1, angle = 0; j < radix; ++j) {
          angle += term * stride;
          if (angle >= length_) angle -= length_;
          sum = sum + spare_[j] * root(angle);
        }
        out[term] = sum;
      }
    }
  }

  int length_;
  const float* roots_;
  Complex<V>* spare_;
};

}  // namespace zem
