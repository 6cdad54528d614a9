// A perspective map along one row.
#include "perspective.h"

namespace zem::warp {

void ownWarpPC(double* work, int count, double denom, double denomStep, double xNum,
               double xNumStep, double yNum, double yNumStep) {
  for (int k = 0; k < count; ++k) {
    const double divisor = denom + k * denomStep;
    work[k] = (xNum + k * xNumStep) / divisor;
    work[count + k] = (yNum + k * yNumStep) / divisor;
  }
}

}  // namespace zem::warp
