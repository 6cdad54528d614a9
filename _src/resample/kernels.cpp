// The generic build's choice of resampling kernels.
#include "blur.h"
#include "zoomlines.h"

namespace zem::resample {

const Conventions kConventions{.roundsToNearest = false, .decimatesInSingle = false};

void zoomLinear(const ZoomJob& job) { zoomBy<PlainLinear>(job); }
void zoomCubic(const ZoomJob& job) { zoomBy<PlainCubic>(job); }
void blurPiece(const BlurPiece& piece) { blurPlainly(piece); }

}  // namespace zem::resample
