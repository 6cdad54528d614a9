// The colour twist: its record, and its application to images.
#include <array>

#include "colorrows.h"
#include "kernels.h"
#include "masks.h"
#include "pieces.h"
#include "x87control.h"
#include "zem/color.h"

namespace zem {
namespace {

// Multiplies the first three channels of each selected pixel by a matrix of 3 by 4 integers in
// fixed point, and creates, fills and frees the record that holds the matrix. zemApplyColorTwist
// checks headers, arguments and access in that order, then calls ownApplyColorTwist, by way of
// ownApplyColorTwistMask when either image has a mask. The walk goes piece by piece, tries the
// vector kernel when there is no mask, and otherwise falls back to twistRow. The inner functions
// return a Fault, which zemApplyColorTwist reports.
constexpr char kModule[] = "zemtwist";
constexpr int kMaxScaling = 31;

// One row of a piece, of which `mask` selects the pixels to write.
template <Sample T>
void twistRow(View src, View dst, int width, ConstBitRow mask, const ZemColorTwist& twist,
              int offset) {
  // The new triple is built apart from `pixel`, so all three rows of the matrix see the original
  // channels even when an image is twisted in place.
  const auto model = [twist, offset](Triple<T> pixel) {
    Triple<T> result;
    // Each channel is clamped twice, before and after the offset: in 8 bits a shifted sum of 300
    // becomes 255, and an offset of -10 then gives 245, not 255.
    for (int k = 0; k < 3; ++k) {
      // The fourth entry is added before the shift and so has the scale of the products, while
      // `offset` is in plain sample units. With the row {2, 0, 0, 4}, a scaling of 1 and a first
      // channel of 10, the sum is 24 and the shift gives 12. The 64-bit sum has room for 32-bit
      // factors times 16-bit samples.
      const int* row = twist.data + 4 * k;
      const int64_t sum = int64_t{row[0]} * pixel[0] + int64_t{row[1]} * pixel[1] +
                          int64_t{row[2]} * pixel[2] + row[3];
      // The shift truncates all but negative sums, and those become 0.
      result[k] = saturate<T>(int64_t{offset} + saturate<T>(sum >> twist.scalingValue));
    }
    return result;
  };
  const auto channelsOf = [](View view) {
    return Triple<T*>{view.row<T>(0), view.channel(1).row<T>(0), view.channel(2).row<T>(0)};
  };
  forEachRun(mask, width, [&](int x, int length) {
    convertColorRow<T>(channelsOf(src.at(x, 0)), src.stride<T>(), channelsOf(dst.at(x, 0)),
                       dst.stride<T>(), length, model);
  });
}

Fault ownApplyColorTwist(const ZemImage& srcImage, const ZemImage& dstImage,
                         const ZemColorTwist& twist, int offset, const ZemImage* mask = nullptr) {
  // Two kernels are enough because findArgumentFault lets only 8U and 16U through, with equal
  // depths.
  const auto rowKernel = dstImage.depth == ZEM_DEPTH_8U ? twistRow<uint8_t> : twistRow<uint16_t>;
  const Size size = commonSize({&srcImage, &dstImage, mask});
  if (size.empty()) return {};
  const MaskView selected = viewOfMask(mask);

  // Declared last, the destination gives its tile back first.
  Operand ownSrc{srcImage, ZEM_TILE_READ, !srcImage.imageData};
  Operand dst{dstImage, ZEM_TILE_WRITE, !dstImage.imageData};
  // An image twisted in place plays both roles through one operand, so its pixels are reached by
  // way of the destination's tile and ownSrc stays unused.
  Operand& src = &srcImage == &dstImage ? dst : ownSrc;

  Fault fault;
  forEachPiece(size, std::array{src.grid(), dst.grid()}, [&](Rect piece) {
    const Point at = piece.origin();
    // The lambda writes to the outer `fault`; returning false ends the walk, and the fault
    // survives it to be returned.
    fault = reachPair(dst, at, src, at);
    if (fault) return false;
    if (!mask && twistInVectors(dstImage.depth, src.pixelView(at), dst.pixelView(at), piece.size(),
                                twist, offset)) {
      return true;
    }
    for (int y = 0; y < piece.height; ++y) {
      rowKernel(src.pixelView(at).at(0, y), dst.pixelView(at).at(0, y), piece.width,
                selected.at(at).row(y), twist, offset);
    }
    return true;
  });
  return fault;
}

// The size of the combined mask comes from the masks alone; ownApplyColorTwist then cuts it down
// to the images. `msk` has to outlive that call, which works on its image.
Fault ownApplyColorTwistMask(const ZemImage& srcImage, const ZemImage& dstImage,
                             const ZemColorTwist& twist, int offset) {
  const std::initializer_list<const ZemImage*> masks{srcImage.maskROI, dstImage.maskROI};
  if (errorPending() || commonSize(masks).empty()) return {};
  CombinedMask msk;
  if (!msk.combine(masks, commonSize(masks))) return {ZEM_ERR_BAD_ARG, "(msk->imageData == NULL)"};
  return ownApplyColorTwist(srcImage, dstImage, twist, offset, msk.image());
}

// These give the condition that fails, or null.

const char* findScalingFault(int scalingValue) {
  if (scalingValue < 0) return "(scalingValue < 0)";
  return scalingValue > kMaxScaling ? "(scalingValue > 31)" : nullptr;
}

// The order decides which message is given. A nonzero alpha channel must not be below the channel
// count: 4 of 4 passes, 4 of 5 is a fault.
const char* findChannelFault(const ZemImage& src, const ZemImage& dst) {
  if (src.nChannels < 3) return "(srcImage->nChannels < 3)";
  if (src.alphaChannel != 0 && src.nChannels < 4) {
    return "((srcImage->alphaChannel != 0) && (srcImage->nChannels < 4))";
  }
  if (src.alphaChannel != 0 && src.alphaChannel < src.nChannels) {
    return "((srcImage->alphaChannel != 0) && (srcImage->alphaChannel < srcImage->nChannels))";
  }
  if (dst.nChannels < 3) return "(dstImage->nChannels < 3)";
  if (dst.alphaChannel != 0 && dst.nChannels < 4) {
    return "((dstImage->alphaChannel != 0) && (dstImage->nChannels < 4))";
  }
  if (dst.alphaChannel != 0 && dst.alphaChannel < dst.nChannels) {
    return "((dstImage->alphaChannel != 0) && (dstImage->alphaChannel < dstImage->nChannels))";
  }
  return nullptr;
}

const char* findArgumentFault(const ZemImage& src, const ZemImage& dst,
                              const ZemColorTwist* twist) {
  if (!twist) return "cTwist==0";
  if (const char* message = findChannelFault(src, dst)) return message;
  if (src.depth != dst.depth) return "(srcImage->depth != dstImage->depth)";
  // Testing the source is enough, since the depths are known to be equal here.
  if (src.depth != ZEM_DEPTH_8U && src.depth != ZEM_DEPTH_16U) {
    return "((srcImage->depth != 8) && (srcImage->depth != 16))";
  }
  if (src.dataOrder != dst.dataOrder) return "(srcImage->dataOrder != dstImage->dataOrder)";
  if (src.origin != dst.origin) return "(srcImage->origin != dstImage->origin)";
  if (src.maskROI && src.maskROI->origin != src.origin) {
    return "(srcImage->origin != srcImage->maskROI->origin)";
  }
  if (dst.maskROI && dst.maskROI->origin != dst.origin) {
    return "(dstImage->origin != dstImage->maskROI->origin)";
  }
  return findScalingFault(twist->scalingValue);  // callers may fill the record themselves
}

// `data` may be the record's own.
void fill(ZemColorTwist& twist, const int* data, int scalingValue) {
  std::memmove(twist.data, data, sizeof twist.data);
  twist.scalingValue = scalingValue;
}

}  // namespace
}  // namespace zem

