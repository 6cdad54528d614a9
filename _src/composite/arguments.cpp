// The argument checks of the compositing functions.
#include "arguments.h"

#include "roles.h"
#include "zem/composite.h"

namespace zem {
namespace {

using namespace roles;

// Validates the arguments of the compositing functions as chains of small tests joined by &&. A
// chain stops at its first failure, so one error is reported, and later tests may rely on earlier
// ones: pointers are tested for null before headers, and headers before depths and channels. The
// helpers test one property each and take their message from the Role of the image concerned. The
// functions outside the unnamed namespace assemble these helpers into the set that one kind of
// call needs.
bool require(const Reporter& report, bool holds, const char* message, int line = __builtin_LINE()) {
  return report.require(holds, ZEM_ERR_BAD_ARG, message, line);
}

// The null test has to stay on the left, as checkRecord takes a dereferenced image.
bool checkImage(const Reporter& report, const ZemImage* image, const Role& role) {
  return require(report, image != nullptr, role.null) &&
         checkRecord(report, *image, role.alphaNotLast);
}

// The destination is tested first, so it is the one named when several images are null.
bool checkImages(const Reporter& report, const CompositeImages& images) {
  return checkImage(report, images.dst, kDst) && checkImage(report, images.a, kSrcA) &&
         checkImage(report, images.b, kSrcB);
}

bool checkDepth(const Reporter& report, const ZemImage& image, const Role& role) {
  return require(report, image.depth == ZEM_DEPTH_8U || image.depth == ZEM_DEPTH_16U, role.depth);
}

// Only dst is tested against the two supported depths; the sources inherit that limit by having to
// equal it.
bool checkDepths(const Reporter& report, const CompositeImages& images) {
  return checkDepth(report, *images.dst, kDst) &&
         require(report, images.a->depth == images.dst->depth, kSrcA.depth) &&
         require(report, images.b->depth == images.dst->depth, kSrcB.depth);
}

// An image whose only channel is alpha must select it.
bool checkHasChannel(const Reporter& report, const ZemImage& image, const Role& role) {
  // Alpha is already known to be the last channel, so alphaChannel 1 means a single channel. Such
  // an image passes with channel of interest 1 and is refused with 0; the message depends on
  // whether it has a region at all.
  return require(report, image.alphaChannel != 1 || coiOf(image) == 1,
                 image.roi ? role.onlyAlphaNoCoi : role.onlyAlphaNoRegion);
}

// With alpha in channel 4, a channel of interest of 4 is refused, while 2 or none passes.
bool checkCoiIsColour(const Reporter& report, const ZemImage& image, const Role& role) {
  return require(report, !hasAlpha(image) || coiOf(image) != image.alphaChannel,
                 role.alphaOfInterest);
}

bool checkChannelCount(const Reporter& report, const ZemImage& src, const ZemImage& dst,
                       const Role& role) {
  // The message blames the side that lacks the selection: if src selects a channel, the complaint
  // is that dst is not single.
  const char* message = coiOf(src) > 0   ? role.dstNotSingle
                        : coiOf(dst) > 0 ? role.notSingle
                                         : role.channels;
  // A negative channel of interest is refused later, with its own status.
  return coiOf(src) < 0 || coiOf(dst) < 0 ||
         require(report, processedChannels(src) == processedChannels(dst), message);
}

// Either both images select a channel or neither does, but the numbers may differ: 2 in src with 1
// in dst passes, 2 with 0 does not. Negative values pass both tests.
bool checkCoiIsShared(const Reporter& report, const ZemImage& src, const ZemImage& dst,
                      const Role& role) {
  return require(report, coiOf(dst) <= 0 || coiOf(src) != 0,
                 src.roi ? role.noCoi : role.noRegion) &&
         require(report, coiOf(src) <= 0 || coiOf(dst) != 0,
                 dst.roi ? role.dstNoCoi : role.dstNoRegion);
}

// A value outside the depth's range selects the alpha channel.
bool checkAlphaValue(const Reporter& report, const ZemImage& image, int value, const Role& role) {
  // For 8 bits, 255 saturates to itself and is taken as a constant. 256 or -1 changes when
  // saturated, so the image must then have an alpha channel to read.
  return require(report, saturateToDepth(value, image.depth) == value || hasAlpha(image),
                 role.noAlpha);
}

// It may be null.
bool checkAlphaImage(const Reporter& report, const ZemImage* image, int depth, const Role& role) {
  return !image || (checkRecord(report, *image, role.alphaNotLast) &&
                    require(report, image->depth == depth, role.depth));
}

}  // namespace

// Accepts an image without alpha, or with alpha last: 4 of 4 passes, 1 of 4 fails. runComposite
// also applies it to the masks.
bool checkRecord(const Reporter& report, const ZemImage& image, const char* alphaMessage) {
  return checkHeaders(report, {&image}) &&
         require(report, !hasAlpha(image) || image.alphaChannel == image.nChannels, alphaMessage);
}

// Unlike the colour checks, this does not ask for a shared channel of interest: one side alone may
// select a channel if the channel counts agree.
bool checkMultiplySScale(const Reporter& report, const ZemImage* src, const ZemImage* dst) {
  return checkImage(report, dst, kDst) && checkImage(report, src, kSrc) &&
         checkHasChannel(report, *dst, kDst) && checkHasChannel(report, *src, kSrc) &&
         checkDepth(report, *dst, kDst) && require(report, src->depth == dst->depth, kSrc.depth) &&
         checkChannelCount(report, *src, *dst, kSrc);
}

// Both sources are measured against dst, so they need no comparison with each other.
bool checkMultiplyScale(const Reporter& report, const CompositeImages& images) {
  return checkImages(report, images) && checkHasChannel(report, *images.dst, kDst) &&
         checkHasChannel(report, *images.a, kSrcA) && checkHasChannel(report, *images.b, kSrcB) &&
         checkDepths(report, images) && checkChannelCount(report, *images.a, *images.dst, kSrcA) &&
         checkChannelCount(report, *images.b, *images.dst, kSrcB);
}

// One image is both source and destination, so there are no depths or counts to match. Its mask is
// optional and is tested last.
bool checkPreMultiply(const Reporter& report, const ZemImage* image, int alphaValue) {
  return checkImage(report, image, kInPlace) && checkDepth(report, *image, kInPlace) &&
         checkCoiIsColour(report, *image, kInPlace) &&
         checkAlphaValue(report, *image, alphaValue, kInPlace) &&
         (!image->maskROI ||
          checkRecord(report, *image->maskROI,
                      "mROI->alphaChannel > 0 && mROI->alphaChannel != mROI->nChannels"));
}

bool checkColourImages(const Reporter& report, const CompositeImages& images) {
  // Leaves before the references below are bound to pointers that may be null.
  if (!checkImages(report, images)) return false;
  const ZemImage &dst = *images.dst, &a = *images.a, &b = *images.b;
  return checkCoiIsColour(report, dst, kDst) && checkCoiIsColour(report, a, kSrcA) &&
         checkCoiIsColour(report, b, kSrcB) && checkDepths(report, images) &&
         checkCoiIsShared(report, a, dst, kSrcA) && checkCoiIsShared(report, b, dst, kSrcB) &&
         checkChannelCount(report, a, dst, kSrcA) && checkChannelCount(report, b, dst, kSrcB);
}

// Dereferences a and b without a null test, so checkColourImages must have succeeded first.
bool checkConstantAlphas(const Reporter& report, const CompositeImages& images, int aA, int aB) {
  return checkAlphaValue(report, *images.a, aA, kSrcA) &&
         checkAlphaValue(report, *images.b, aB, kSrcB);
}

bool checkAlphaImages(const Reporter& report, const CompositeImages& images) {
  const int depth = images.dst->depth;
  // The alpha of a must come from somewhere: either alphaA is given or a has an alpha channel. No
  // such demand is made of b here. A given alphaDst must itself have an alpha channel to receive
  // the result.
  return checkAlphaImage(report, images.alphaA, depth, kAlphaA) &&
         require(report, images.alphaA || hasAlpha(*images.a), kSrcA.noAlpha) &&
         checkAlphaImage(report, images.alphaB, depth, kAlphaB) &&
         checkAlphaImage(report, images.alphaDst, depth, kAlphaDst) &&
         require(report, !images.alphaDst || hasAlpha(*images.alphaDst), kAlphaDst.noAlpha);
}

bool checkModes(const Reporter& report, int compositeType, int premulAlpha, int divideMode) {
  // A range test suffices because the types are consecutive, 0 to 5. The two flags must be exactly
  // 0 or 1; other nonzero values are not taken as true.
  return require(report, compositeType >= ZEM_COMPOSITE_OVER && compositeType <= ZEM_COMPOSITE_PLUS,
                 "compositeType != 0 && compositeType != 1 && compositeType != 2 && "
                 "compositeType != 3 && compositeType != 4 && compositeType != 5") &&
         require(report, premulAlpha == 0 || premulAlpha == 1,
                 "premulAlpha != 0 && premulAlpha != 1") &&
         require(report, divideMode == 0 || divideMode == 1, "divideMode != 0 && divideMode != 1");
}

}  // namespace zem
