// The arithmetic kernels of the generic build.
#include "kernels.h"

namespace zem {

void addBlock(const Block& block) { mapAnyDepth(block, Add{}); }
void subtractBlock(const Block& block) { mapAnyDepth(block, Subtract{}); }
void multiplyBlock(const Block& block) { mapAnyDepth(block, Multiply{}); }
void squareBlock(const Block& block) { mapAnyDepth(block, Square{}); }
void subtractConstantBlock(const Block& block, SubtractConstant op) { mapIntegerDepth(block, op); }
void shiftBlock(const Block& block, ShiftRight op) { mapIntegerDepth(block, op); }

// Negates whatever is not >= 0.
void absFloatBlock(const Block& block) {
  // The depth of the block is not looked at here, so the caller must pass 32F samples only.
  mapSamples<uint32_t>(block, [](uint32_t bits) {
    // -0.0 equals kFloatSign and so stays as it is, while -1.0, 0xBF800000, becomes 0x3F800000.
    // The NaN test adds the NaNs with a clear sign, which come out with it set.
    return bits > kFloatSign || isNanBits(bits) ? bits ^ kFloatSign : bits;
  });
}

}  // namespace zem
