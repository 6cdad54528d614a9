// The product of complex samples, in plain code and in the line kernels of the MMX and SSE builds.
#pragma once

#include "views.h"

namespace zem {

// A type in which products of two samples are exact, whatever precision the x87 keeps, and so are
// the sums and differences of two products of integers: of bytes within 32 bits, which on i386 take
// half the instructions and registers of 64.
template <Sample T>
using ExactProduct = std::conditional_t<std::is_floating_point_v<T>, double,
                                        std::conditional_t<sizeof(T) == 1, int32_t, int64_t>>;

template <Sample T>
T storedProduct(ExactProduct<T> value) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value);
  } else {
    return saturate<T>(value);
  }
}

// a + b, where a sum beyond 64 bits (only that of two products of -2^31 by -2^31) saturates.
template <class Product>
Product sumOfProducts(Product a, Product b) {
  if constexpr (std::is_floating_point_v<Product>) {
    return a + b;
  } else {
    Product sum;
    return __builtin_add_overflow(a, b, &sum) ? kHighest<Product> : sum;
  }
}

// The same place in three spectra, and the samples from a real part to its imaginary one.
template <Sample T>
struct ComplexPlaces {
  const T* a;
  const T* b;
  T* dst;
  ptrdiff_t aStep;
  ptrdiff_t bStep;
  ptrdiff_t dstStep;
};

// `pairs` complex values that follow one another. Each is read before it is written.
template <Sample T>
void multiplyPairs(const ComplexPlaces<T>& p, int pairs) {
  for (ptrdiff_t re = 0, im = 1; re < ptrdiff_t{2} * pairs; re += 2, im += 2) {
    const ExactProduct<T> aRe = p.a[re * p.aStep], aIm = p.a[im * p.aStep];
    const ExactProduct<T> bRe = p.b[re * p.bStep], bIm = p.b[im * p.bStep];
    // The difference never overflows: no product of 32-bit samples is -2^62, nor of bytes -2^31.
    p.dst[re * p.dstStep] = storedProduct<T>(aRe * bRe - aIm * bIm);
    p.dst[im * p.dstStep] = storedProduct<T>(sumOfProducts(aRe * bIm, aIm * bRe));
  }
}

}  // namespace zem

extern "C" {

// n samples of one plane, or n pixels of `count` channels at strides in samples.
void Mpy2d_8Spl(const std::int8_t* a, const std::int8_t* b, std::int8_t* dst, int n);
void Mpy2d_16Spl(const std::int16_t* a, const std::int16_t* b, std::int16_t* dst, int n);
void Mpy2d_8Spix(const std::int8_t* a, const std::int8_t* b, std::int8_t* dst, int aStride,
                 int bStride, int dstStride, int n, int count);
void Mpy2d_16Spix(const std::int16_t* a, const std::int16_t* b, std::int16_t* dst, int aStride,
                  int bStride, int dstStride, int n, int count);

}  // extern "C"
