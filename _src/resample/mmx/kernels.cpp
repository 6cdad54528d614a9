// The MMX build's choice of resampling kernels.
#include "../blur.h"
#include "integerlines.h"

namespace zem::resample {

const Conventions kConventions{.roundsToNearest = true, .decimatesInSingle = false};

void zoomLinear(const ZoomJob& job) { zoomLinearInVectors<PlainLinear<float>>(job); }
void zoomCubic(const ZoomJob& job) { zoomBy<PlainCubic>(job); }
void blurPiece(const BlurPiece& piece) { blurPlainly(piece, true); }

}  // namespace zem::resample
