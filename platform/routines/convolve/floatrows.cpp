// Converting rows between integer samples and floats.
#include "floatrows.h"

#include <cstring>

namespace zem {
namespace {

constexpr float kLargestIntFloat = 2147483520.0f;

int depthOf(int bits, int flags) {
  return (flags & OWN_CONVERT_UNSIGNED) && bits < 32 ? bits : ZEM_DEPTH_SIGN | bits;
}

template <class From, class To, class Convert>
void convertRow(const From* src, ptrdiff_t srcStride, To* dst, ptrdiff_t dstStride, ptrdiff_t count,
                Convert convert) {
  if (srcStride == 1 && dstStride == 1) {
    for (ptrdiff_t i = 0; i < count; ++i) dst[i] = convert(src[i]);
  } else {
    for (ptrdiff_t i = 0; i < count; ++i) dst[i * dstStride] = convert(src[i * srcStride]);
  }
}

template <Sample T>
float belowIntLimit(float value) {
  return sizeof(T) == 4 && value > kLargestIntFloat ? kLargestIntFloat : value;
}

// convertRow with saturateRounded<T> of limit(value), the rounding mode read once for the row:
// only toward zero does a signed sample's rounding by a shifter need the value's sign.
template <Sample T, class Limit>
void roundRow(const float* src, ptrdiff_t srcStride, T* dst, ptrdiff_t dstStride, ptrdiff_t count,
              Limit limit) {
  using Real = LimitType<T, float>;
  if (!kOnX87<Real> && std::is_signed_v<T> && !roundsTowardZero<Real>()) {
    convertRow(src, srcStride, dst, dstStride, count,
               [=](float value) { return saturateRounded<T, false>(limit(value)); });
  } else {
    convertRow(src, srcStride, dst, dstStride, count,
               [=](float value) { return saturateRounded<T>(limit(value)); });
  }
}

}  // namespace
}  // namespace zem

using namespace zem;

void owniSet(int value, int* dst, int n) {
  // Clearing a work row is what the chains do before each row, and the C library's fill of bytes
  // does it several times faster than a loop of words, which plain code on i386 stores one by one.
  if (value == 0 && n > 0) {
    std::memset(dst, 0, static_cast<size_t>(n) * sizeof(int));
  } else {
    std::fill_n(dst, n, value);
  }
}

void ownbIntToFloat(const void* src, float* dst, int stride, int count, int bits, int flags) {
  withIntegerType(depthOf(bits, flags), [&]<Sample T>() {
    convertRow(static_cast<const T*>(src), stride, dst, 1, count,
               [](T value) { return static_cast<float>(value); });
  });
}

void ownbFloatToInt(const float* src, void* dst, int pixelStride, int count, int bits, int flags) {
  withIntegerType(depthOf(bits, flags), [&]<Sample T>() {
    roundRow(src, 1, static_cast<T*>(dst), pixelStride, count, [](float value) { return value; });
  });
}

void ownCvrtFtoI(const float* src, void* dst, int count, int step, int bits, int flags) {
  const ptrdiff_t outputs = count > 0 ? (count - 1) / step + 1 : 0;
  withIntegerType(depthOf(bits, flags), [&]<Sample T>() {
    if (flags & OWN_CONVERT_TRUNCATE) {
      convertRow(src, step, static_cast<T*>(dst), step, outputs,
                 [](float value) { return saturateTruncated<T>(belowIntLimit<T>(value)); });
    } else {
      roundRow(src, step, static_cast<T*>(dst), step, outputs, belowIntLimit<T>);
    }
  });
}
