// Perspective positions in double precision, for the generic and MMX builds.
#pragma once

#include "form.h"

namespace zem::warp {

extern "C" {

// For k below `count`, work[k] = (xNum + k xNumStep) / (denom + k denomStep), and work[count + k]
// likewise from yNum.
void ownWarpPC(double* work, int count, double denom, double denomStep, double xNum,
               double xNumStep, double yNum, double yNumStep);

}  // extern "C"

// `Form` with its positions from ownWarpPC.
template <class Form>
struct DoublePerspective : Form {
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
};

}  // namespace zem::warp
