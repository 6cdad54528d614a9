// What the resampling operations share: how a build converts reals, and picking pixels by tables.
#pragma once

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "masks.h"
#include "tiles.h"
#include "zem/resample.h"

namespace zem::resample {

// The ways in which the builds' plain code differs.
struct Conventions {
  bool roundsToNearest;    // zoom and decimate-blur convert by rounding, not by truncation
  bool decimatesInSingle;  // decimation rounds to a float before it truncates
};
extern const Conventions kConventions;

// Keeps a value that should be whole from losing 1 to a rounding error.
constexpr double kSlack = 1e-7;
constexpr double kAlmostHalf = 0.49999;

template <Sample T>
T truncateWithSlack(double value) {
  return saturateTruncated<T>(std::is_integral_v<T> ? roundedTo<double>(value + kSlack) : value);
}

// saturateRounded<T>(value), for a row of samples that a compiler does not vectorise. An unsigned
// sample of up to 16 bits in SSE2 arithmetic is limited first, which rounding cannot undo as the
// limits are whole, and then its sum with 1.5 * 2^52 holds the rounded value in its low bits: one
// addition where the general form takes two and a conversion. Its value is not negative, so that
// rounding toward zero, too, takes it down. The limits are the processor's maximum and minimum,
// which give the second operand for a NaN: the branches that a compiler makes of them in scalar
// code go the wrong way wherever a cubic overshoots, which in a noisy image is at random.
template <Sample T>
T roundedSample(double value) {
#ifdef __SSE2__
  if constexpr (std::is_unsigned_v<T> && sizeof(T) <= 2 && !kOnX87<double>) {
    constexpr double kShifter = 1.5 / std::numeric_limits<double>::epsilon();
    const __m128d limited =
        _mm_min_sd(_mm_max_sd(_mm_set_sd(value), _mm_setzero_pd()), _mm_set_sd(kHighest<T>));
    return static_cast<T>(
        _mm_cvtsi128_si32(_mm_castpd_si128(_mm_add_sd(limited, _mm_set_sd(kShifter)))));
  }
#endif
  return saturateRounded<T>(value);
}

// The whole part of a position or of an interpolated sample; a float T takes the value as it is.
// By rounding, a size, a position or a weight (an int) rounds to nearest in every rounding mode, so
// that an exact one stays so; a sample rounds in the caller's mode, in a form that the compiler
// can vectorise, and saturates.
template <Sample T>
T wholePart(double value, bool byRounding = kConventions.roundsToNearest) {
  if (byRounding && std::is_same_v<T, int>) return saturateNearest<T>(value - kAlmostHalf);
  if (byRounding && std::is_integral_v<T>) return saturateRounded<T>(value - kAlmostHalf);
  return truncateWithSlack<T>(value);
}

// wholePart<int> of the many positions of one walk, the rounding mode in force found once.
class PositionWholes {
 public:
  explicit PositionWholes(bool byRounding = kConventions.roundsToNearest)
      : byRounding_{byRounding}, inNearestMode_{byRounding && roundsToNearestNow<double>()} {}

  int operator()(double position) const {
    if (inNearestMode_) return saturateNearest<int, true>(position - kAlmostHalf);
    return wholePart<int>(position, byRounding_);
  }

