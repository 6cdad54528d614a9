// The arithmetic kernels that differ between the builds. None of them takes a 1-bit block.
#pragma once

#include "arithmetic.h"
#include "pointwise.h"

namespace zem {

void addBlock(const Block& block);
void subtractBlock(const Block& block);
void multiplyBlock(const Block& block);
void squareBlock(const Block& block);
void absFloatBlock(const Block& block);

// Integer depths only.
void subtractConstantBlock(const Block& block, SubtractConstant op);
void shiftBlock(const Block& block, ShiftRight op);

// Plain code for any of them.
template <class Op>
void mapAnyDepth(const Block& block, Op op) {
  withSampleType(block.depth, [&]<Sample T>() { mapSamples<T>(block, op); });
}

template <class Op>
void mapIntegerDepth(const Block& block, Op op) {
  withIntegerType(block.depth, [&]<Sample T>() { mapSamples<T>(block, op); });
}

// Floats are negated as bits, so that a NaN keeps its payload.
constexpr uint32_t kFloatSign = 0x80000000;
constexpr uint32_t kFloatInfinity = 0x7F800000;

constexpr bool isNanBits(uint32_t bits) { return (bits & ~kFloatSign) > kFloatInfinity; }

}  // namespace zem
