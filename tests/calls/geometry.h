// The table's calls that resample and warp.
#pragma once

#include "scene.h"
#include "support/floatingstate.h"

namespace zem::test {

// The names follow the codes upwards from ZEM_INTER_NN, so calls whose range ends at
// ZEM_INTER_CUBIC use only the first three.
inline constexpr const char* kInterpolations[] = {"nearest", "linear", "cubic", "area"};

// The destination has a size of its own, unless it is timed: then it is as large as the source,
// and its pixels are those that the time is for.
inline Image& target(Scene& s) {
  Shape other = s.shape;
  // The size is drawn for timed scenes too and then replaced, so both use the same number of
  // draws.
  other.size = {s.pick(1, 20), s.pick(1, 12)};
  if (s.timed()) other.size = s.shape.size;
  return s.image(other);
}

template <auto operation>
void resample(Scene& s) {
  operation(s.src(), target(s), s.number(1, 7), s.number(1, 7), s.number(1, 7), s.number(1, 7),
            s.kind(ZEM_INTER_NN, ZEM_INTER_SUPER, kInterpolations));
}

inline void decimateBlur(Scene& s) {
  zemDecimateBlur(s.src(), target(s), s.number(1, 4), s.number(3, 7), s.number(1, 4),
                  s.number(3, 7), s.kind(ZEM_INTER_NN, ZEM_INTER_CUBIC, kInterpolations),
                  s.number(0, 5), s.number(0, 5));
}

inline int interpolation(Scene& s) {
  return s.kind(ZEM_INTER_NN, ZEM_INTER_CUBIC, kInterpolations) |
         (s.oneIn(3) ? ZEM_SMOOTH_BORDER : 0);
}

// Wrapping the array in a struct lets the functions below return it by value. A temporary's "at"
// stays valid until the call it is passed to has returned.
template <int rows, int columns>
struct Matrix {
  double at[rows][columns];
};

inline Matrix<2, 3> affine(Scene& s) {
  return {{{s.real(-2, 2), s.real(-1, 1), s.real(-6, 6)},
           {s.real(-1, 1), s.real(-2, 2), s.real(-6, 6)}}};
}

inline Matrix<2, 4> bilinear(Scene& s) {
  const auto [m] = affine(s);
  // The small extra coefficient of each row stands before the three affine ones, not after them.
  return {{{s.real(-0.03, 0.03), m[0][0], m[0][1], m[0][2]},
           {s.real(-0.03, 0.03), m[1][0], m[1][1], m[1][2]}}};
}

inline Matrix<3, 3> perspective(Scene& s) {
  const auto [m] = affine(s);
  // The last row gives the divisor. At (10, 10) it can lie anywhere from -0.1 to 2.6, so some
  // scenes meet a divisor near zero.
  return {{{m[0][0], m[0][1], m[0][2]},
           {m[1][0], m[1][1], m[1][2]},
           {s.real(-0.03, 0.03), s.real(-0.03, 0.03), s.real(0.5, 2)}}};
}

// Half of them are parallelograms.
inline Matrix<4, 2> quadrangle(Scene& s) {
  const auto low = [&] { return s.real(-6, 6); };
  const auto high = [&] { return s.real(6, 30); };
  // The corners go round the figure, so corners 1 and 3 are the neighbours of corner 0, which the
  // step below relies on.
  Matrix<4, 2> quad{{{low(), low()}, {high(), low()}, {high(), high()}, {low(), high()}}};
  if (s.oneIn(2)) {
    const DrawingState drawing;
    // Moves the corner opposite to corner 0: with (0, 0), (20, 2) and (3, 10) it lands on (23,
    // 12).
    for (const int i : {0, 1}) quad.at[2][i] = quad.at[1][i] + quad.at[3][i] - quad.at[0][i];
  }
  return quad;
}

inline void warpAffine(Scene& s) {
  zemWarpAffine(s.src(), target(s), affine(s).at, interpolation(s));
}

template <auto numbers, auto operation>
void warp(Scene& s) {
  operation(s.src(), target(s), numbers(s).at, s.number(ZEM_WARP_FROM_ROI, ZEM_WARP_TO_ROI),
            interpolation(s));
}

inline void rotate(Scene& s) {
  // Half of the angles are whole quarter turns, from 0 to 360 degrees.
  const double angle = s.oneIn(2) ? 90.0 * s.number(0, 4) : s.real(-360, 360);
  double xShift = s.real(-12, 12), yShift = s.real(-12, 12);
  // The shifts already hold drawn values, so they are defined whether or not this call replaces
  // them.
  if (s.oneIn(2)) zemGetRotateShift(s.real(0, 12), s.real(0, 12), angle, &xShift, &yShift);
  zemRotate(s.src(), target(s), angle, xShift, yShift, interpolation(s));
}

inline void remap(Scene& s) {
  const auto map = [&]() -> Image& {
    Image& coordinates = s.plane(ZEM_DEPTH_32F);
    // The plane may come back with another depth; it is then passed on unfilled.
    if (coordinates->depth != ZEM_DEPTH_32F) return coordinates;
    const DrawingState drawing;
    // Brings the random samples near the image: -800 becomes 0 and 400 becomes 12.
    coordinates.fill([&](int x, int y, int c) { return coordinates.sample(x, y, c) / 100 + 8; });
    return coordinates;
  };
  zemRemap(s.src(), map(), map(), s.dst(), interpolation(s));
}

inline ZemROI anyRegion(Scene& s) {
  return {0, s.number(0, 9), s.number(0, 9), s.number(1, 20), s.number(1, 20)};
}

template <auto numbers, int points, auto ofImage, auto ofRegion>
void mapRegion(Scene& s) {
  // Starting from zeros gives keep a defined value even if the call writes nothing.
  double result[points][2]{};
  const ZemROI region = anyRegion(s);
  s.oneIn(2) ? ofImage(s.src(), numbers(s).at, result) : ofRegion(&region, numbers(s).at, result);
  s.keep(result[0][0]);
}

template <auto numbers, auto ofImage, auto ofRegion>
void fitRegion(Scene& s) {
  // The operand of decltype is not evaluated, so this takes the matrix type without drawing any
  // numbers.
  decltype(numbers(s)) result{};
  const ZemROI region = anyRegion(s);
  s.oneIn(2) ? ofImage(s.src(), result.at, quadrangle(s).at)
             : ofRegion(&region, result.at, quadrangle(s).at);
  s.keep(result.at[0][0]);
}

}  // namespace zem::test
