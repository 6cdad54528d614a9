// Rotation: an affine warp, except for the quarter turns that only move pixels.
#include <array>
#include <cstring>
#include <numbers>
#include <optional>
#include <utility>

#include "frames.h"
#include "warproutines.h"
#include "x87control.h"

using namespace zem;
using namespace zem::warp;

namespace {

constexpr double kFullTurn = 360;
// The radians are the degrees times this rounded factor, not the degrees divided by 180: the two
// differ in the last bit of most sines and cosines.
constexpr double kPerHalfTurn = 1.0 / 180;

struct Rotation {
  Extended cos, sin;
  bool isQuarterTurn = false;  // by 90, 180 or 270 degrees
};

// The angle in [0, 360) degrees, or in radians where it is no quarter or whole turn.
struct Turn {
  std::optional<Rotation> exact;
  Extended radians = 0;
};

Turn turnBy(double angle) {
  double degrees = std::fmod(angle, kFullTurn);
  if (degrees < 0) degrees = roundedTo<double>(degrees + kFullTurn);
  if (degrees == 90) return {Rotation{0, 1, true}};
  if (degrees == 180) return {Rotation{-1, 0, true}};
  if (degrees == 270) return {Rotation{0, -1, true}};
  if (degrees == kFullTurn) return {Rotation{1, 0}};
  // A whole turn: the sine is the zero itself, with its sign. The maths library's sine and cosine
  // load the x87 control word several times, which cost some programs a third of a small call.
  if (degrees == 0) return {Rotation{1, Extended{degrees}}};
  return {std::nullopt, Extended{degrees} * kPerHalfTurn * std::numbers::pi};
}

Rotation rotationBy(double angle) {
  const Turn turn = turnBy(angle);
  if (turn.exact) return *turn.exact;
  return {std::cos(turn.radians), std::sin(turn.radians)};
}

constexpr Extended inverseFactorial(int n) {
  uint64_t factorial = 1;
  for (int k = 2; k <= n; ++k) factorial *= k;
  return 1 / Extended(factorial);
}

// The series of the sine and cosine past their first terms, in the square of the angle: their
// terms beyond these are below 2^-72 wherever the angle is at most 0.7855.
template <int kFirst, size_t... k>
constexpr std::array<Extended, sizeof...(k)> seriesOf(std::index_sequence<k...>) {
  return {((k % 2 ? 1 : -1) * inverseFactorial(kFirst + 2 * int(k)))...};
}
constexpr auto kSineSeries = seriesOf<3>(std::make_index_sequence<9>());
constexpr auto kCosineSeries = seriesOf<2>(std::make_index_sequence<10>());

Extended seriesAt(const auto& series, Extended square) {
  Extended sum = series.back();
  for (size_t k = series.size() - 1; k-- > 0;) sum = series[k] + square * sum;
  return sum;
}

// A quarter turn in two parts whose multiples by 0 to 4 are exact; what they leave out is below
// 2^-126.
constexpr Extended kQuarterTurn[]{0xC90FDAA22168C234p-63L, 0xC4C6628B80DC1CD0p-127L};

// Whether every value within `error` units in the last place of `value` rounds to the same double
// as `value` in the x87's rounding mode: no boundary between two roundings lies that close.
bool roundsAlike(Extended value, unsigned error) {
  uint64_t mantissa;
  std::memcpy(&mantissa, &value, sizeof mantissa);
  constexpr unsigned kDropped = 0x7FF, kHalf = 0x400;
  const unsigned below = mantissa & kDropped;
  if ((x87::currentWord() & _FPU_RC_ZERO) == _FPU_RC_NEAREST) {
    return below + error < kHalf || below > kHalf + error;
  }
  return below > error && below + error < kDropped + 1;
}

// The cosine and sine of `radians`, in (0, 2 pi), rounded to doubles as the maths library's long
// double cosine and sine would be; nothing where the angle lies too close to a quarter turn, or
// either value too close to a boundary between two roundings, to tell. Past an eighth of a turn
// the library's functions reduce the angle as if it could be of any size, which took more than
// half of a small rotation. Here the reduction takes two steps, the first exact, and the series are
// summed with all 64 bits: each result is then within 16 units in its last place in any rounding
// mode. The library's results lay within 3 units of these at every angle and in every
// floating-point state where the two were compared, and the margin holds both.
std::optional<std::pair<double, double>> roundedCosineAndSine(Extended radians) {
  constexpr Extended kEighth = 0.7854L;  // a little above pi / 4
  const int quarters = (radians > kEighth) + (radians > 3 * kEighth) + (radians > 5 * kEighth) +
                       (radians > 7 * kEighth);
  // The angle and the multiple of the first part lie within a factor of two of each other, so that
  // their difference is exact.
  const Extended left = (radians - quarters * kQuarterTurn[0]) - quarters * kQuarterTurn[1];
  constexpr Extended kNearestQuarter = 0x1p-20L;
  if (std::abs(left) < kNearestQuarter) return std::nullopt;
  const Extended square = left * left;
  const Extended s = left + left * (square * seriesAt(kSineSeries, square));
  const Extended c = 1 + square * seriesAt(kCosineSeries, square);
  constexpr unsigned kError = 32;
  if (!roundsAlike(s, kError) || !roundsAlike(c, kError)) return std::nullopt;
  const Extended cos[]{c, -s, -c, s, c}, sin[]{s, c, -s, -c, s};
  return std::pair{roundedTo<double>(cos[quarters]), roundedTo<double>(sin[quarters])};
}

// Fills a block of the destination by a quarter turn with this sine, from the source pixel `start`.
void turnBlock(const ZemImage& src, Point start, const ZemImage& dst, Rect block, int sin) {
  constexpr OwnRotate90* kBy90[][2]{{ownRotate90_8_Pixel, ownRotate90_8_Plane},
                                    {ownRotate90_16_Pixel, ownRotate90_16_Plane},
                                    {ownRotate90_32_Pixel, ownRotate90_32_Plane}};
  constexpr OwnRotate180* kBy180[][2]{{ownRotate180_8_Pixel, ownRotate180_8_Plane},
                                      {ownRotate180_16_Pixel, ownRotate180_16_Plane},
                                      {ownRotate180_32_Pixel, ownRotate180_32_Plane}};
  const bool planar = isPlanar(src) || (src.nChannels == 1 && dst.nChannels == 1);
  const auto spacing = [&](const ZemImage& image) {
    return planar ? image.widthStep * image.height : image.nChannels;
  };
  const void* in = ownGetImageDataPtr(&src, start.x, start.y, firstChannel(src));
  void* out = ownGetImageDataPtr(&dst, block.x, block.y, firstChannel(dst));
  const int size = sizeSlot(src.depth), channels = processedChannels(src);
  if (sin == 0) {
    kBy180[size][planar](in, out, block.height, block.width, src.widthStep, dst.widthStep,
                         spacing(src), spacing(dst), channels);
  } else {
    kBy90[size][planar](in, out, block.height, block.width, sin * src.widthStep, dst.widthStep,
                        spacing(src), spacing(dst), channels, -sin);
  }
}

void turnBitBlock(const ZemImage& src, Point start, const ZemImage& dst, Rect block, int sin) {
  for (int c = 0; c < movedChannels(src, dst); ++c) {
    const void* in = ownGetImageDataPtr(&src, start.x, start.y, firstChannel(src) + c);
    void* out = ownGetImageDataPtr(&dst, block.x, block.y, firstChannel(dst) + c);
    if (sin == 0) {
      ownRotate180_1(in, out, block.height, block.width, src.widthStep, dst.widthStep, start.x,
                     block.x);
    } else {
      ownRotate90_1(in, out, block.height, block.width, sin * src.widthStep, dst.widthStep, start.x,
                    block.x, -sin);
    }
  }
}

// `map` has whole coefficients. Its sums are formed in integers: at the x87's 24-bit precision a
// sum of doubles is exact only below 2^24, and an inexact one would read beside the source.
void turnExactly(const Reporter& report, const ZemImage* src, const ZemImage* dst,
                 const AffineMap& map) {
  if (!checkPair(report, src, dst)) return;
  const bool empty = commonSize({src, dst}).empty();
  if (!empty && !checkChannels(report, *src, *dst)) return;
  if (!checkAccess(report, {src, dst}, kUsesAllButMask) || empty) return;

  // A shift beyond 2^40 takes any image out of any other.
  constexpr double kFarthestShift = 0x1p40;
  const int cos = static_cast<int>(map.c[0][0]), sin = static_cast<int>(map.c[0][1]);
  const int64_t xShift = truncatedWithin(map.c[0][2], kFarthestShift),
                yShift = truncatedWithin(map.c[1][2], kFarthestShift);
  const Box from = boxOf(regionOf(*src));
  const auto turnedX = [&](int64_t x, int64_t y) { return cos * x + sin * y + xShift; };
  const auto turnedY = [&](int64_t x, int64_t y) { return cos * y - sin * x + yShift; };
  const Point corner{saturate<int>(std::min(turnedX(from.x0, from.y0), turnedX(from.x1, from.y1))),
                     saturate<int>(std::min(turnedY(from.x0, from.y0), turnedY(from.x1, from.y1)))};
  const Size size = regionOf(*src).size();
  const Size turned = sin == 0 ? size : Size{size.height, size.width};
  const Rect block = intersection(rectAt(corner, turned), regionOf(*dst));
  if (block.empty()) return;

  const int64_t x = block.x - xShift, y = block.y - yShift;
  const Point start{static_cast<int>(cos * x - sin * y), static_cast<int>(sin * x + cos * y)};
  (src->depth == ZEM_DEPTH_1U ? turnBitBlock : turnBlock)(*src, start, *dst, block, sin);
}

bool isTiled(const ZemImage* image) { return image && image->tileInfo; }
bool isWhole(double value) { return std::floor(value) == value; }

}  // namespace

