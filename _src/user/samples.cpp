// The block processors that call a function for each sample.
#include <utility>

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

// mapSamplesInOrder for the integer function, entering no loop for each pixel: a run whose samples
// lie side by side is one loop, and elsewhere a pixel's channels are statements. A loop entered for
// every pixel runs, in clang's builds for i386, the one-byte nops that align it (up to 63 a pixel);
// a caller's function whose code lies at the same place within its 4 KiB as that line of nops
// pushes the line out of the processor's cache of decoded instructions at every call, which made
// each sample take 1.7 times as long. The float function keeps the shared loop: with GCC this one
// made its scenes of several channels up to a third slower, for a reason not found.
template <Sample T, class Op>
void mapSamplesByCalls(const Block& block, bool planar, Op op) {
  const int planes = planar ? block.channels : 1;
  const int channels = planar ? 1 : block.channels;
  const ptrdiff_t srcStride = block.a.stride<T>();
  const ptrdiff_t dstStride = block.dst.stride<T>();
  const auto forEachRunOfRows = [&](auto mapRun) {
    for (int plane = 0; plane < planes; ++plane) {
      for (int y = 0; y < block.size.height; ++y) {
        const T* src = block.a.channel(plane).row<T>(y);
        T* dst = block.dst.channel(plane).row<T>(y);
        forEachRun(block.mask.row(y), block.size.width,
                   [&](ptrdiff_t first, ptrdiff_t length) { mapRun(src, dst, first, length); });
      }
    }
  };
  if (srcStride == channels && dstStride == channels) {
    return forEachRunOfRows([&](const T* src, T* dst, ptrdiff_t first, ptrdiff_t length) {
      for (ptrdiff_t i = first * channels; i < (first + length) * channels; ++i)
        dst[i] = op(src[i]);
    });
  }
  const auto mapPixels = [&]<int... c>(std::integer_sequence<int, c...>) {
    forEachRunOfRows([&](const T* src, T* dst, ptrdiff_t first, ptrdiff_t length) {
      for (ptrdiff_t x = first; x < first + length; ++x) {
        ((dst[x * dstStride + c] = op(src[x * srcStride + c])), ...);
      }
    });
  };
  // No pixel has more than four channels to process, and one with none has nothing to map.
  switch (channels) {
    case 1: return mapPixels(std::make_integer_sequence<int, 1>{});
    case 2: return mapPixels(std::make_integer_sequence<int, 2>{});
    case 3: return mapPixels(std::make_integer_sequence<int, 3>{});
    case 4: return mapPixels(std::make_integer_sequence<int, 4>{});
    default: return;
  }
}

}  // namespace

void process(const Block& block, bool planar, ZemUserFunc cbFunc) {
  withIntegerType(block.depth, [&]<Sample T>() {
    mapSamplesByCalls<T>(block, planar, [=](T sample) { return saturate<T>(cbFunc(sample)); });
  });
}

void processFP(const Block& block, bool planar, ZemUserFuncFP cbFunc) {
  withSampleType(block.depth, [&]<Sample T>() {
    mapSamplesInOrder<T>(block, planar,
                         [=](T sample) { return sampleOf<T>(cbFunc(static_cast<float>(sample))); });
  });
}

}  // namespace zem