 private:
  bool byRounding_;
  bool inNearestMode_;
};

constexpr bool isResampledDepth(int depth) { return isKnownDepth(depth) && !isSigned(depth); }

// Calls `body` with the type of 8U, 16U or 32F.
template <class Body>
decltype(auto) withResampledType(int depth, Body&& body) {
  if (depth == ZEM_DEPTH_8U) return body.template operator()<uint8_t>();
  if (depth == ZEM_DEPTH_16U) return body.template operator()<uint16_t>();
  return body.template operator()<float>();
}

constexpr int tapsOf(int interpolation) {
  return interpolation == ZEM_INTER_CUBIC ? 4 : interpolation == ZEM_INTER_LINEAR ? 2 : 1;
}

// For the checks that come before all others.
constexpr bool isSamplingCode(int code) { return code >= ZEM_INTER_NN && code <= ZEM_INTER_CUBIC; }
constexpr const char* kBadSamplingCode =
    "interpolate != ZEM_INTER_NN && interpolate != ZEM_INTER_LINEAR && "
    "interpolate != ZEM_INTER_CUBIC";
constexpr const char* kInPlace = "This function isn`t in-plase function";

inline bool isOnlyAlpha(const ZemImage& image) { return hasAlpha(image) && image.nChannels == 1; }

// The region's size before it is clipped to the image.
inline Size storedSize(const ZemImage& image) {
  return image.roi ? rectOf(*image.roi).size() : sizeOf(image);
}

inline Fault faultOfRead(const BorderedRect& rect) {
  if (rect.lackedTile()) return kTileFault<"srcImage">;
  return {ZEM_ERR_NO_MEMORY, "Out of memory"};
}

// The samples that a kernel reads and writes.
struct Transfer {
  int depth;
  int channels;
  View src;
  View dst;
  Size size;  // of the destination
  MaskView mask{};

  // Calls pass(transfer) once if the channels of a pixel lie together, or else for each plane.
  template <class Pass>
  void forEachPass(Pass pass) const {
    const ptrdiff_t sampleBytes = bytesPerSample(depth);
    const bool together = src.channelStep == sampleBytes && dst.channelStep == sampleBytes &&
                          src.pixelStep >= channels * sampleBytes &&
                          dst.pixelStep >= channels * sampleBytes;
    const int each = together ? channels : 1;
    for (int c = 0; c < channels; c += each) {
      pass(Transfer{depth, each, src.channel(c), dst.channel(c), size, mask});
    }
  }
};

// Calls body(n) with a small `count` as a constant, so that loops over it unroll.
template <class Body>
void withSmallCount(int count, Body body) {
  switch (count) {
    case 1: return body(std::integral_constant<int, 1>{});
    case 2: return body(std::integral_constant<int, 2>{});
    case 3: return body(std::integral_constant<int, 3>{});
    case 4: return body(std::integral_constant<int, 4>{});
    default: return body(count);
  }
}

// One row of nearest neighbour, for pixels of `channels` samples of T that lie together. A
// function of its own, so that the loop keeps its pointers and steps in registers: inside the many
// forms of the whole picking, the compiler left them on the stack and read them again for every
// pixel. A constant Channels makes each pixel one move.
template <Sample T, class Channels, class ColumnOf>
[[gnu::noinline]] void pickRow(const uint8_t* from, ptrdiff_t fromStep, uint8_t* to,
                               ptrdiff_t toStep, Channels channels, int first, int end,
                               ColumnOf columnOf) {
  const size_t bytes = channels * sizeof(T);
  for (int x = first; x < end; ++x) {
    std::memcpy(to + x * toStep, from + columnOf(x) * fromStep, bytes);
  }
}

// Nearest neighbour: destination pixel (x, y) is source pixel (columnOf(x), rowOf(y)).
template <class ColumnOf, class RowOf>
void pickPixels(const Transfer& job, ColumnOf columnOf, RowOf rowOf) {
  job.forEachPass([&](const Transfer& pass) {
    for (int y = 0; y < pass.size.height; ++y) {
      const View src = pass.src.at(0, rowOf(y)), dst = pass.dst.at(0, y);
      if (pass.depth == ZEM_DEPTH_1U) {
        const auto isSet = [&](int x) { return src.bits(0)[columnOf(x)]; };
        packBits(dst.bits(0), pass.size.width, isSet, pass.mask.row(y));
        continue;
      }
      withRawType(pass.depth, [&]<Sample T>() {
        withSmallCount(pass.channels, [&](auto channels) {
          forEachRun(pass.mask.row(y), pass.size.width, [&](int x, int length) {
            pickRow<T>(src.data, src.pixelStep, dst.data, dst.pixelStep, channels, x, x + length,
                       columnOf);
          });
        });
      });
    }
  });
}

}  // namespace zem::resample
