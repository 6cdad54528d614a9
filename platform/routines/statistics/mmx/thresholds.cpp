// Thresholding unsigned samples in vectors.
#include "statisticslines.h"
#include "vectorcompare.h"

namespace zem::simd {
namespace {

// The saturated difference stops at zero, so it is zero exactly where the sample is at least the
// threshold. With a threshold of 100, samples of 130 and 100 both leave 0 and pass, while 99
// leaves 1 and fails. This holds for unsigned lanes only.
template <Lane T>
Vec<T> reaches(Vec<T> samples, Vec<T> threshold) {
  return equal(subtractSaturated(threshold, samples), Vec<T>::zero());
}

template <Lane T>
struct Threshold {
  static constexpr bool kInPairs = true;
  T threshold;

  // Has to give the same answer as the vector overload below, equality included.
  T operator()(T sample) const { return sample >= threshold ? kHighest<T> : 0; }
  Vec<T> operator()(Vec<T> samples) const { return reaches(samples, Vec<T>::splat(threshold)); }
};

template <Lane T>
View viewOf(const void* data, int step, int channels, int planeRows, bool planeLike) {
  // planeRows is widened before the product, which may pass the range of int: 50000 rows of 50000
  // bytes are 2.5 billion. Only planes use planeRows, and only pixels use channels.
  return planeLike ? viewOfPlanes<T>(data, ptrdiff_t{planeRows} * step, step)
                   : viewOfPixels<T>(data, channels, step);
}

template <Lane T>
void thresholdToSamples(View src, View dst, int channels, Size size, int threshold) {
  // The operation has one input, so src fills both source places. The cast keeps just the low
  // bits, so threshold must fit T: as a byte, 300 would act as 44.
  VectorMap<T, Threshold<T>>{{static_cast<T>(threshold)}}({0, size, channels, src, src, dst, {}});
}

template <Lane T>
void thresholdToBits(View src, View dst, Size size, int threshold) {
  const ptrdiff_t stride = src.stride<T>();
  for (int y = 0; y < size.height; ++y) {
    const T* row = src.row<T>(y);
    // With a stride of 1 the samples lie side by side and can be compared as whole vectors. Any
    // other stride means picking them one at a time.
    if (stride == 1) {
      comparePlanes<T>([](Vec<T> a, Vec<T> b) { return reaches(a, b); }, {row},
                       {nullptr, 0, static_cast<T>(threshold)}, 1, size.width, dst.bits(y));
    } else {
      // This comparison is made in int and the vector one in T. They agree as long as the
      // threshold lies within the range of T.
      packBits(dst.bits(y), size.width, [=](int x) { return row[x * stride] >= threshold; });
    }
  }
}

}  // namespace
}  // namespace zem::simd

using namespace zem;
using namespace zem::simd;

void ownThreshold8U(const void* src, void* dst, int srcStep, int dstStep, int srcChannels,
                    int dstChannels, int nProcessed, int width, int height, int srcPlaneRows,
                    int dstPlaneRows, int threshold, int planeLike) {
  thresholdToSamples<uint8_t>(viewOf<uint8_t>(src, srcStep, srcChannels, srcPlaneRows, planeLike),
                              viewOf<uint8_t>(dst, dstStep, dstChannels, dstPlaneRows, planeLike),
                              nProcessed, {width, height}, threshold);
}

void ownThreshold8U1U(const void* src, void* dstRow, int dstFirstColumn, int srcStep, int dstStep,
                      int srcPixelBytes, int width, int height, int threshold, int planeLike) {
  thresholdToBits<uint8_t>(
      viewOfBytes(src, planeLike ? int{sizeof(uint8_t)} : srcPixelBytes, 0, srcStep),
      viewOfBits(dstRow, dstFirstColumn, dstStep), {width, height}, threshold);
}

void ownThreshold16U(const void* src, void* dst, int srcStep, int dstStep, int srcChannels,
                     int dstChannels, int nProcessed, int width, int height, int srcPlaneRows,
                     int dstPlaneRows, int threshold, int planeLike) {
  thresholdToSamples<uint16_t>(viewOf<uint16_t>(src, srcStep, srcChannels, srcPlaneRows, planeLike),
                               viewOf<uint16_t>(dst, dstStep, dstChannels, dstPlaneRows, planeLike),
                               nProcessed, {width, height}, threshold);
}

// srcPixelBytes counts bytes, not samples, so a pixel of three channels has 6 here.
void ownThreshold16U1U(const void* src, void* dstRow, int dstFirstColumn, int srcStep, int dstStep,
                       int srcPixelBytes, int width, int height, int threshold, int planeLike) {
  thresholdToBits<uint16_t>(
      viewOfBytes(src, planeLike ? int{sizeof(uint16_t)} : srcPixelBytes, 0, srcStep),
      viewOfBits(dstRow, dstFirstColumn, dstStep), {width, height}, threshold);
}
