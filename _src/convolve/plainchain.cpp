// The convolution chain of the generic build, whose rows all hold floats.
#include "driver.h"

namespace zem {

void ownSetConvFun(OwnConvChain& chain, int depth) { chooseFloatRows(chain, depth); }

bool convolveBlock(const WindowBlock& block, const OwnConvChain& chain) {
  return feedChain<float>(block, chain, [](int) {});
}

}  // namespace zem
