// The generic build's choice of float-scaling kernels.
#include "scaling.h"

namespace zem {

void scaleBlock(const Scaling& scaling, const ScaleBlock& block) { scaleSamples(scaling, block); }

}  // namespace zem
