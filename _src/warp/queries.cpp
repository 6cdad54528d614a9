// The queries that plan a warp: a region's quadrangle, its bound, and the coefficients for a given
// quadrangle. A Region is an image or a bare ZemROI.
#include "frames.h"
#include "warproutines.h"
#include "x87control.h"

using namespace zem;
using namespace zem::warp;

namespace {

// This bounds the cross product of two opposite sides as it stands, without dividing by their
// lengths. For sides 1000 long it admits an angle of about 1e-13 between them.
constexpr double kParallelTolerance = 1e-7;

bool checkRecord(const Reporter& report, const ZemImage* image) {
  return checkHeaders(report, {image});
}
// A bare ROI has no image headers to look at. The overload exists so that the templates below can
// make the same call for either kind of region.
bool checkRecord(const Reporter&, const ZemROI*) { return true; }

int cornersOf(const ZemImage* image, int rect[4]) { return ownGeomGetRectROI(image, rect, 1); }
int cornersOf(const ZemROI* roi, int rect[4]) { return ownGeomGetRectROIroi(roi, rect, 1); }

// The error is reported here, so a caller that gets an empty result only has to return. The last
// two numbers are the far corner and not a size: getTransform takes x0 == x1 as a box without
// width.
template <class Region>
std::optional<Box> findBox(const Reporter& report, const Region* region) {
  int rect[4];
  if (!report.require(cornersOf(region, rect), ZEM_ERR_BAD_ARG, "Bad rect ROI")) return {};
  return Box{rect[0], rect[1], rect[2], rect[3]};
}

// Where a corner goes, each sum taken in the order written: in the last bit the bilinear one
// depends on that order.
Vector<Extended> cornerImage(const AffineMap& map, Extended x, Extended y) {
  const auto& c = map.c;
  return {c[0][0] * x + c[0][1] * y + c[0][2], c[1][0] * x + c[1][1] * y + c[1][2]};
}

Vector<Extended> cornerImage(const BilinearMap& map, Extended x, Extended y) {
  const auto& c = map.c;
  // Each row holds the factors of xy, x and y and then the constant. The row {0.5, 2, 3, 4} at (2,
  // 1) gives 3 + (4 + 1) + 4 = 12.
  return {c[0][2] * y + (c[0][1] * x + c[0][0] * x * y) + c[0][3],
          c[1][2] * y + (c[1][1] * x + c[1][0] * x * y) + c[1][3]};
}

Vector<Extended> cornerImage(const PerspectiveMap& map, Extended x, Extended y) {
  const auto& c = map.c;
  // The third row gives one divisor for both coordinates. With {0.01, 0, 1} and x = 100 it is
  // about 2, which halves both numerators.
  const Extended d = c[2][0] * x + c[2][1] * y + c[2][2];
  return {(c[0][0] * x + c[0][1] * y + c[0][2]) / d, (c[1][0] * x + c[1][1] * y + c[1][2]) / d};
}

template <class Map>
void ownWarpRect(const Map& map, Box box, Vertex quad[4]) {
  // The corners go round the box, so that neighbours in the array share a side, and quad[k] is the
  // image of corner k. A box 0, 0, 9, 4 gives (0, 0), (9, 0), (9, 4), (0, 4). isParallelogram
  // pairs its sides by the same order.
  const Point corners[]{{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
  for (int k = 0; k < 4; ++k) {
    const auto [x, y] = cornerImage(map, Extended(corners[k].x), Extended(corners[k].y));
    // Extended is narrowed only here, after the whole sum or quotient, so the steps before it are
    // not rounded to double by a cast.
    quad[k][0] = static_cast<double>(x);
    quad[k][1] = static_cast<double>(y);
  }
}

// The coefficients come as an untyped pointer because their arrays differ in shape from map to
// map. The quadrangle is written only after every check has passed; on an error it keeps its old
// contents.
template <class Map, class Region>
void getQuad(const char* name, const Region* region, const void* coeffs, Vertex quad[4]) {
  const Reporter report{name, kModule};
  if (!checkRecord(report, region)) return;
  const auto box = findBox(report, region);
  if (!box || !checkArray(report, coeffs) || !checkArray(report, quad)) return;
  Map map;
  // The size of map.c decides how much is read, so Map must match the array that the public
  // function declares.
  std::memcpy(map.c, coeffs, sizeof map.c);
  ownWarpRect(map, *box, quad);
}

// The bound is that of the four corner images alone. The query is the public function for the same
// map and region, which makes its own checks and reports them under its own name.
template <class Region, class Coeffs>
void getBound(const char* name, void (*query)(const Region*, Coeffs, Vertex*), const Region* region,
              Coeffs coeffs, Vertex rect[2]) {
  const Reporter report{name, kModule};
  Vertex quad[4];
  query(region, coeffs, quad);
  // A query that fails a check returns with quad unwritten, so checkNested has to come before quad
  // is read.
  if (checkNested(report) && checkArray(report, rect)) ownGetQuadrangleBound(quad, rect);
}

// In full precision: a parallelogram must pass the test whatever precision the caller keeps, and
// products of coordinates rounded to 24 bits would miss its tolerance by far.
bool isParallelogram(const Vertex q[4]) {
  // Declared before the products are formed, and destroyed only after the returned expression has
  // been evaluated, so both tests run under the changed control word.
  const SavedControlWord control;
  control.useExtendedPrecision();
  // Sides 2-3 and 0-1 are opposite, as are 1-2 and 3-0, and abs makes their direction irrelevant.
  // The corners (0, 0), (4, 0), (3, 2), (1, 2) pass the first test, but the second product has
  // size 4, so they are refused.
  return std::abs(cross(edge(q[2], q[3]), edge(q[0], q[1]))) <= kParallelTolerance &&
         std::abs(cross(edge(q[1], q[2]), edge(q[3], q[0]))) <= kParallelTolerance;
}

template <class Map, class Region, class Coeffs>
void getTransform(const char* name, const Region* region, Coeffs coeffs, const Vertex quad[4]) {
  constexpr bool kAffine = std::is_same_v<Map, AffineMap>;
  const Reporter report{name, kModule};
  // The quadrangle is checked before isParallelogram reads its corners.
  if (!checkRecord(report, region) || !checkConvex(report, quad)) return;
  // An affine map is fixed by three corners and takes a rectangle to a parallelogram, so any other
  // fourth corner could not be met. The other maps skip this test.
  if (kAffine && !isParallelogram(quad)) {
    return report(ZEM_ERR_BAD_ARG, "Quadrangle is not parallelogram");
  }
  const auto box = findBox(report, region);
  if (!box || !checkArray(report, coeffs)) return;
  const auto [x0, y0, x1, y1] = *box;
  // A box without width or height does not determine how the map changes along the missing
  // direction.
  if (x0 == x1 || y0 == y1) {
    return report(ZEM_ERR_BAD_ARG,
                  kAffine ? kThinSource : "image Rectangle ROI is degenerate to length or point");
  }
  // The solvers report an orientation through this pointer; nothing here uses it.
  int orientation;
  // coeffs points to rows of four for the bilinear map and of three for the others, so only the
  // matching call is compiled.
  if constexpr (kAffine) {
    ownGetAffineTransform(x0, y0, x1, y1, quad, coeffs, &orientation, true);
  } else if constexpr (std::is_same_v<Map, BilinearMap>) {
    ownGetWarpBTransform(x0, y0, x1, y1, quad, coeffs, nullptr, &orientation, true);
  } else {
    ownGetWarpPTransform(x0, y0, x1, y1, quad, coeffs, &orientation, true);
  }
}

}  // namespace

void zemGetAffineQuad(const ZemImage* image, const double coeffs[2][3], double quad[4][2]) {
  const FullPrecision precision;
  // __func__ has to be taken in the public function: inside the template it would name getQuad in
  // the reports.
  getQuad<AffineMap>(__func__, image, coeffs, quad);
}

void zemGetAffineQuadROI(const ZemROI* roi, const double coeffs[2][3], double quad[4][2]) {
  const FullPrecision precision;
  getQuad<AffineMap>(__func__, roi, coeffs, quad);
}

void zemGetBilinearQuad(const ZemImage* image, const double coeffs[2][4], double quad[4][2]) {
  const FullPrecision precision;
  getQuad<BilinearMap>(__func__, image, coeffs, quad);
}

void zemGetBilinearQuadROI(const ZemROI* roi, const double coeffs[2][4], double quad[4][2]) {
  const FullPrecision precision;
  getQuad<BilinearMap>(__func__, roi, coeffs, quad);
}

void zemGetPerspectiveQuad(const ZemImage* image, const double coeffs[3][3], double quad[4][2]) {
  const FullPrecision precision;
  getQuad<PerspectiveMap>(__func__, image, coeffs, quad);
}

void zemGetPerspectiveQuadROI(const ZemROI* roi, const double coeffs[3][3], double quad[4][2]) {
  const FullPrecision precision;
  getQuad<PerspectiveMap>(__func__, roi, coeffs, quad);
}

void zemGetAffineBound(const ZemImage* image, const double coeffs[2][3], double rect[2][2]) {
  const FullPrecision precision;
  // Region and Coeffs are deduced from the query's own signature. The query sets up a second
  // FullPrecision, nested within this one.
  getBound(__func__, zemGetAffineQuad, image, coeffs, rect);
}

void zemGetAffineBoundROI(const ZemROI* roi, const double coeffs[2][3], double rect[2][2]) {
  const FullPrecision precision;
  getBound(__func__, zemGetAffineQuadROI, roi, coeffs, rect);
}

void zemGetBilinearBound(const ZemImage* image, const double coeffs[2][4], double rect[2][2]) {
  const FullPrecision precision;
  getBound(__func__, zemGetBilinearQuad, image, coeffs, rect);
}

void zemGetBilinearBoundROI(const ZemROI* roi, const double coeffs[2][4], double rect[2][2]) {
  const FullPrecision precision;
  getBound(__func__, zemGetBilinearQuadROI, roi, coeffs, rect);
}

void zemGetPerspectiveBound(const ZemImage* image, const double coeffs[3][3], double rect[2][2]) {
  const FullPrecision precision;
  getBound(__func__, zemGetPerspectiveQuad, image, coeffs, rect);
}

void zemGetPerspectiveBoundROI(const ZemROI* roi, const double coeffs[3][3], double rect[2][2]) {
  const FullPrecision precision;
  getBound(__func__, zemGetPerspectiveQuadROI, roi, coeffs, rect);
}

void zemGetAffineTransform(const ZemImage* image, double coeffs[2][3], const double quad[4][2]) {
  const FullPrecision precision;
  // Here coeffs is the output and quad the input, the reverse of the quadrangle queries.
  getTransform<AffineMap>(__func__, image, coeffs, quad);
}

void zemGetAffineTransformROI(const ZemROI* roi, double coeffs[2][3], const double quad[4][2]) {
  const FullPrecision precision;
  getTransform<AffineMap>(__func__, roi, coeffs, quad);
}

void zemGetBilinearTransform(const ZemImage* image, double coeffs[2][4], const double quad[4][2]) {
  const FullPrecision precision;
  getTransform<BilinearMap>(__func__, image, coeffs, quad);
}

void zemGetBilinearTransformROI(const ZemROI* roi, double coeffs[2][4], const double quad[4][2]) {
  const FullPrecision precision;
  getTransform<BilinearMap>(__func__, roi, coeffs, quad);
}

void zemGetPerspectiveTransform(const ZemImage* image, double coeffs[3][3],
                                const double quad[4][2]) {
  const FullPrecision precision;
  getTransform<PerspectiveMap>(__func__, image, coeffs, quad);
}

void zemGetPerspectiveTransformROI(const ZemROI* roi, double coeffs[3][3],
                                   const double quad[4][2]) {
  const FullPrecision precision;
  getTransform<PerspectiveMap>(__func__, roi, coeffs, quad);
}
