// The line kernels of compositing and of the scaled products, in plain code.
#include "rows.h"

namespace zem {
namespace {

// Builds the portable tables of line kernels, one for 8-bit and one for 16-bit samples. The
// kernels loop over `count` samples or hand the row to the blending templates, and plainLines
// collects them by compositing type.
template <Sample T>
void ownMpySScale(const T* src, T* dst, int value, int count) {
  for (int i = 0; i < count; ++i) dst[i] = scaledProduct(src[i], static_cast<T>(value));
}

template <Sample T>
void ownMpyScale(const T* a, const T* b, T* dst, int count) {
  for (int i = 0; i < count; ++i) dst[i] = scaledProduct(a[i], b[i]);
}

// Turns the run-time flag into a template argument once per row, so that the choice is not
// repeated for each sample.
template <int kType, Sample T>
void ownAlpha_VectI_i(const T* a, const T* alphaA, const T* b, const T* alphaB, T* dst, int count,
                      int premulAlpha) {
  const AlphaRows<T> alphas{{alphaA}, {alphaB}};
  if (premulAlpha) {
    blendColours<T>(IntegerBlend<kType, T, true>{}, {a}, {b}, alphas, {dst}, count);
  } else {
    blendColours<T>(IntegerBlend<kType, T, false>{}, {a}, {b}, alphas, {dst}, count);
  }
}

template <int kType, Sample T>
void ownAlpha_VectA_i(const T* alphaA, const T* alphaB, T* dst, int count) {
  blendAlphas<T>(IntegerBlend<kType, T, true>{}, {{alphaA}, {alphaB}}, {dst}, count);
}

// The order follows the members of CompositeLines. The last member, which the MMX tables fill
// explicitly, is left at its default.
template <Sample T, int... kTypes>
constexpr CompositeLines<T> plainLines(std::integer_sequence<int, kTypes...>) {
  return {ownMpySScale<T>,
          ownMpyScale<T>,
          {ownAlpha_VectI_i<kTypes, T>...},
          {ownAlpha_VectA_i<kTypes, T>...}};
}

// Counts up from 0, which puts the kernel of a type at the index equal to its number.
constexpr std::make_integer_sequence<int, kCompositeTypes> kEveryType;

}  // namespace

constinit const CompositeLines<uint8_t> kCompositeLines8U = plainLines<uint8_t>(kEveryType);
constinit const CompositeLines<uint16_t> kCompositeLines16U = plainLines<uint16_t>(kEveryType);

}  // namespace zem
