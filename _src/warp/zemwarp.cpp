// The entry points of the affine, bilinear and perspective warps. Each becomes a quadrangle.
#include "frames.h"
#include "x87control.h"

using namespace zem;
using namespace zem::warp;

namespace {

// Turns each warp request into a quadrangle and hands it to a frame function. The coefficient
// forms get their quadrangle from findQuad: bilinear and perspective pass it on to their Q forms,
// which share warpByQuad, while affine calls ownWarpFromROI itself and shear goes through affine.
// Checks report through a Reporter, and a failed one that is tested ends the call before any
// warping.
constexpr double kLeastDeterminant = 1e-7;

// A region that lies outside its image has no quadrangle, but is no failure either.
bool hasEmptyRegion(const ZemImage* image) { return image && regionOf(*image).empty(); }

void warpByQuad(const Reporter& report, WarpKind kind, const ZemImage* src, const ZemImage* dst,
                const Vertex quad[4], int warpFlag, int interpolate) {
  // Must come first: the next line dereferences both pointers.
  if (!checkHeaders(report, {src, dst})) return;
  reportMismatches(report, *src, *dst);
  report.require(warpFlag == ZEM_WARP_FROM_ROI || warpFlag == ZEM_WARP_TO_ROI, ZEM_ERR_BAD_ARG,
                 "warpFlag != 0 && warpFlag != 1");
  if (!checkApartAndClear(report, src, dst) || !checkConvex(report, quad)) return;
  const auto usable = usableInterpolation(report, *src, interpolate);
  if (!usable) return;
  // Of the two frames, ownWarpFromROI also takes any value other than ZEM_WARP_TO_ROI that gets
  // this far.
  const auto frame = warpFlag == ZEM_WARP_TO_ROI ? ownWarpToROI : ownWarpFromROI;
  frame({report, *src, *dst, quad, *usable, kind});
}

// The quadrangle of an image's region by one of the queries; false after a report. An empty region
// gets the unit square, so that the other checks run before the frame finds nothing to do.
template <class Coeffs>
bool findQuad(const Reporter& report, void (*query)(const ZemImage*, Coeffs, Vertex*),
              const ZemImage* image, Coeffs coeffs, Vertex quad[4]) {
  constexpr Vertex kUnitSquare[4]{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // A null image does not count as empty, so it goes on to the query.
  if (hasEmptyRegion(image)) {
    std::memcpy(quad, kUnitSquare, sizeof kUnitSquare);
  } else {
    query(image, coeffs, quad);
  }
  // The query returns nothing, so its failure can be seen only here.
  return checkNested(report);
}

}  // namespace

void zemWarpAffine(const ZemImage* srcImage, ZemImage* dstImage, const double coeffs[2][3],
                   int interpolate) {
  // Named and declared first, so that it outlives all the arithmetic below; an unnamed temporary
  // would be gone at the semicolon.
  const FullPrecision precision;
  const Reporter report{"zemWarpAffine", kModule};
  if (!checkPair(report, srcImage, dstImage) || !checkArray(report, coeffs)) return;
  // The products and their difference are formed in Extended and rounded to double once. Rows {2,
  // 1} and {4, 2} give 2 * 2 - 1 * 4 = 0.
  const double det = roundedTo<double>(Extended{coeffs[0][0]} * coeffs[1][1] -
                                       Extended{coeffs[0][1]} * coeffs[1][0]);
  // The negated comparison also refuses a NaN, which compares false with everything. The sign does
  // not matter, so a mirror image (-1) passes, but shrinking both axes by 0.0001 gives 1e-8 and is
  // refused.
  if (!(std::abs(det) > roundedTo<double>(kLeastDeterminant))) {
    return report(ZEM_ERR_BAD_ARG, "Determinant of transform matrix == 0.0");
  }
  Vertex quad[4];
  if (!findQuad(report, zemGetAffineQuad, srcImage, coeffs, quad)) return;
  const auto usable = usableInterpolation(report, *srcImage, interpolate);
  if (!usable) return;
  // An infinite determinant passes the test above, and finite coefficients can still overflow at a
  // corner, as 1e308 does across 100 columns.
  if (!isFinite(quad)) return report(ZEM_ERR_BAD_ARG, "Quadrangle is not finite");
  ownWarpFromROI({report, *srcImage, *dstImage, quad, *usable, WarpKind::kAffine});
}

void zemShear(const ZemImage* srcImage, ZemImage* dstImage, double xShear, double yShear,
              double xShift, double yShift, int interpolate) {
  const FullPrecision precision;
  // The determinant is 1 - xShear * yShear, so shears of 2 and 0.5 are refused by zemWarpAffine.
  const double coeffs[2][3]{{1, xShear, xShift}, {yShear, 1, yShift}};
  zemWarpAffine(srcImage, dstImage, coeffs, interpolate);
  checkNested({"zemShear", kModule});
}

void zemWarpBilinearQ(const ZemImage* srcImage, ZemImage* dstImage, const double quad[4][2],
                      int warpFlag, int interpolate) {
  const FullPrecision precision;
  warpByQuad({"zemWarpBilinearQ", kModule}, WarpKind::kBilinear, srcImage, dstImage, quad, warpFlag,
             interpolate);
}

void zemWarpPerspectiveQ(const ZemImage* srcImage, ZemImage* dstImage, const double quad[4][2],
                         int warpFlag, int interpolate) {
  const FullPrecision precision;
  warpByQuad({"zemWarpPerspectiveQ", kModule}, WarpKind::kPerspective, srcImage, dstImage, quad,
             warpFlag, interpolate);
}

void zemWarpBilinear(const ZemImage* srcImage, ZemImage* dstImage, const double coeffs[2][4],
                     int warpFlag, int interpolate) {
  const FullPrecision precision;
  const Reporter report{"zemWarpBilinear", kModule};
  Vertex quad[4];
  // The coefficients apply to the region of the destination when warpFlag is nonzero, else to the
  // source's. The flag's value is checked only later, in warpByQuad.
  if (!findQuad(report, zemGetBilinearQuad, warpFlag ? dstImage : srcImage, coeffs, quad)) return;
  zemWarpBilinearQ(srcImage, dstImage, quad, warpFlag, interpolate);
  checkNested(report);
}

void zemWarpPerspective(const ZemImage* srcImage, ZemImage* dstImage, const double coeffs[3][3],
                        int warpFlag, int interpolate) {
  const FullPrecision precision;
  const Reporter report{"zemWarpPerspective", kModule};
  Vertex quad[4];
  if (!findQuad(report, zemGetPerspectiveQuad, warpFlag ? dstImage : srcImage, coeffs, quad))
    return;
  zemWarpPerspectiveQ(srcImage, dstImage, quad, warpFlag, interpolate);
  checkNested(report);
}
