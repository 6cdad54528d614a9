// Perspective positions, reciprocals and square roots in four single-precision lanes.
#include "form.h"

using namespace zem;
using namespace zem::simd;

namespace {

// The estimate and one Newton step.
Floats reciprocal(Floats d) {
  // The step squares the relative error. For d = 4 and an estimate of 0.2498 it gives 0.2498 * (2
  // - 0.9992), about 0.2499998.
  const Floats estimate = estimateReciprocal(d);
  return estimate * (Floats::splat(2) - d * estimate);
}

Floats squareRoot(Floats a) {
  const Floats estimate = estimateReciprocalRoot(a);
  const Floats root = a * estimate;
  // For 0 the estimate is infinite and its product with 0 is NaN, so zero lanes take the input
  // itself.
  return select(equal(a, Floats::zero()), a,
                root * (Floats::splat(0.5F) * (Floats::splat(3) - root * estimate)));
}

template <class Op>
void mapInPlace(float* values, int count, Op op) {
  forEachBlock<Floats::kLanes>(count, [=](ptrdiff_t k, auto lanes) {
    op(Floats::load(values + k, lanes)).store(values + k, lanes);
  });
}

}  // namespace

void warp::ownWarpPC(float* coords, int n, float d0, float dStep, float x0, float xStep, float y0,
                     float yStep) {
  const auto firstLanes = [](float start, float step) {
    return Floats::splat(start) + Floats::splat(step) * Floats::of(0, 1, 2, 3);
  };
  Floats d = firstLanes(d0, dStep), x = firstLanes(x0, xStep), y = firstLanes(y0, yStep);
  forEachBlock<Floats::kLanes>(std::max(n, 0), [&](ptrdiff_t k, auto lanes) {
    // One reciprocal serves both coordinates, in place of two divisions.
    const Floats r = reciprocal(d);
    (r * x).store(coords + k, lanes);
    (r * y).store(coords + n + k, lanes);
    // Each lane moves on by four pixels, since the four lanes hold neighbouring ones.
    d = d + Floats::splat(4 * dStep);
    x = x + Floats::splat(4 * xStep);
    y = y + Floats::splat(4 * yStep);
  });
}

void warp::settlePositions(float* positions, int count, double low, double high, int origin) {
  constexpr float kReciprocalError = 0x1p-21F;
  const Floats first = Floats::splat(saturateRounded<int>(low)),
               last = Floats::splat(saturateRounded<int>(high));
  const Floats shift = Floats::splat(origin);
  mapInPlace(positions, count, [=](Floats x) {
    const Floats held = min(max(x, first), last);
    // The tolerance grows with the edge: at 1024 it is 2^-11, about 0.0005, and at 0 it is
    // nothing. Positions farther out stay outside, for the checked routines to skip. The origin is
    // subtracted last, because the tolerance belongs to the coordinate before the shift.
    return select(greater(held * Floats::splat(kReciprocalError), abs(x - held)), held, x) - shift;
  });
}

void warp::shiftPositions(float* positions, int count, int origin) {
  const Floats shift = Floats::splat(origin);
  mapInPlace(positions, count, [=](Floats x) { return x - shift; });
}

void ownfRCP(float* v, int n) { mapInPlace(v, n, reciprocal); }

void ownfSQRT(float* v, int n) { mapInPlace(v, n, squareRoot); }