using namespace zem;

ZemColorTwist* zemCreateColorTwist(const int* data, int scalingValue) {
  const FullPrecision precision;
  const Reporter report{"zemCreateColorTwist", kModule};
  if (!report.require(data && !findScalingFault(scalingValue), ZEM_ERR_BAD_ARG, "bad_argument")) {
    return nullptr;
  }
  Buffer<ZemColorTwist> twist{1};
  if (report.require(bool{twist}, ZEM_ERR_NO_MEMORY, "matrix_is_not_allocated")) {
    fill(twist[0], data, scalingValue);
  }
  // The record now belongs to the caller, who gives it back through zemDeleteColorTwist.
  return twist.release();
}

// All checks come before the fill, so a rejected call leaves the record as it was.
void zemSetColorTwist(ZemColorTwist* cTwist, const int* data, int scalingValue) {
  const FullPrecision precision;
  const Reporter report{"zemSetColorTwist", kModule};
  if (!cTwist) return report(ZEM_ERR_BAD_ARG, "cTwist==0");
  if (!data) return report(ZEM_ERR_BAD_ARG, "(data == 0)");
  if (const char* message = findScalingFault(scalingValue)) return report(ZEM_ERR_BAD_ARG, message);
  fill(*cTwist, data, scalingValue);
}

void zemDeleteColorTwist(ZemColorTwist* cTwist) { zemFree(cTwist); }

void zemApplyColorTwist(const ZemImage* srcImage, ZemImage* dstImage, const ZemColorTwist* cTwist,
                        int offset) {
  const FullPrecision precision;
  const Reporter report{"zemApplyColorTwist", kModule};
  if (!checkHeaders(report, {srcImage, dstImage})) return;
  if (const char* message = findArgumentFault(*srcImage, *dstImage, cTwist)) {
    return report(ZEM_ERR_BAD_ARG, message);
  }
  if (!checkAccess(report, {srcImage, dstImage}, kUsesAll & ~kUsesCoi)) return;
  const Fault fault = srcImage->maskROI || dstImage->maskROI
                          ? ownApplyColorTwistMask(*srcImage, *dstImage, *cTwist, offset)
                          : ownApplyColorTwist(*srcImage, *dstImage, *cTwist, offset);
  if (fault) report(fault);
}
