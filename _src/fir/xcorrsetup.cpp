// The steps around a cross-correlation: checking the images, and preparing and clearing up the
// working copies of their records.
#include "correlation.h"
#include "dispatch.h"
#include "tiles.h"
#include "x87control.h"

namespace zem {
namespace {

constexpr char kModule[] = "ownxcorr";

// The message with which to refuse these images, or null.
const char* findMismatch(const ZemImage& tpl, const ZemImage& src, const ZemImage& dst) {
  const auto differ = [&](int ZemImage::*field) {
    return src.*field != dst.*field || src.*field != tpl.*field;
  };
  // A selected channel counts as one. Three images of three channels, with a channel selected in
  // the source alone, compare as 1 against 3 and are refused, although their nChannels agree.
  const auto channels = [](const ZemImage& image) { return coiOf(image) ? 1 : image.nChannels; };
  if (&src == &dst) return "Unsupported in-place mode";
  if (src.depth != tpl.depth) return "SRC and TPL depth are different";
  if (dst.depth != src.depth && dst.depth != ZEM_DEPTH_32F)
    return "SRC and DST depth are incompatible";
  if (differ(&ZemImage::dataOrder)) return "SRC, TPL or DST order are different";
  if (differ(&ZemImage::origin)) return "SRC, TPL or DST orign are different";
  if (differ(&ZemImage::alphaChannel)) return "SRC, TPL or DST Alpha channels are different";
  if (differ(&ZemImage::nChannels)) return "SRC, TPL or DST number of channels are different";
  if (channels(src) != channels(dst) || channels(src) != channels(tpl)) {
    return "SRC, TPL or DST number of processing channels are different";
  }
  return tpl.tileInfo ? "TPL tiling is not supported" : nullptr;
}

// The ZEM_FREE_... parts that PreProcessCrossCorr has attached to a working copy. The parts
// themselves cannot tell: they may be the caller's.
int& attachedParts(ZemImage& copy) { return copy.reserved[1]; }

// Keeps the selected channel and the offsets, and changes only the size. The old record is dropped
// but not freed, since a working copy may share it with the caller's image. On failure copy.roi is
// left null.
bool replaceRegion(ZemImage& copy, Size size) {
  const Point origin = regionOf(copy).origin();
  copy.roi = zemCreateROI(coiOf(copy), origin.x, origin.y, size.width, size.height);
  return copy.roi != nullptr;
}

// Leaves in `src` one mask that selects what both masks select, so that `dst` needs no look of its
// own. Without any mask, or with nothing to process, there is nothing to attach and that counts as
// success.
bool attachCombinedMask(ZemImage& src, const ZemImage& dst, Size size) {
  const ZemImage* const masks[] = {maskOf(src), maskOf(dst)};
  if (size.empty() || (!masks[0] && !masks[1])) return true;
  ZemImage* combined =
      zemCreateImageHeader(1, 0, ZEM_DEPTH_1U, "", "", ZEM_ORDER_PLANE, src.origin, 8, size.width,
                           size.height, nullptr, nullptr, nullptr, nullptr);
  if (!combined) return false;
  // Attached and noted before its data is allocated, so that PostProcessCrossCorr also frees the
  // header if the allocation fails. The caller's masks are still at hand in `masks`.
  src.maskROI = combined;
  attachedParts(src) |= ZEM_FREE_MASK;
  // The fill of 1 is neutral under AND: a lone mask comes through unchanged, and of two masks a
  // pixel with 1 and 0 ends as 1 & 1 & 0 = 0.
  zemAllocateImage(combined, 1, 1);
  if (!combined->imageData) return false;
  for (const ZemImage* mask : masks) {
    if (mask) zemAnd(mask, combined, combined);
  }
  return true;
}

bool attachTilesLike(ZemImage& copy, const ZemImage& other) {
  if (copy.tileInfo || !other.tileInfo) return true;
  const Size tile = tileSizeOf(other);
  copy.tileInfo = zemCreateTileInfo(ownZemCallBack, nullptr, tile.width, tile.height);
  attachedParts(copy) |= ZEM_FREE_TILE_INFO;
  return copy.tileInfo != nullptr;
}

}  // namespace

Fault findCorrelationFault(const ZemImage& tpl, const ZemImage& src, const ZemImage& dst) {
  // The images are compared with each other first, so a mismatch is what gets reported even if one
  // of them also has a fault of its own.
  if (const char* mismatch = findMismatch(tpl, src, dst)) return {ZEM_ERR_BAD_ARG, mismatch};
  // Negative offsets are clipped, and the template's mask is ignored.
  for (const ZemImage* image : {&src, &tpl, &dst}) {
    if (const Fault fault = findAccessFault(*image, kUsesCoi | kUsesPixels)) return fault;
  }
  if (const Fault fault = findMaskFault(maskOf(src))) return fault;
  return findMaskFault(maskOf(dst));
}

}  // namespace zem

