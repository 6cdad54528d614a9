// The plane geometry of the warps: quadrangles, their clipping, and the maps between a rectangle
// and a quadrangle.
#pragma once

#include <cmath>

#include "views.h"

namespace zem::warp {

using Extended = long double;
using Vertex = double[2];

// A rectangle by its first and last column and row.
struct Box {
  int x0, y0, x1, y1;
};

inline Box boxOf(Rect rect) {
  return {rect.x, rect.y, rect.x + (rect.width - 1), rect.y + (rect.height - 1)};
}

template <class Real>
struct Vector {
  Real x, y;

  friend Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector operator*(Vector a, Real k) { return {a.x * k, a.y * k}; }
  friend Real cross(Vector a, Vector b) { return a.x * b.y - a.y * b.x; }
  friend Real dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y; }
};
using Position = Vector<double>;

inline Vector<Extended> edge(const Vertex from, const Vertex to) {
  return {Extended{to[0]} - from[0], Extended{to[1]} - from[1]};
}

// Positive where the quadrangle turns clockwise, with y growing downwards, at vertex k.
inline Extended turnAt(const Vertex quad[4], int k) {
  return cross(edge(quad[(k + 3) % 4], quad[k]), edge(quad[k], quad[(k + 1) % 4]));
}

inline bool isFinite(const Vertex quad[4]) {
  return std::all_of(quad, quad + 4,
                     [](const Vertex& v) { return std::isfinite(v[0]) && std::isfinite(v[1]); });
}

// The maps from destination pixels to source positions. `at` evaluates them in the precision of R.

struct AffineMap {
  double c[2][3];

  template <class R>
  Vector<R> at(R x, R y) const {
    return {c[0][0] * x + (c[0][1] * y + c[0][2]), c[1][0] * x + (c[1][1] * y + c[1][2])};
  }
};

struct BilinearMap {
  double c[2][4];

  template <class R>
  Vector<R> at(R x, R y) const {
    return {(c[0][0] * y + c[0][1]) * x + (c[0][2] * y + c[0][3]),
            (c[1][0] * y + c[1][1]) * x + (c[1][2] * y + c[1][3])};
  }
};

struct PerspectiveMap {
  double c[3][3];

  // The numerator of x (0) or y (1), or the denominator (2).
  template <class R>
  R form(int row, R x, R y) const {
    return c[row][0] * x + (c[row][1] * y + c[row][2]);
  }

  template <class R>
  Vector<R> at(R x, R y) const {
    return {form(0, x, y) / form(2, x, y), form(1, x, y) / form(2, x, y)};
  }
};

// Solves P = q0 + e u + f v + g u v for (u, v) in the unit square, and scales that to a rectangle.
struct InverseBilinearMap {
  Position q0, e, f, g;
  Position origin, extent;

  // u is a root of a u^2 + b u + c. Of the two ways to write it, this takes the one without
  // cancellation, which also holds as the edges become parallel and a vanishes.
  Position at(double x, double y) const {
    const Position p = Position{x, y} - q0;
    const double turn = cross(e, f);
    const double a = cross(g, e), b = cross(p, g) - turn, c = cross(p, f);
    const double s = std::copysign(std::sqrt(std::max(b * b - 4 * a * c, 0.0)), turn);
    const double u = b * s <= 0 ? 2 * c / (s - b) : -(b + s) / (2 * a);
    const Position d = f + g * u;
    const double v = dot(p - e * u, d) / dot(d, d);
    return {origin.x + u * extent.x, origin.y + v * extent.y};
  }
};

// What ownCheckQuad says of a quadrangle that is not strictly convex.
constexpr int kConcave = -4;
constexpr int kDegenerate = -5;

// Room for a clipped quadrangle. Exact arithmetic leaves 8 vertices at most; whatever rounding
// does, each of the four cuts adds no more than half.
constexpr int kMaxVertices = 20;

extern "C" {

// The orientation, 1 for clockwise and 0 for anticlockwise; or kConcave or kDegenerate.
int ownCheckQuad(const Vertex quad[4]);

// rect = {{minX, minY}, {maxX, maxY}}.
void ownGetQuadrangleBound(const Vertex quad[4], Vertex rect[2]);

// Cuts a finite quadrangle, in place, to a rectangle. Both arrays hold kMaxVertices.
void ownClipPolygon(Vertex* poly, Vertex* scratch, int* count, int x0, int y0, int x1, int y1);

// The pixels of a rectangle whose centres lie in a finite convex quadrangle, of either orientation:
// rows *yFirst to *yLast, each from its entry of *xFirst to that of *xLast. The caller frees the
// two arrays. Gives 0 if there is no such row or, with a negative status, no memory.
int ownClipQuad(const Vertex quad[4], int x0, int y0, int x1, int y1, int orientation, int** xFirst,
                int** xLast, int* yFirst, int* yLast);

// Blends the pixels of a rectangle that lie just outside the quadrangle's oblique edges with their
// neighbours inside. Stops and gives 0 at a tile without data.
int ownSmoothBorder(const ZemImage* image, const Vertex quad[4], int x0, int y0, int x1, int y1,
                    int orientation);

// The map of a rectangle of at least 2 x 2 pixels onto a convex quadrangle or, if `forward` is 0,
// its inverse. The affine one reads three vertices. The bilinear one writes `coeffs` or `inverse`.
void ownGetAffineTransform(int x0, int y0, int x1, int y1, const Vertex quad[4],
                           double coeffs[2][3], int* orientation, int forward);
void ownGetWarpBTransform(int x0, int y0, int x1, int y1, const Vertex quad[4], double coeffs[2][4],
                          InverseBilinearMap* inverse, int* orientation, int forward);
void ownGetWarpPTransform(int x0, int y0, int x1, int y1, const Vertex quad[4], double coeffs[3][3],
                          int* orientation, int forward);

}  // extern "C"

}  // namespace zem::warp
