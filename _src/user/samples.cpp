// The block processors that call a function for each sample.
#include "ordered.h"
#include "processors.h"

namespace zem {
namespace {

#ifdef _ZEM_GN
template <Sample T>
constexpr T kNanResult = kLowest<T>;
#else
template <Sample T>
constexpr T kNanResult = kHighest<T>;
#endif

// The x87 can return a float with the extra bits of its registers, so it is rounded first.
template <Sample T>
T sampleOf(float returned) {
  const float result = roundedTo<float>(returned);
  return std::is_integral_v<T> && result != result ? kNanResult<T> : saturateTruncated<T>(result);
}

}  // namespace

void process(const Block& block, bool planar, ZemUserFunc cbFunc) {
  withIntegerType(block.depth, [&]<Sample T>() {
    mapSamplesInOrder<T>(block, planar, [=](T sample) { return saturate<T>(cbFunc(sample)); });
  });
}

void processFP(const Block& block, bool planar, ZemUserFuncFP cbFunc) {
  withSampleType(block.depth, [&]<Sample T>() {
    mapSamplesInOrder<T>(block, planar,
                         [=](T sample) { return sampleOf<T>(cbFunc(static_cast<float>(sample))); });
  });
}

}  // namespace zem
