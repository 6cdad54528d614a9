// The affine, bilinear and perspective maps between a rectangle and a quadrangle.
//
// They divide where they could multiply by a reciprocal, so that whole-pixel shifts come out exact.
#include "geometry.h"

namespace zem::warp {
namespace {

using Exact = Vector<Extended>;

Exact pointOf(const Vertex v) { return {v[0], v[1]}; }
Exact cornerOf(int x, int y) { return {Extended(x), Extended(y)}; }

// q0 - q1 + q2 - q3, which is zero for a parallelogram.
Exact twistOf(const Vertex quad[4]) { return edge(quad[1], quad[2]) - edge(quad[0], quad[3]); }

// The linear form with these slopes that has `value` at `point`.
void setForm(double form[3], Extended perX, Extended perY, Exact point, Extended value) {
  form[0] = roundedTo<double>(perX);
  form[1] = roundedTo<double>(perY);
  // Uses the slopes before they are rounded, so the constant is rounded just once. Slopes 2 and 0
  // with the value 5 at (10, 0) give -15.
  form[2] = roundedTo<double>(value - perX * point.x - perY * point.y);
}

Position rounded(Exact v) { return {roundedTo<double>(v.x), roundedTo<double>(v.y)}; }

// The adjugate is the inverse times the determinant, a factor that cancels in the perspective
// division. `result` must not overlap `m`, which is still being read.
void setAdjugate(double result[3][3], const double m[3][3]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Taking rows and columns cyclically gives each cofactor its sign, and swapping i and j
      // transposes.
      const double *a = m[(j + 1) % 3], *b = m[(j + 2) % 3];
      const int p = (i + 1) % 3, q = (i + 2) % 3;
      result[i][j] = roundedTo<double>(Extended{a[p]} * b[q] - Extended{a[q]} * b[p]);
    }
  }
}

}  // namespace

// Three vertices settle an affine map, so quad[3] is not read.
void ownGetAffineTransform(int x0, int y0, int x1, int y1, const Vertex quad[4],
                           double coeffs[2][3], int* orientation, int forward) {
  const Exact origin = cornerOf(x0, y0), size = cornerOf(x1, y1) - origin, q0 = pointOf(quad[0]);
  const Exact top = edge(quad[0], quad[1]), side = edge(quad[1], quad[2]);
  const Extended det = cross(top, side);
  *orientation = det > 0;
  if (forward) {
    setForm(coeffs[0], top.x / size.x, side.x / size.y, origin, q0.x);
    setForm(coeffs[1], top.y / size.x, side.y / size.y, origin, q0.y);
  } else {
    // Solves for the rectangle by Cramer's rule, so `det` must not be 0. With edges (20, 0) and
    // (0, 20) and a size of 10 by 10, the slope is 20 * 10 / 400 = 0.5.
    setForm(coeffs[0], side.y * size.x / det, -side.x * size.x / det, q0, origin.x);
    setForm(coeffs[1], -top.y * size.y / det, top.x * size.y / det, q0, origin.y);
  }
}

void ownGetWarpBTransform(int x0, int y0, int x1, int y1, const Vertex quad[4], double coeffs[2][4],
                          InverseBilinearMap* inverse, int* orientation, int forward) {
  const Exact origin = cornerOf(x0, y0), size = cornerOf(x1, y1) - origin, q0 = pointOf(quad[0]);
  // The map is q0 + e u + f v + g u v over the unit square; at u = v = 1 it sums to quad[2].
  const Exact e = edge(quad[0], quad[1]), f = edge(quad[0], quad[3]), g = twistOf(quad);
  *orientation = turnAt(quad, 3) > 0;
  // The inverse is not a linear form, so its vectors are handed over instead and `coeffs` stays
  // untouched.
  if (!forward) {
    *inverse = {rounded(q0), rounded(e), rounded(f), rounded(g), rounded(origin), rounded(size)};
    return;
  }
  const auto setRow = [&](double* row, Extended Exact::*axis) {
    const Extended perXY = g.*axis / (size.x * size.y);
    row[0] = roundedTo<double>(perXY);
    // Expanding (x - x0)(y - y0) moves parts of the xy term into the slopes and the constant,
    // which are corrected here.
    setForm(row + 1, e.*axis / size.x - perXY * origin.y, f.*axis / size.y - perXY * origin.x,
            origin, q0.*axis - perXY * origin.x * origin.y);
  };
  setRow(coeffs[0], &Exact::x);
  setRow(coeffs[1], &Exact::y);
}

void ownGetWarpPTransform(int x0, int y0, int x1, int y1, const Vertex quad[4], double coeffs[3][3],
                          int* orientation, int forward) {
  const Exact origin = cornerOf(x0, y0), size = cornerOf(x1, y1) - origin, q0 = pointOf(quad[0]);
  *orientation = turnAt(quad, 3) > 0;

  // The unit square goes onto the quadrangle by (a u + b v + q0) / (gu u + gv v + 1).
  const Exact d1 = edge(quad[2], quad[1]), d2 = edge(quad[2], quad[3]), twist = twistOf(quad);
  // Both are 0 for a parallelogram, which leaves an affine map.
  const Extended gu = cross(twist, d2) / cross(d1, d2), gv = cross(d1, twist) / cross(d1, d2);
  // This makes a + q0 equal to quad[1] * (1 + gu), so u = 1, v = 0 lands on quad[1].
  const Exact a = edge(quad[0], quad[1]) + pointOf(quad[1]) * gu;
  const Exact b = edge(quad[0], quad[3]) + pointOf(quad[3]) * gv;

  double onto[3][3];
  auto* matrix = forward ? coeffs : onto;
  setForm(matrix[0], a.x / size.x, b.x / size.y, origin, q0.x);
  setForm(matrix[1], a.y / size.x, b.y / size.y, origin, q0.y);
  setForm(matrix[2], gu / size.x, gv / size.y, origin, 1);
  // Needs the separate `onto`, since the adjugate cannot be formed in place.
  if (!forward) setAdjugate(coeffs, onto);
}

}  // namespace zem::warp
