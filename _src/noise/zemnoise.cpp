// Adding uniform or Gaussian noise to an image.
#include <array>

#include "generator.h"
#include "ordered.h"
#include "tiles.h"
#include "x87control.h"
#include "zem/noise.h"

namespace zem {
namespace {

constexpr char kModule[] = "zemnoise";

// A deviation beyond this saturates every sample alike, and the integer sum cannot overflow.
constexpr double kFarthestDeviation = 0x1p62;

// sample + base + deviation. An integer sum is exact before it saturates: `base` is a whole number
// of 32 bits, and the deviation is truncated. A rare Gaussian draw times a large deviation can lie
// beyond 64 bits.
template <Sample T>
T withNoise(T sample, double base, double deviation) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(roundedTo<double>(base + sample) + deviation);
  } else {
    return saturate<T>(sample + truncatedWhole<int64_t>(base) +
                       truncatedWithin(deviation, kFarthestDeviation));
  }
}

struct Uniform {
  double base;   // the lower bound
  double scale;  // the width of the interval for each step of a 32-bit draw

  static Uniform between(double low, double high) { return {low, (high - low) * 0x1p-32}; }
  double deviation(NoiseState& state) const { return roundedTo<double>(state.draw() * scale); }
};

struct Gaussian {
  double base;  // the mean
  double stDev;

  double deviation(NoiseState& state) const { return state.drawGaussian(stDev); }
};

// Bounds so far out that every sample saturates also fill the image at once.
Uniform prepareUniform(ZemImage* image, const ZemNoiseParam& param) {
  if (image->depth == ZEM_DEPTH_32F) {
    const float first = param.floatParam1, second = param.floatParam2;
    return first < second ? Uniform::between(first, second) : Uniform::between(second, first);
  }
  const int low = std::min(param.intParam1, param.intParam2);
  const int high = std::max(param.intParam1, param.intParam2);
  if (image->depth == ZEM_DEPTH_32S) return Uniform::between(low, high);

  const int span = (1 << bitsPerSample(image->depth)) - 1;
  if (low >= span) zemSet(image, kHighest<int>);
  if (high <= -span) zemSet(image, kLowest<int>);
  return Uniform::between(std::max(low, -span), std::min(high, span));
}

Gaussian prepareGaussian(const ZemImage& image, const ZemNoiseParam& param) {
  if (image.depth == ZEM_DEPTH_32F) return {param.floatParam1, param.floatParam2};
  return {static_cast<double>(param.intParam1), static_cast<double>(param.intParam2)};
}

// The kernel of one depth and kind. It works on a copy of the state, which can stay in registers.
template <Sample T, class Noise>
NoiseState addNoise(const Block& block, bool planar, Noise noise, NoiseState state) {
  mapSamplesInOrder<T>(block, planar, [&](T sample) {
    return withNoise(sample, noise.base, noise.deviation(state));
  });
  return state;
}

// False if a tile had no data.
template <class Noise>
bool addNoiseToImage(const ZemImage& image, Noise noise, uint32_t seed) {
  const Size size = commonMaskedSize({&image});
  if (size.empty()) return true;
  const MaskView mask = viewOfMask(image.maskROI);
  NoiseState state{seed};
  Operand pixels{image, ZEM_TILE_WRITE};
  return !walkInStep(size, std::array{&pixels}, [&](Rect piece) {
    const View view = pixels.view(piece.origin());
    const Block block{image.depth, piece.size(), processedChannels(image), view,
                      view,        view,         mask.at(piece.origin())};
    state = withSampleType(
        image.depth, [&]<Sample T>() { return addNoise<T>(block, isPlanar(image), noise, state); });
  });
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemNoiseUniformInit(ZemNoiseParam* noiseParam, unsigned seed, int low, int high) {
  const FullPrecision precision;
  if (!noiseParam) return;
  noiseParam->seed = seed;
  noiseParam->intParam1 = low;
  noiseParam->intParam2 = high;
}

void zemNoiseUniformInitFP(ZemNoiseParam* noiseParam, unsigned seed, float low, float high) {
  const FullPrecision precision;
  if (!noiseParam) return;
  noiseParam->seed = seed;
  std::memcpy(&noiseParam->floatParam1, &low, sizeof low);
  std::memcpy(&noiseParam->floatParam2, &high, sizeof high);
}

void zemNoiseGaussianInit(ZemNoiseParam* noiseParam, unsigned seed, int mean, int stDev) {
  const FullPrecision precision;
  zemNoiseUniformInit(noiseParam, seed, mean, stDev);
}

void zemNoiseGaussianInitFP(ZemNoiseParam* noiseParam, unsigned seed, float mean, float stDev) {
  const FullPrecision precision;
  zemNoiseUniformInitFP(noiseParam, seed, mean, stDev);
}

int zemNoiseImage(ZemImage* image, const ZemNoiseParam* noiseParam, int noise) {
  const FullPrecision precision;
  const Reporter report{"zemNoiseImage", kModule};
  if (!checkHeaders(report, {image})) return zemGetErrStatus();
  if (image->depth == ZEM_DEPTH_1U) return report.status(ZEM_ERR_BAD_ARG, "(image->depth == 1)");
  if (noise != ZEM_NOISE_UNIFORM && noise != ZEM_NOISE_GAUSSIAN) {
    return report.status(ZEM_ERR_BAD_ARG,
                         "((noise != ZEM_NOISE_UNIFORM) && (noise != ZEM_NOISE_GAUSSIAN))");
  }
  if (!noiseParam) return report.status(ZEM_ERR_NULL_PTR, "(noiseParam == 0)");
  if (!checkAccess(report, {image})) return zemGetErrStatus();

  const uint32_t seed = noiseParam->seed;
  const bool done = noise == ZEM_NOISE_UNIFORM
                        ? addNoiseToImage(*image, prepareUniform(image, *noiseParam), seed)
                        : addNoiseToImage(*image, prepareGaussian(*image, *noiseParam), seed);
  if (done) return ZEM_OK;
  report(kTileFault<"image">);
  return ZEM_ERR_INTERNAL;
}
