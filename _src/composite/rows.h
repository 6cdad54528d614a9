// Compositing one row of one channel, and the line kernels for rows of consecutive samples.
#pragma once

#include <array>

#include "compositelines.h"
#include "compositerules.h"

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

  // The same rows, indexed by samples instead of pixels.
  AlphaRows bySample() const {
    AlphaRows rows = *this;
    rows.a_.stride = rows.b_.stride = 1;
    return rows;
  }

 private:
  StridedRow<const T> a_;
  StridedRow<const T> b_;
  T inverter_;
};

template <Sample T, class Blend>
void blendColours(Blend blend, StridedRow<const T> a, StridedRow<const T> b, AlphaRows<T> alphas,
                  StridedRow<T> dst, int count) {
  // With one stride for all rows, as among RGBA images, the loop has one index to advance.
  const ptrdiff_t stride = dst.stride;
  if (a.stride == stride && b.stride == stride && alphas.hasStride(stride)) {
    const AlphaRows<T> samples = alphas.bySample();
    for (ptrdiff_t i = 0; i < count * stride; i += stride) {
      dst.first[i] = blend.colour(a.first[i], b.first[i], samples.a(i), samples.b(i));
    }
    return;
  }
  for (int x = 0; x < count; ++x) dst[x] = blend.colour(a[x], b[x], alphas.a(x), alphas.b(x));
}

template <Sample T, class Blend>
void blendAlphas(Blend blend, AlphaRows<T> alphas, StridedRow<T> dst, int count) {
  for (int x = 0; x < count; ++x) dst[x] = blend.alpha(alphas.a(x), alphas.b(x));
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