using namespace zem;

int CrossCorrParameters(const char* funcName, const ZemImage* tplImage, const ZemImage* srcImage,
                        const ZemImage* dstImage) {
  const FullPrecision precision;
  const Reporter report{funcName, kModule};
  // Must come before the pointers are dereferenced below.
  if (!checkHeaders(report, {srcImage, tplImage, dstImage})) return ZEM_ERR_BAD_ARG;
  const Fault fault = findCorrelationFault(*tplImage, *srcImage, *dstImage);
  // The fault's own code goes to the reporter only; the caller gets ZEM_ERR_BAD_ARG for every
  // fault.
  return report.require(!fault, fault) ? ZEM_OK : ZEM_ERR_BAD_ARG;
}

// Gives the image a region record of its own with the same offsets and size. It is not noted in
// attachedParts.
int SetROI(ZemImage* image) {
  const FullPrecision precision;
  if (!image) return ZEM_ERR_BAD_ARG;
  return replaceRegion(*image, regionOf(*image).size()) ? ZEM_OK : ZEM_ERR_NO_MEMORY;
}

int PreProcessCrossCorr(ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  if (!srcImage || !dstImage) return 1;
  // Has to be taken before the regions are replaced, as it depends on the old ones.
  const Size size = commonMaskedSize({srcImage, dstImage});
  // Overwrites whatever the records held in this word, so that only parts attached from here on
  // are freed later.
  attachedParts(*srcImage) = attachedParts(*dstImage) = ZEM_FREE_ROI;
  // Every step runs, whatever became of those before it.
  bool done = replaceRegion(*srcImage, size);
  done &= replaceRegion(*dstImage, size);
  done &= attachCombinedMask(*srcImage, *dstImage, size);
  // At most one of these two calls attaches anything: once both copies have tiles, or if neither
  // has, the other returns at once.
  done &= attachTilesLike(*dstImage, *srcImage);
  done &= attachTilesLike(*srcImage, *dstImage);
  // The error status also catches a failed zemAnd, whose outcome is not looked at above. After a
  // result of 1 the parts already attached stay in place until PostProcessCrossCorr frees them.
  return done && zemGetErrStatus() == ZEM_OK ? 0 : 1;
}

void PostProcessCrossCorr(ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  for (ZemImage* copy : {srcImage, dstImage}) {
    // The word is cleared as it is read, so a second call for the same copy names no parts to
    // free.
    if (copy) zemDeallocate(copy, std::exchange(attachedParts(*copy), 0));
  }
}

void PostProcessTemplate(ZemImage* templateCopy, const ZemImage* tplImage) {
  const FullPrecision precision;
  // A copy that still shares the caller's pixels must not free them; only data of its own is
  // released.
  if (templateCopy && tplImage && templateCopy->imageData != tplImage->imageData) {
    zemDeallocate(templateCopy, ZEM_FREE_DATA);
  }
}
