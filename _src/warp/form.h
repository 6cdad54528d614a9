// The two steps of every kernel, finding a run's source positions and sampling them, and the seam
// at which a build may replace either.
#pragma once

#include "samplers.h"

namespace zem::warp {

extern "C" {

// For k below `count`, work[k] = (xNum + k xNumStep) / (denom + k denomStep), and work[count + k]
// likewise from yNum.
void ownWarpPC(double* work, int count, double denom, double denomStep, double xNum,
               double xNumStep, double yNum, double yNumStep);

}  // extern "C"

// Whether a kernel skips the positions that its source does not hold.
enum Bounds { kTrusted, kChecked };

// Both steps in plain code. A position depends on its pixel alone and not on where the run starts,
// which is why tiles do not show in the result.
struct PlainForm {
  template <class Map>
  static auto locate(const Map map, Run run, void* work) {
    using Real = std::conditional_t<std::is_same_v<Map, InverseBilinearMap>, float, double>;
    Real *xs = static_cast<Real*>(work), *ys = xs + run.count;
    for (int k = 0; k < run.count; ++k) {
      const Position position = map.at(double(run.x + k), double(run.y));
      xs[k] = static_cast<Real>(position.x);
      ys[k] = static_cast<Real>(position.y);
    }
    return Positions<Real>{xs, ys, run.count};
  }

  // ownWarpPC counts from its first column, so it is always started at a multiple of kBlock.
  static Positions<double> locate(const PerspectiveMap& map, Run run, void* work) {
    constexpr int kBlock = 32;
    double *xs = static_cast<double*>(work), *ys = xs + run.count;
    for (int k = 0, taken; k < run.count; k += taken) {
      const int skipped = (run.x + k) % kBlock;
      taken = std::min(kBlock - skipped, run.count - k);
      const double x = run.x + k - skipped, y = run.y;
      double block[2 * kBlock];
      ownWarpPC(block, kBlock, map.form(2, x, y), map.c[2][0], map.form(0, x, y), map.c[0][0],
                map.form(1, x, y), map.c[1][0]);
      std::copy_n(block + skipped, taken, xs + k);
      std::copy_n(block + kBlock + skipped, taken, ys + k);
    }
    return {xs, ys, run.count};
  }

  static Positions<float> locate(const TableMap& map, Run run, void*) {
    return {map.x.row<float>(run.y) + run.x, map.y.row<float>(run.y) + run.x, run.count};
  }

  // Sampler is Nearest, Linear or Cubic of a format; `dst` is the run's first pixel.
  template <class Sampler, Bounds kBounds, class Real>
  static void sample(const Source source, const Positions<Real> positions, const View dst) {
    for (int k = 0; k < positions.count; ++k) {
      const double x = positions.x[k], y = positions.y[k];
      if (kBounds == kTrusted || source.holds(x, y)) Sampler::sample(source, x, y, dst, k);
    }
  }
};

// The form of the bilinear, perspective and remap kernels. The affine ones are plain in all builds.
using BuildForm = PlainForm;

// The one kernel: a source of positions times a sampler.
template <class Sampler, Bounds kBounds, class Form = BuildForm, class Map>
void fill(const Job<Map>& job) {
  const Target& target = job.target;
  target.coverage.forEachRunIn(target.rect, [&](Run run) {
    Form::template sample<Sampler, kBounds>(
        job.source, Form::locate(job.map, run, job.work),
        target.view.at(Point{run.x, run.y} - target.rect.origin()));
  });
}

// The same with the interpolation that the job asks for.
template <class Format, Bounds kBounds, class Map>
void fillByMode(const Job<Map>& job) {
  switch (job.source.mode) {
    case ZEM_INTER_NN: return fill<Nearest<Format>, kBounds>(job);
    case ZEM_INTER_LINEAR: return fill<Linear<Format>, kBounds>(job);
    default: return fill<Cubic<Format>, kBounds>(job);
  }
}

}  // namespace zem::warp
