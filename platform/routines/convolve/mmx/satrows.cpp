// Filling rows of integer sums, and saturating them to samples.
#include "convlines.h"
#include "vector.h"

namespace zem::simd {
namespace {

// A whole vector of To from as many values of From.
template <Lane To, Lane From>
Vec<To> loadSaturated(const From* from) {
  if constexpr (std::is_same_v<To, From>) {
    return Vec<To>::load(from);
  } else {
    // Each half of the lanes is loaded one width up and the two halves are narrowed together, so
    // the recursion splits the vector until the width of From is reached. Bytes from int32_t take
    // two levels and four loads.
    return narrowSaturated<To>(loadSaturated<Doubled<To>>(from),
                               loadSaturated<Doubled<To>>(from + Vec<To>::kLanes / 2));
  }
}

// kMost can cap the samples below the highest value of To. With uint8_t and a kMost of 1, a sum of
// 300 becomes 255 and then 1, while -5 becomes 0.
template <Lane From, Lane To, To kMost = kHighest<To>>
void saturateRow(const void* acc, void* dstRow, int len) {
  const auto* sums = static_cast<const From*>(acc);
  auto* dst = static_cast<To*>(dstRow);
  const ptrdiff_t whole = runMmx([=] {
    ptrdiff_t i = 0;
    for (; i <= len - Vec<To>::kLanes; i += Vec<To>::kLanes) {
      const Vec<To> samples = loadSaturated<To>(sums + i);
      (kMost < kHighest<To> ? min(samples, Vec<To>::splat(kMost)) : samples).store(dst + i);
    }
    return i;
  });
  // The fewer than kLanes samples left over, or the whole of a row shorter than a vector, get the
  // same two limits one at a time.
  for (ptrdiff_t i = whole; i < len; ++i) dst[i] = std::min(saturate<To>(sums[i]), kMost);
}

}  // namespace
}  // namespace zem::simd

using namespace zem::simd;

// n counts shorts, not bytes, and a count of zero or less writes nothing.
void ownwSet(short value, short* dst, int n) { std::fill_n(dst, n, value); }

void ownwSatRow1UXR(const void* acc, void* dst, int len) {
  saturateRow<int16_t, uint8_t, 1>(acc, dst, len);
}

void ownwSatRow8UXR(const void* acc, void* dst, int len) {
  saturateRow<int16_t, uint8_t>(acc, dst, len);
}

void ownwSatRow8SXR(const void* acc, void* dst, int len) {
  saturateRow<int16_t, int8_t>(acc, dst, len);
}

void owniSatRow1UXR(const void* acc, void* dst, int len) {
  saturateRow<int32_t, uint8_t, 1>(acc, dst, len);
}

void owniSatRow8UXR(const void* acc, void* dst, int len) {
  saturateRow<int32_t, uint8_t>(acc, dst, len);
}

void owniSatRow8SXR(const void* acc, void* dst, int len) {
  saturateRow<int32_t, int8_t>(acc, dst, len);
}

void owniSatRow16UXR(const void* acc, void* dst, int len) {
  saturateRow<int32_t, uint16_t>(acc, dst, len);
}

void owniSatRow16SXR(const void* acc, void* dst, int len) {
  saturateRow<int32_t, int16_t>(acc, dst, len);
}
