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

// Whether floats are limited by a minimum and a maximum (below), which SSE2 arithmetic does faster
// than branches, and i386 slower, on the x87 and in clang's SSE build alike.
constexpr bool kLimitsBySelection = [] {
#ifdef __SSE2_MATH__
  return true;
#else
  return false;
#endif
}();

// The x87 can return a float with the extra bits of its registers, so it is rounded first. The
// limits are taken by a minimum and a maximum before the conversion, and NaN is set aside after
// them, not by branches ahead of them: a caller's function may well send its results past either
// limit at random.
template <Sample T>
T sampleOf(float returned) {
  const float result = roundedTo<float>(returned);
  if constexpr (std::is_integral_v<T> && sizeof(T) < 4 && kLimitsBySelection) {
    const float low = kLowest<T>, high = kHighest<T>;
    const float limited = std::min(std::max(result, low), high);
    const bool isNan = result != result;
    const T converted = static_cast<T>(truncatedWhole<int32_t>(isNan ? low : limited));
    return isNan ? kNanResult<T> : converted;
  } else {
    return std::is_integral_v<T> && result != result ? kNanResult<T> : saturateTruncated<T>(result);
  }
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
