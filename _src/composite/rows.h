// Compositing one row of one channel, and the line kernels for rows of consecutive samples.
#pragma once

#include <array>

#include "compositelines.h"
#include "compositerules.h"
#include "pointwise.h"

namespace zem {

// Samples at a stride. That of a constant is 0.
template <class T>
struct StridedRow {
  T* first;
  ptrdiff_t stride = 1;

  T& operator[](ptrdiff_t x) const { return first[x * stride]; }
};

// The alphas of a row. Without samples of its own, B has what A leaves.
template <Sample T>
class AlphaRows {
 public:
  AlphaRows(StridedRow<const T> a, StridedRow<const T> b)
      : a_{a}, b_{b.first ? b : a}, inverter_{b.first ? T{0} : kHighest<T>} {}

  T a(ptrdiff_t x) const { return a_[x]; }
  T b(ptrdiff_t x) const { return b_[x] ^ inverter_; }

  bool hasStride(ptrdiff_t stride) const { return a_.stride == stride && b_.stride == stride; }

  // Whether each alpha is constant or one to a pixel.
  bool isConsecutive() const { return isConsecutive(a_) && isConsecutive(b_); }

  // For such alphas: calls visit(alphaA, alphaB), each giving the alpha of pixel i of the row.
  template <class Visit>
  void withConsecutive(Visit visit) const {
    const T* const a = a_.first;
    const T* const b = b_.first;
    const T inverter = inverter_;
    const auto samplesA = [a](ptrdiff_t i) { return a[i]; };
    const auto samplesB = [b, inverter](ptrdiff_t i) { return static_cast<T>(b[i] ^ inverter); };
    const auto constantA = [value = a[0]](ptrdiff_t) { return value; };
    const auto constantB = [value = static_cast<T>(b[0] ^ inverter)](ptrdiff_t) { return value; };
    if (isConstant(a_)) {
      isConstant(b_) ? visit(constantA, constantB) : visit(constantA, samplesB);
    } else {
      isConstant(b_) ? visit(samplesA, constantB) : visit(samplesA, samplesB);
    }
  }

  // The same rows, indexed by samples instead of pixels.
  AlphaRows bySample() const {
    AlphaRows rows = *this;
    rows.a_.stride = rows.b_.stride = 1;
    return rows;
  }

 private:
  static bool isConstant(const StridedRow<const T>& row) { return row.stride == 0; }
  static bool isConsecutive(const StridedRow<const T>& row) {
    return row.stride == 0 || row.stride == 1;
  }

  StridedRow<const T> a_;
  StridedRow<const T> b_;
  T inverter_;
};

// Runs of pixels whose samples lie one after another, with alphas that do too or are constant,
// take a loop of their own once they fill a vector, which the compiler may vectorise with no test
// but that of overlap. A constant alpha has a stride of 0, and in a loop of strides the compiler's
// vectors wait behind tests that every stride is 1, which that fails, after working out the
// addresses of their tails. Shorter runs, as a mask's mostly are, and other layouts go sample by
// sample, as plain code does; the results are the same either way.
template <Sample T>
bool takesConsecutiveLoop(StridedRow<const T> a, StridedRow<const T> b, AlphaRows<T> alphas,
                          StridedRow<T> dst, int count) {
  // The compiler's vectors hold 16 bytes.
  constexpr ptrdiff_t kShortestRun = 16 / sizeof(T);
  return count >= kShortestRun && a.stride == 1 && b.stride == 1 && dst.stride == 1 &&
         alphas.isConsecutive();
}

template <Sample T, class Blend>
void blendConsecutive(Blend blend, const T* a, const T* b, AlphaRows<T> alphas, T* dst, int count) {
  alphas.withConsecutive([&](auto alphaA, auto alphaB) {
    for (ptrdiff_t i = 0; i < count; ++i) dst[i] = blend.colour(a[i], b[i], alphaA(i), alphaB(i));
  });
}

template <Sample T, class Blend>
void blendConsecutiveAlphas(Blend blend, AlphaRows<T> alphas, T* dst, int count) {
  alphas.withConsecutive([&](auto alphaA, auto alphaB) {
    for (ptrdiff_t i = 0; i < count; ++i) dst[i] = blend.alpha(alphaA(i), alphaB(i));
  });
}

template <Sample T, class Blend>
void blendColours(Blend blend, StridedRow<const T> a, StridedRow<const T> b, AlphaRows<T> alphas,
                  StridedRow<T> dst, int count) {
  if constexpr (kPlainCodeHasVectors) {
    if (takesConsecutiveLoop(a, b, alphas, dst, count)) {
      return blendConsecutive(blend, a.first, b.first, alphas, dst.first, count);
    }
  }
  // With one stride for all rows, as among RGBA images, the loop has one index to advance.
  const ptrdiff_t stride = dst.stride;
  if (a.stride == stride && b.stride == stride && alphas.hasStride(stride)) {
    const AlphaRows<T> samples = alphas.bySample();
    for (ptrdiff_t i = 0; i < count * stride; i += stride) {
      keepScalar();
      dst.first[i] = blend.colour(a.first[i], b.first[i], samples.a(i), samples.b(i));
    }
    return;
  }
  for (int x = 0; x < count; ++x) {
    keepScalar();
    dst[x] = blend.colour(a[x], b[x], alphas.a(x), alphas.b(x));
  }
}

template <Sample T, class Blend>
void blendAlphas(Blend blend, AlphaRows<T> alphas, StridedRow<T> dst, int count) {
  if constexpr (kPlainCodeHasVectors) {
    if (takesConsecutiveLoop<T>({dst.first}, {dst.first}, alphas, dst, count)) {
      return blendConsecutiveAlphas(blend, alphas, dst.first, count);
    }
  }
  for (int x = 0; x < count; ++x) {
    keepScalar();
    dst[x] = blend.alpha(alphas.a(x), alphas.b(x));
  }
}

// The integer path over `count` consecutive samples. dst may be a source, and alphaB may be null.
template <Sample T>
struct CompositeLines {
  ScaleByConstantLine<T>* scaleByConstant;
  ScaleLine<T>* scale;
  std::array<ColourLine<T>*, kCompositeTypes> colour;
  std::array<AlphaLine<T>*, kCompositeTypes> alpha;
  PixelLine<T>* pixels = nullptr;  // only where it beats the plain walker
};

// This build's kernels.
extern const CompositeLines<uint8_t> kCompositeLines8U;
extern const CompositeLines<uint16_t> kCompositeLines16U;

template <Sample T>
const CompositeLines<T>& compositeLines() {
  if constexpr (sizeof(T) == 1) {
    return kCompositeLines8U;
  } else {
    return kCompositeLines16U;
  }
}

}  // namespace zem
