// The integer path of compositing, and the scaled products, in vectors.
#include "compositelines.h"
#include "compositerules.h"
#include "vector.h"

namespace zem::simd {
namespace {

// Colours or alphas, as the rules combine them. Their sums saturate.
template <Lane T>
struct Shares {
  Vec<T> lanes;

  Shares operator+() const { return *this; }
  Shares operator+(Shares other) const { return {addSaturated(lanes, other.lanes)}; }
};

// Both are scaledProduct: (p + (p >> bits) + 1) >> bits for the product p. For bytes that equals
// (p + 1) * 257 >> 16, which takes one instruction where an unsigned high product is one.
Vec<uint8_t> scaledProducts(Vec<uint8_t> x, Vec<uint8_t> y) {
  const auto scaled = [](Vec<int16_t> products) {
    const auto p = products.as<uint16_t>(), one = Vec<uint16_t>::splat(1);
    if constexpr (raw::kUnsignedMultiplyHigh) {
      return multiplyHigh(p + one, Vec<uint16_t>::splat(257)).as<int16_t>();
    } else {
      return ((p + (p >> 8) + one) >> 8).as<int16_t>();
    }
  };
  return narrowSaturated<uint8_t>(scaled(widenLow(x) * widenLow(y)),
                                  scaled(widenHigh(x) * widenHigh(y)));
}

Vec<uint16_t> scaledProducts(Vec<uint16_t> x, Vec<uint16_t> y) {
  const Vec<uint16_t> high = multiplyHigh(x, y);
  const Vec<uint16_t> carries = equal(addSaturated(x * y, high), Vec<uint16_t>::splat(0xFFFF));
  return high - carries;
}

template <Lane T>
struct VectorPath {
  static Shares<T> times(Shares<T> x, Shares<T> y) { return {scaledProducts(x.lanes, y.lanes)}; }
  static Shares<T> rest(Shares<T> alpha) { return {~alpha.lanes}; }
};

template <int kType, Lane T>
Vec<T> blend(Vec<T> a, Vec<T> b, Vec<T> alphaA, Vec<T> alphaB, bool premultiplied) {
  if (!premultiplied) {
    a = scaledProducts(a, alphaA);
    b = scaledProducts(b, alphaB);
  }
  return ruleColour<kType, VectorPath<T>, Shares<T>>({a}, {b}, {alphaA}, {alphaB}).lanes;
}

// Stores result(i, lanes) for each vector of a row.
template <Lane T, class Result>
[[gnu::noinline, gnu::flatten]] void fillRow(T* dst, ptrdiff_t count, Result result) {
  runMmx<true>([=] {
    forEachBlock<Vec<T>::kLanes>(
        count, [=](ptrdiff_t i, auto lanes) { result(i, lanes).store(dst + i, lanes); });
  });
}

template <Lane T>
void scaleByConstant(const T* src, T* dst, int value, int count) {
  fillRow(dst, count, [=](ptrdiff_t i, auto lanes) {
    return scaledProducts(Vec<T>::load(src + i, lanes), Vec<T>::splat(static_cast<T>(value)));
  });
}

template <Lane T>
void scale(const T* a, const T* b, T* dst, int count) {
  fillRow(dst, count, [=](ptrdiff_t i, auto lanes) {
    return scaledProducts(Vec<T>::load(a + i, lanes), Vec<T>::load(b + i, lanes));
  });
}

template <int kType, Lane T>
void blendColours(const T* a, const T* alphaA, const T* b, const T* alphaB, T* dst, int count,
                  int premulAlpha) {
  fillRow(dst, count, [=](ptrdiff_t i, auto lanes) {
    const auto load = [=](const T* row) { return Vec<T>::load(row + i, lanes); };
    return blend<kType>(load(a), load(b), load(alphaA), alphaB ? load(alphaB) : ~load(alphaA),
                        premulAlpha);
  });
}

template <int kType, Lane T>
void blendAlphas(const T* alphaA, const T* alphaB, T* dst, int count) {
  fillRow(dst, count, [=](ptrdiff_t i, auto lanes) {
    const auto load = [=](const T* row) { return Vec<T>::load(row + i, lanes); };
    const Shares<T> a{load(alphaA)}, b{alphaB ? load(alphaB) : ~a.lanes};
    return ruleAlpha<kType, VectorPath<T>>(a, b).lanes;
  });
}

using Bytes = Vec<uint8_t>;

// The alpha of each pixel in all four of its bytes.
Bytes spreadAlphas(Bytes pixels) {
  const Vec<uint32_t> alphas = pixels.as<uint32_t>() >> 24;
  const Vec<uint32_t> pairs = alphas | alphas << 8;
  return (pairs | pairs << 16).as<uint8_t>();
}

// The alpha lanes go through the colours' rule, as the colour of a white pixel.
template <int kType, bool kPremultiplied, bool kWithAlpha>
void blendPixels(const uint8_t* a, const uint8_t* b, uint8_t* dst, int width) {
  fillRow(dst, ptrdiff_t{4} * width, [=](ptrdiff_t i, auto lanes) {
    const Bytes alphaLanes = Vec<int32_t>::splat(~0xFFFFFF).as<uint8_t>();
    const Bytes x = Bytes::load(a + i, lanes), y = Bytes::load(b + i, lanes);
    const Bytes white = kPremultiplied ? Bytes::zero() : alphaLanes;
    const Bytes result =
        blend<kType>(x | white, y | white, spreadAlphas(x), spreadAlphas(y), kPremultiplied);
    if (!kWithAlpha) return select(alphaLanes, Bytes::load(dst + i, lanes), result);
    return kType == ZEM_COMPOSITE_ATOP ? select(alphaLanes, y, result) : result;
  });
}

// The kernels of one rule, by whether the colours are premultiplied and whether alpha is written.
using PixelKernel = void(const uint8_t* a, const uint8_t* b, uint8_t* dst, int width);

template <int kType>
constexpr std::array<PixelKernel*, 4> kPixelKernels{
    blendPixels<kType, false, false>, blendPixels<kType, false, true>,
    blendPixels<kType, true, false>, blendPixels<kType, true, true>};

}  // namespace
}  // namespace zem::simd

