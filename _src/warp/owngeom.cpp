// Judging and clipping quadrangles, and finding the pixels that they cover.
#include "geometry.h"
#include "guards.h"

namespace zem::warp {
namespace {

constexpr int kX = 0, kY = 1;
constexpr int kAtLeast = 1, kAtMost = -1;

// An edge that misses a pixel centre by less than this still covers it.
constexpr double kEdgeTolerance = 1e-14;

void findBound(const Vertex* poly, int count, Vertex bound[2]) {
  for (const int axis : {kX, kY}) {
    double low = poly[0][axis], high = low;
    for (int i = 1; i < count; ++i) {
      low = std::min(low, poly[i][axis]);
      high = std::max(high, poly[i][axis]);
    }
    bound[0][axis] = low;
    bound[1][axis] = high;
  }
}

// The other coordinate of the point where a segment has `value` on this axis. Rounding never takes
// it past the segment's ends, and it is exact at them.
double crossingOf(const Vertex from, const Vertex to, int axis, double value) {
  const double start = from[1 - axis], end = to[1 - axis];
  if (value == to[axis]) return end;
  const Extended offset =
      (Extended{value} - from[axis]) * (Extended{end} - start) / (Extended{to[axis]} - from[axis]);
  return std::clamp(roundedTo<double>(start + offset), std::min(start, end), std::max(start, end));
}

// Keeps the part of a polygon on one side of a line, and gives its number of vertices.
int clipSide(const Vertex* src, int count, Vertex* dst, int axis, int side, int bound) {
  const auto depth = [&](const Vertex v) { return (v[axis] - bound) * side; };
  if (std::all_of(src, src + count, [&](const Vertex& v) { return depth(v) >= 0; })) {
    std::memcpy(dst, src, count * sizeof(Vertex));
    return count;
  }
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const double *from = src[i], *to = src[(i + 1) % count];
    if ((depth(from) > 0 && depth(to) < 0) || (depth(from) < 0 && depth(to) > 0)) {
      dst[kept][axis] = bound;
      dst[kept++][1 - axis] = crossingOf(from, to, axis, bound);
    }
    if (depth(to) >= 0) std::copy_n(to, 2, dst[kept++]);
  }
  return kept;
}

int dropRepeats(Vertex* poly, int count) {
  int kept = std::min(count, 1);
  for (int i = 1; i < count; ++i) {
    if (!std::equal(poly[i], poly[i] + 2, poly[kept - 1])) std::copy_n(poly[i], 2, poly[kept++]);
  }
  return kept;
}

// Each row runs from the leftmost to the rightmost point at which an edge meets it.
void ownFindPerimeter(const Vertex* poly, int count, int yFirst, int rows, int* xFirst,
                      int* xLast) {
  std::fill_n(xFirst, rows, kHighest<int>);
  std::fill_n(xLast, rows, -1);
  for (int i = 0; i < count; ++i) {
    const double *from = poly[i], *to = poly[(i + 1) % count];
    const int last = flooredWhole<int>(std::max(from[kY], to[kY]));
    for (int y = ceiledWhole<int>(std::min(from[kY], to[kY])); y <= last; ++y) {
      const double x = crossingOf(from, to, kY, y);
      const int left = flooredWhole<int>(x), right = ceiledWhole<int>(x);
      const int row = y - yFirst;
      xFirst[row] = std::min(xFirst[row], x - left < kEdgeTolerance ? left : right);
      xLast[row] = std::max(xLast[row], right - x < kEdgeTolerance ? right : left);
    }
  }
}

}  // namespace

int ownCheckQuad(const Vertex quad[4]) {
  if (!isFinite(quad)) return kDegenerate;
  int clockwise = 0;
  for (int k = 0; k < 4; ++k) {
    const Extended turn = turnAt(quad, k);
    if (turn == 0) return kDegenerate;
    clockwise += turn > 0;
  }
  return clockwise == 4 ? 1 : clockwise == 0 ? 0 : kConcave;
}

void ownGetQuadrangleBound(const Vertex quad[4], Vertex rect[2]) { findBound(quad, 4, rect); }

void ownClipPolygon(Vertex* poly, Vertex* scratch, int* count, int x0, int y0, int x1, int y1) {
  *count = clipSide(poly, *count, scratch, kY, kAtLeast, y0);
  *count = clipSide(scratch, *count, poly, kY, kAtMost, y1);
  *count = clipSide(poly, *count, scratch, kX, kAtLeast, x0);
  *count = clipSide(scratch, *count, poly, kX, kAtMost, x1);
  *count = dropRepeats(poly, *count);
}

int ownClipQuad(const Vertex quad[4], int x0, int y0, int x1, int y1, int, int** xFirst,
                int** xLast, int* yFirst, int* yLast) {
  Vertex poly[kMaxVertices], scratch[kMaxVertices], bound[2];
  int count = 4;
  std::memcpy(poly, quad, count * sizeof(Vertex));
  ownClipPolygon(poly, scratch, &count, x0, y0, x1, y1);
  if (count == 0) return 0;

  findBound(poly, count, bound);
  *yFirst = ceiledWhole<int>(bound[0][kY]);
  *yLast = flooredWhole<int>(bound[1][kY]);
  const int rows = *yLast - *yFirst + 1;
  // The bound lies within the clipping rectangle, so its columns fit an int; rounded as ints, they
  // cost the x87 no loads of its control word, whose price follows where the code lies.
  if (rows <= 0 || flooredWhole<int>(bound[1][kX]) < ceiledWhole<int>(bound[0][kX])) return 0;

  Buffer<int> first{rows}, last{rows};
  if (!first || !last) return 0;
  ownFindPerimeter(poly, count, *yFirst, rows, first.data(), last.data());
  *xFirst = first.release();
  *xLast = last.release();
  return 1;
}

}  // namespace zem::warp
