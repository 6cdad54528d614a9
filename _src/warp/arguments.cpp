// The checks that the warps, rotation, remapping and the queries have in common.
#include "frames.h"

namespace zem::warp {

// Results are dropped so that one call can report several differences; callers learn of them from
// the pending status, which checkApartAndClear tests.
void reportMismatches(const Reporter& report, const ZemImage& src, const ZemImage& dst,
                      const char* signedMessage) {
  // With one channel in each image, both data orders lay the samples out alike, so a difference is
  // let through. 1-bit pairs are exempt too.
  const bool orderMatters = src.depth != ZEM_DEPTH_1U && (src.nChannels > 1 || dst.nChannels > 1);
  report.require(src.depth == dst.depth, ZEM_ERR_BAD_ARG, "srcImage->depth != dstImage->depth");
  report.require(src.origin == dst.origin, ZEM_ERR_BAD_ARG, "srcImage->origin != dstImage->origin");
  report.require(!orderMatters || src.dataOrder == dst.dataOrder, ZEM_ERR_BAD_ARG,
                 "srcImage->dataOrder != dstImage->dataOrder");
  report.require(!isSigned(src.depth), ZEM_ERR_BAD_ARG, signedMessage);
}

bool checkApartAndClear(const Reporter& report, const ZemImage* src, const ZemImage* dst) {
  return report.require(src != dst, ZEM_ERR_BAD_ARG, "This function is not in-place function") &&
         !errorPending();
}

bool checkPair(const Reporter& report, const ZemImage* src, const ZemImage* dst) {
  // Must come first, since the next step dereferences both pointers.
  if (!checkHeaders(report, {src, dst})) return false;
  reportMismatches(report, *src, *dst);
  return checkApartAndClear(report, src, dst);
}

bool checkChannels(const Reporter& report, const ZemImage& src, const ZemImage& dst) {
  return report.require(
      processedChannels(src) == processedChannels(dst), ZEM_ERR_BAD_ARG,
      "Number of processed channels of srcImage != Number of processed channels of dstImage");
}

bool checkArray(const Reporter& report, const void* array) {
  return report.require(array != nullptr, ZEM_ERR_NULL_PTR, "Null array");
}

bool checkConvex(const Reporter& report, const Vertex quad[4]) {
  if (!checkArray(report, quad)) return false;
  // A convex quadrangle gives its orientation, 1 or 0, so 0 is no failure here; just the two
  // negative codes are refused.
  const int shape = ownCheckQuad(quad);
  return report.require(shape != kDegenerate, ZEM_ERR_BAD_ARG,
                        "Quadrangle is degenerate to triangle or length or point") &&
         report.require(shape != kConcave, ZEM_ERR_BAD_ARG, "Quadrangle is concave");
}

// Lets fillQuadrangle tell a clip that left no rows, which is no error, from one that ran out of
// memory.
bool checkNested(const Reporter& report) {
  return report.require(!errorPending(), ZEM_ERR_NESTED, "");
}

std::optional<int> usableInterpolation(const Reporter& report, const ZemImage& src,
                                       int interpolate) {
  const int mode = interpolate & ~ZEM_SMOOTH_BORDER;
  if (mode < ZEM_INTER_NN || mode > ZEM_INTER_CUBIC) {
    report(ZEM_ERR_BAD_ARG,
           "interpolate != ZEM_INTER_NN && interpolate != ZEM_INTER_LINEAR && "
           "interpolate != ZEM_INTER_CUBIC");
    return std::nullopt;
  }
  // The smaller side decides, because cubic reads a block of 4 x 4 samples. A 3 x 100 source gives
  // side 3, so cubic drops to linear, while a request for nearest stays as it is.
  const int side = std::min(src.width, src.height);
  const int best = src.depth == ZEM_DEPTH_1U || side < 2 ? ZEM_INTER_NN
                   : side < 4                            ? ZEM_INTER_LINEAR
                                                         : ZEM_INTER_CUBIC;
  // Taking the minimum relies on the modes' constants ascending from nearest to cubic. The border
  // flag, masked off above, is put back unchanged.
  return std::min(mode, best) | (interpolate & ZEM_SMOOTH_BORDER);
}

}  // namespace zem::warp
