// The choice of float-scaling kernels in the MMX and SSE builds.
#include "../scaling.h"
#include "scalelines.h"

namespace zem {
namespace {

// By depthSlot.
#ifdef _ZEM_XR2
constexpr OwnScaleFromFloat* kFromFloat[6] = {nullptr, ownScaleFP32f8u, ownScaleFP32f8s,
                                              ownScaleFP32f16u, ownScaleFP32f16s};
// A null slot means no kernel for that depth and direction, and scaleBlock then falls back to
// scaleSamples. Slots past the last initialiser are null too.
constexpr OwnScaleToFloat* kToFloat[6] = {nullptr, ownScaleFP8u32f, ownScaleFP8s32f,
                                          ownScaleFP16u32f, ownScaleFP16s32f};
#else
// Here a single conversion has a kernel in the tables, float to 8U; toFloat jobs find null in each
// slot of kToFloat and go to scaleSamples.
constexpr OwnScaleFromFloat* kFromFloat[6] = {nullptr, ownScaleFP32f8u};
constexpr OwnScaleToFloat* kToFloat[6] = {};
#endif

// Near the ends of a float's range the kernels would overflow, or lose bits.
bool suitsFloats(const Scaling& scaling) {
  // A NaN scale or offset fails these comparisons too, so it also leaves the block to
  // scaleSamples.
  constexpr double kLimit = 1e30;
  return scaling.scale > 1 / kLimit && scaling.scale < kLimit && std::abs(scaling.offset) < kLimit;
}

}  // namespace

void scaleBlock(const Scaling& scaling, const ScaleBlock& block) {
  const int integerBytes = bytesPerSample(scaling.integerDepth);
  const int srcBytes = scaling.toFloat ? integerBytes : int{sizeof(float)};
  const int dstBytes = scaling.toFloat ? int{sizeof(float)} : integerBytes;
  // Steps are in bytes and differ between the sides: 8U to float has 1 for the source and 4 for
  // the destination.
  const auto packed = [&](int channels) {
    return block.src.isPacked(channels, srcBytes) && block.dst.isPacked(channels, dstBytes);
  };
  const bool planes = packed(1);
  // Three interleaved channels whose pixels may be further apart than three samples, such as three
  // processed channels of a four-channel image: pixel steps of 16 and 4 bytes fail packed(3), but
  // this kernel is given the steps themselves.
  const bool triples = !planes && block.channels == 3 && !scaling.toFloat &&
                       scaling.integerDepth == ZEM_DEPTH_8U && block.src.channelStep == srcBytes &&
                       block.dst.channelStep == dstBytes;
  OwnScaleFromFloat* const fromFloat =
      triples ? ownScaleFP32f8u3 : kFromFloat[depthSlot(scaling.integerDepth)];
  OwnScaleToFloat* const toFloat = kToFloat[depthSlot(scaling.integerDepth)];
  const bool served = scaling.toFloat ? toFloat != nullptr : fromFloat != nullptr;
  if (!served || !suitsFloats(scaling) || !(planes || triples || packed(block.channels)))
    return scaleSamples(scaling, block);

  // Packed pixels are handled as one line of samples: 100 pixels of 3 channels make a run of 300.
  // Planes take a run of 100 for each channel instead.
  const int run[] = {block.size.width * (planes ? 1 : block.channels), srcBytes, dstBytes};
  const int pixels[] = {block.size.width, int(block.src.pixelStep), int(block.dst.pixelStep)};
  // For interleaved pixels one pass from channel 0 covers all the channels, so a second pass would
  // convert samples outside the block.
  for (int c = 0; c < (planes ? block.channels : 1); ++c) {
    for (int y = 0; y < block.size.height; ++y) {
      const void* src = block.src.channel(c).row<void>(y);
      void* dst = block.dst.channel(c).row<void>(y);
      if (scaling.toFloat) {
        toFloat(src, dst, scaling.offset, scaling.scale, run);
      } else {
        fromFloat(src, dst, scaling.minVal, scaling.maxVal, scaling.offset, scaling.scale,
                  triples ? pixels : run);
      }
    }
  }
}

}  // namespace zem
