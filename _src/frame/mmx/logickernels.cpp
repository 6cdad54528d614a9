// The logical kernels of the MMX and SSE builds.
#include "../logic.h"
#include "logiclines.h"

namespace zem {
namespace {

// By sizeSlot.
constexpr TwoSourceKernels kAndKernels[] = {
    {ownAndLine1, ownAnd8One1, ownAnd8Alpha1, ownAnd8LineMask1, ownAnd8OneMask1, ownAnd8AlphaMask1},
    {ownAndLine1, ownAnd16One1, ownAnd16Alpha1, ownAnd16LineMask1, ownAnd16OneMask1,
     ownAnd16AlphaMask1},
    {ownAndLine1, ownAnd32One1, ownAnd32Alpha1, ownAnd32LineMask1, ownAnd32OneMask1,
     ownAnd32AlphaMask1}};
// The first kernel is the same in all three rows, because combining whole lines bit by bit gives
// the same bytes whatever the sample size.
constexpr TwoSourceKernels kOrKernels[] = {
    {ownOrLine1, ownOr8One1, ownOr8Alpha1, ownOr8LineMask1, ownOr8OneMask1, ownOr8AlphaMask1},
    {ownOrLine1, ownOr16One1, ownOr16Alpha1, ownOr16LineMask1, ownOr16OneMask1, ownOr16AlphaMask1},
    {ownOrLine1, ownOr32One1, ownOr32Alpha1, ownOr32LineMask1, ownOr32OneMask1, ownOr32AlphaMask1}};
// The rows must stand in the same order as in the other two tables, since one sizeSlot index
// serves them all.
constexpr TwoSourceKernels kXorKernels[] = {
    {ownXorLine1, ownXor8One1, ownXor8Alpha1, ownXor8LineMask1, ownXor8OneMask1, ownXor8AlphaMask1},
    {ownXorLine1, ownXor16One1, ownXor16Alpha1, ownXor16LineMask1, ownXor16OneMask1,
     ownXor16AlphaMask1},
    {ownXorLine1, ownXor32One1, ownXor32Alpha1, ownXor32LineMask1, ownXor32OneMask1,
     ownXor32AlphaMask1}};

}  // namespace

void andBlock(const Block& block) {
  // Lengths go out in bytes because the shared line kernel does not know the sample size: 10
  // samples of 16 bits are 20 bytes to it. There are rows for 8, 16 and 32 bits only.
  runLineKernels(block, kAndKernels[sizeSlot(block.depth)], LengthUnit::kBytes);
}

void orBlock(const Block& block) {
  runLineKernels(block, kOrKernels[sizeSlot(block.depth)], LengthUnit::kBytes);
}

void xorBlock(const Block& block) {
  runLineKernels(block, kXorKernels[sizeSlot(block.depth)], LengthUnit::kBytes);
}

}  // namespace zem
