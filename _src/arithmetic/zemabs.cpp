// The absolute value, which matches channels and treats tiles by rules of its own.
#include <array>

#include "kernels.h"
#include "tiles.h"
#include "x87control.h"
#include "zem/arithmetic.h"

using namespace zem;

namespace {

// Writes the absolute value of each source sample to the destination image. Unsigned depths are
// plain copies; signed and float ones pass header, match and access checks, then are walked in
// tile pieces under the combined mask. The first failed check ends the call with a report.
constexpr Reporter kReport{"zemAbs", "zemabs"};

// A one-channel image counts as selecting nothing, even with a channel of interest set.
bool selectsChannel(const ZemImage& image) { return image.nChannels != 1 && coiOf(image) != 0; }

int colourChannels(const ZemImage& image) { return image.nChannels - (image.alphaChannel != 0); }

Fault findMismatch(const ZemImage& src, const ZemImage& dst) {
  if (src.depth != dst.depth) return {ZEM_ERR_BAD_ARG, "(srcImage->depth != dstImage->depth)"};
  if (src.dataOrder != dst.dataOrder) {
    return {ZEM_ERR_BAD_ARG, "(srcImage->dataOrder != dstImage->dataOrder)"};
  }
  if (selectsChannel(src) != selectsChannel(dst))
    return {ZEM_ERR_BAD_ARG, "(nChSrcCoi != nChDstCoi)"};
  // Either equal count is enough: 3 channels match 4 with alpha, as both have 3 colours, but 3 do
  // not match 1.
  if (!selectsChannel(src) && colourChannels(src) != colourChannels(dst) &&
      src.nChannels != dst.nChannels) {
    return {ZEM_ERR_BAD_ARG, "(srcImage->nChannels != dstImage->nChannels)"};
  }
  return {};
}

int channelsToProcess(const ZemImage& src, const ZemImage& dst) {
  if (coiOf(src) != 0) return 1;
  // With alpha on both sides the match check has made the counts equal, and alpha is left out.
  if (src.alphaChannel != 0 && dst.alphaChannel != 0) return src.nChannels - 1;
  return std::min(src.nChannels, dst.nChannels);
}

template <Sample T>
void absIntegerBlock(const Block& block) {
  // The lowest value has no positive counterpart: -128 is first raised to -127 and gives 127,
  // which also avoids overflow for int32_t.
  mapSamples<T>(block, [](T a) -> T { return a >= 0 ? a : -std::max<T>(a, -kHighest<T>); });
}

void absBlock(const Block& block) {
  switch (block.depth) {
    case ZEM_DEPTH_8S: return absIntegerBlock<int8_t>(block);
    case ZEM_DEPTH_16S: return absIntegerBlock<int16_t>(block);
    case ZEM_DEPTH_32S: return absIntegerBlock<int32_t>(block);
    default: return absFloatBlock(block);
  }
}

Fault walk(const ZemImage& srcImage, const ZemImage& dstImage, Size size, MaskView mask) {
  Operand ownSrc{srcImage, ZEM_TILE_READ};
  Operand dst{dstImage, ZEM_TILE_WRITE};
  // In place, only the destination is walked, and its view also serves as the source.
  Operand* const src = &srcImage == &dstImage ? nullptr : &ownSrc;
  const int channels = channelsToProcess(srcImage, dstImage);
  const auto visit = [&](Rect piece) {
    const Point at = piece.origin();
    const View from = (src ? *src : dst).view(at);
    absBlock({dstImage.depth, piece.size(), channels, from, from, dst.view(at), mask.at(at)});
  };
  const TileFault fault =
      walkInStep(size, std::array{src, &dst}, visit, AfterRelease::kTileDataMustBeNull);
  if (!fault) return {};
  constexpr auto kKept = TileDataTest::kNotZero;
  // In place src is null, so a fault is reported against dstImage.
  if (fault.operand == src) {
    return fault.onRelease ? kTileFault<"srcImage", kKept> : kTileFault<"srcImage">;
  }
  return fault.onRelease ? kTileFault<"dstImage", kKept> : kTileFault<"dstImage">;
}

void absSigned(const ZemImage* src, ZemImage* dst) {
  if (!checkHeaders(kReport, {src, dst})) return;
  if (const Fault fault = findMismatch(*src, *dst)) return kReport(fault);
  if (!checkAccess(kReport, {src, dst})) return;
  const Size size = commonMaskedSize({src, dst});
  // No common area is not an error; nothing is written.
  if (size.empty()) return;
  CombinedMask mask;
  if (!mask.combine({src->maskROI, dst->maskROI}, size))
    return kReport(ZEM_ERR_NO_MEMORY, "Out of memory");
  if (const Fault fault = walk(*src, *dst, size, mask.view())) kReport(fault);
}

}  // namespace

void zemAbs(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  // Does not return yet, so a null destination is reported in the same call; errorPending stops
  // both cases before any dereference.
  if (!srcImage) kReport(ZEM_ERR_BAD_ARG, "srcImage==0");
  if (!dstImage) return kReport(ZEM_ERR_BAD_ARG, "dstImage==0");
  if (errorPending()) return;
  const int depth = dstImage->depth;
  if (depth != ZEM_DEPTH_1U && depth != ZEM_DEPTH_8U && depth != ZEM_DEPTH_16U) {
    return absSigned(srcImage, dstImage);
  }
  zemCopy(srcImage, dstImage);
  // Adds this function's own report on top of the failure in zemCopy.
  if (errorPending()) kReport(ZEM_ERR_NESTED, "zemCopy is failed");
}