using namespace zem::simd;

void ownAlpha_Pixels_XR_8U(int type, const uint8_t* a, const uint8_t* b, uint8_t* dst, int width,
                           int premulAlpha, int withAlpha) {
  static constexpr std::array kByType{
      kPixelKernels<ZEM_COMPOSITE_OVER>, kPixelKernels<ZEM_COMPOSITE_IN>,
      kPixelKernels<ZEM_COMPOSITE_OUT>,  kPixelKernels<ZEM_COMPOSITE_ATOP>,
      kPixelKernels<ZEM_COMPOSITE_XOR>,  kPixelKernels<ZEM_COMPOSITE_PLUS>};
  kByType[type][2 * (premulAlpha != 0) + (withAlpha != 0)](a, b, dst, width);
}

void ownMpySScale_XR_8U(const uint8_t* src, uint8_t* dst, int value, int count) {
  scaleByConstant(src, dst, value, count);
}

void ownMpyScale_XR_8U(const uint8_t* a, const uint8_t* b, uint8_t* dst, int count) {
  scale(a, b, dst, count);
}

void ownAlpha_I_OVER_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                           const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_OVER>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_OVER_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_OVER>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_IN_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                         const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_IN>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_IN_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_IN>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_OUT_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                          const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_OUT>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_OUT_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_OUT>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_ATOP_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                           const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_ATOP>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_ATOP_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_ATOP>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_XOR_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                          const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_XOR>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_XOR_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_XOR>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_PLUS_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                           const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_PLUS>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_PLUS_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_PLUS>(alphaA, alphaB, dst, count);
}

void ownMpySScale_XR_16U(const uint16_t* src, uint16_t* dst, int value, int count) {
  scaleByConstant(src, dst, value, count);
}

void ownMpyScale_XR_16U(const uint16_t* a, const uint16_t* b, uint16_t* dst, int count) {
  scale(a, b, dst, count);
}

void ownAlpha_I_OVER_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                            const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_OVER>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_OVER_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                            int count) {
  blendAlphas<ZEM_COMPOSITE_OVER>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_IN_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                          const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_IN>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_IN_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                          int count) {
  blendAlphas<ZEM_COMPOSITE_IN>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_OUT_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                           const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_OUT>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_OUT_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                           int count) {
  blendAlphas<ZEM_COMPOSITE_OUT>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_ATOP_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                            const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_ATOP>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_ATOP_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                            int count) {
  blendAlphas<ZEM_COMPOSITE_ATOP>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_XOR_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                           const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_XOR>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_XOR_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                           int count) {
  blendAlphas<ZEM_COMPOSITE_XOR>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_PLUS_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                            const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_PLUS>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_PLUS_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                            int count) {
  blendAlphas<ZEM_COMPOSITE_PLUS>(alphaA, alphaB, dst, count);
}
