// Float kernels in the MMX build, which has no float vectors and runs them as the generic one does.
#include "integerchain.h"

namespace zem {

void chooseFloatKernels(OwnConvChain& chain) { chooseFloatRows(chain, ZEM_DEPTH_32F); }

OwnRowDriver* floatDriverFor(int, int) { return nullptr; }

// The plain line kernels work out every sample; the mask chooses among them when they are stored.
bool floatLinesReadMask() { return false; }

}  // namespace zem
