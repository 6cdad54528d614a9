// Float kernels in the SSE build: their place in the chain, and the drivers of a lone 3 x 3 one.
#include "../mmx/integerchain.h"

namespace zem {

void chooseFloatKernels(OwnConvChain& chain) {
  // By three channels, and by mask.
  constexpr OwnLineKernel* kLines[2][2] = {{ownsdConv32FC1K3VAJ, ownsdConv32FC1K3MVAJ},
                                           {ownsdConv32FC3K3VAJ, ownsdConv32FC3K3MVAJ}};
  // Has to run first: the loop reads the lineKernel it leaves in each slot to learn which kernels
  // can go by lines, and then overwrites it.
  chooseFloatRows(chain, ZEM_DEPTH_32F);
  for (int i = 0; i < chain.nKernels; ++i) {
    OwnConvSlot& slot = chain.slots[i];
    const bool unrolled = slot.lineKernel && chain.kernels[i]->nCols == 3;
    // With pixelStep 3 and a mask this picks kLines[1][1], ownsdConv32FC3K3MVAJ. A kernel of
    // another width gets nullptr and is left with genKernel.
    slot.lineKernel = unrolled ? kLines[chain.pixelStep == 3][chain.masked] : nullptr;
    slot.genKernel = ownsdConvolve32FVAJ;
  }
}

bool floatLinesReadMask() { return true; }

OwnRowDriver* floatDriverFor(int side, int channels) {
  // Null means that there is no driver for this side. Channel counts other than 1 get the
  // three-channel driver, so callers have to pass 1 or 3.
  if (side != 3) return nullptr;
  return channels == 1 ? ownConv2D32FC1RK3 : ownConv2D32FC3RK3;
}

}  // namespace zem

using namespace zem;

int ownConv2D32FC1RK3(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                      OwnConvSlot* slot, const ZemImage* mask) {
  return driveRows({src, srcStep, dst, dstStep, len, height, slot, mask}, 1, ownsdZConv32FC1K3VAJ,
                   ownsdZConv32FC1K3MVAJ);
}

int ownConv2D32FC3RK3(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                      OwnConvSlot* slot, const ZemImage* mask) {
  return driveRows({src, srcStep, dst, dstStep, len, height, slot, mask}, 3, ownsdZConv32FC3K3VAJ,
                   ownsdZConv32FC3K3MVAJ);
}