void zemRotate(const ZemImage* srcImage, ZemImage* dstImage, double angle, double xShift,
               double yShift, int interpolate) {
  const FullPrecision precision;
  const Reporter report{"zemRotate", kModule};
  if (!std::isfinite(angle) || !std::isfinite(xShift) || !std::isfinite(yShift)) {
    return report(ZEM_ERR_BAD_ARG, "Angle or shift is not finite");
  }
  const Turn turn = turnBy(angle);
  const auto rounded = turn.exact ? std::nullopt : roundedCosineAndSine(turn.radians);
  const Rotation rotation = turn.exact
                                ? *turn.exact
                                : Rotation{rounded ? rounded->first : std::cos(turn.radians),
                                           rounded ? rounded->second : std::sin(turn.radians)};
  const double cos = roundedTo<double>(rotation.cos), sin = roundedTo<double>(rotation.sin);
  const AffineMap map{{{cos, sin, xShift}, {-sin, cos, yShift}}};
  if (rotation.isQuarterTurn && !isTiled(srcImage) && !isTiled(dstImage) && isWhole(xShift) &&
      isWhole(yShift)) {
    return turnExactly(report, srcImage, dstImage, map);
  }
  zemWarpAffine(srcImage, dstImage, map.c, interpolate);
  checkNested(report);
}

void zemGetRotateShift(double xCenter, double yCenter, double angle, double* xShift,
                       double* yShift) {
  const FullPrecision precision;
  const Rotation r = rotationBy(angle);
  if (xShift)
    *xShift = static_cast<double>(*xShift + (xCenter - xCenter * r.cos - yCenter * r.sin));
  if (yShift)
    *yShift = static_cast<double>(*yShift + (yCenter - yCenter * r.cos + xCenter * r.sin));
}
