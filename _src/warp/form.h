// The two steps of every kernel, finding a run's source positions and sampling them, in plain
// code. buildform.h is the seam at which a build may replace either.
#pragma once

#include "samplers.h"

namespace zem::warp {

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

  static Positions<float> locate(const TableMap& map, Run run, void*) {
    return {map.x.row<float>(run.y) + run.x, map.y.row<float>(run.y) + run.x, run.count};
  }

  // Sampler is Nearest, Linear or Cubic of a format; `dst` is the run's first pixel.
  template <class Sampler, Bounds kBounds, class Real>
  static void sample(const Source source, const Positions<Real> positions, const View dst) {
    if constexpr (kBounds == kTrusted && requires { Sampler::sampleRun(source, positions, dst); }) {
      if (Sampler::sampleRun(source, positions, dst)) return;
    }
    for (int k = 0; k < positions.count; ++k) {
      // A position's y is read only once its x lies in the source. With both read first, clang's
      // SSE build made the four tests one branch, and a position outside the source cost as much
      // as one inside; so, one outside fails at its first test.
      const double x = positions.x[k];
      if (kBounds == kChecked && !source.holdsColumn(x)) continue;
      const double y = positions.y[k];
      if (kBounds == kChecked && !source.holdsRow(y)) continue;
      Sampler::sample(source, x, y, dst, k);
    }
  }
};

// The one kernel: a source of positions times a sampler.
template <class Sampler, Bounds kBounds, class Form, class Map>
void fillInForm(const Job<Map>& job) {
  const Target& target = job.target;
  target.coverage.forEachRunIn(target.rect, [&](Run run) {
    Form::template sample<Sampler, kBounds>(
        job.source, Form::locate(job.map, run, job.work),
        target.view.at(Point{run.x, run.y} - target.rect.origin()));
  });
}

}  // namespace zem::warp
