// The line kernels of the spectrum product.
#include "spectrumproduct.h"
#include "vector.h"

using namespace zem;
using namespace zem::simd;

namespace {

using Words = Vec<int16_t>;

// Each 32-bit lane holds a real part and, above it, an imaginary one.
Words product(Words a, Words b) {
  const Vec<uint32_t> pairs = b.as<uint32_t>();
  const Words bRe = (pairs & Vec<uint32_t>::splat(0xFFFF)).as<int16_t>();
  const Vec<int32_t> re = multiplyAddPairs(a, bRe) - multiplyAddPairs(a, b ^ bRe);
  Vec<int32_t> im = multiplyAddPairs(a, (pairs << 16 | pairs >> 16).as<int16_t>());
  // Only 2^31 wraps, and no true sum is the value that it wraps to.
  im = im + equal(im, Vec<int32_t>::splat(kLowest<int32_t>));
  return narrowSaturated<int16_t>(interleaveLow(re, im), interleaveHigh(re, im));
}

template <Sample T>
void multiplyLine(const T* a, const T* b, T* dst, int n) {
  runMmx([=] {
    forEachBlock<Words::kLanes>(n, [=](ptrdiff_t i, auto lanes) {
      if constexpr (sizeof(T) == 1) {
        storeSaturated(dst + i, product(loadWidened(a + i, lanes), loadWidened(b + i, lanes)),
                       lanes);
      } else {
        product(Words::load(a + i, lanes), Words::load(b + i, lanes)).store(dst + i, lanes);
      }
    });
  });
}

// The parts of a value lie a pixel apart, so vectors gain nothing.
template <Sample T>
void multiplyPixels(const ComplexPlaces<T>& p, int n, int count) {
  for (int c = 0; c < count; ++c)
    multiplyPairs<T>({p.a + c, p.b + c, p.dst + c, p.aStep, p.bStep, p.dstStep}, n / 2);
}

}  // namespace

void Mpy2d_8Spl(const int8_t* a, const int8_t* b, int8_t* dst, int n) {
  multiplyLine(a, b, dst, n);
}

void Mpy2d_16Spl(const int16_t* a, const int16_t* b, int16_t* dst, int n) {
  multiplyLine(a, b, dst, n);
}

void Mpy2d_8Spix(const int8_t* a, const int8_t* b, int8_t* dst, int aStride, int bStride,
                 int dstStride, int n, int count) {
  multiplyPixels<int8_t>({a, b, dst, aStride, bStride, dstStride}, n, count);
}

void Mpy2d_16Spix(const int16_t* a, const int16_t* b, int16_t* dst, int aStride, int bStride,
                  int dstStride, int n, int count) {
  multiplyPixels<int16_t>({a, b, dst, aStride, bStride, dstStride}, n, count);
}
