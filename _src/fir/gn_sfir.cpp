// The generic build's tables for the two passes of the separable filter.
#include "columnkernels.h"
#include "rowkernels.h"

using namespace zem;

// Four constant tables, two for each pass, are laid out for lookup by firIndex: seven depth slots
// in the order bits, 8-bit unsigned and signed, 16-bit unsigned and signed, 32-bit, float, with 36
// entries each. Float kernels thus start at 216, and firIndex(6, kAllChannels, kC4, kAnyTaps) is
// 216 + 24 + 6 + 2 = 248. Bits fill just the first three entries of their slot; the rest are null.
constinit const FirLineKernel zem::sepColLines[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(nmsColFIRn1u32sC1S)),
    ZEM_FIR_DEPTH(kColumnPass<uint8_t>),
    ZEM_FIR_DEPTH(kColumnPass<int8_t>),
    ZEM_FIR_DEPTH(kColumnPass<uint16_t>),
    ZEM_FIR_DEPTH(kColumnPass<int16_t>),
    ZEM_FIR_DEPTH(kColumnPass<int32_t>),
    ZEM_FIR_DEPTH(kColumnPass<float>),
};

// The tables of fir.h hold the same kernels, the float ones guarded for callers outside.
constinit const FirLineKernel sepColEntry[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(nmsColFIRn1u32sC1S)),
    ZEM_FIR_DEPTH(kColumnPass<uint8_t>),
    ZEM_FIR_DEPTH(kColumnPass<int8_t>),
    ZEM_FIR_DEPTH(kColumnPass<uint16_t>),
    ZEM_FIR_DEPTH(kColumnPass<int16_t>),
    ZEM_FIR_DEPTH(kColumnPass<int32_t>),
    ZEM_FIR_DEPTH(kGuardedFloats<kColumnPass<float>>),
};

// The float entries are bare, so whoever calls through this table must already hold a
// FullPrecision.
constinit const FirLineKernel zem::sepRowLines[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(RowFIRn32s1uC1S)),
    ZEM_FIR_DEPTH(kRowPass<uint8_t>),
    ZEM_FIR_DEPTH(kRowPass<int8_t>),
    ZEM_FIR_DEPTH(kRowPass<uint16_t>),
    ZEM_FIR_DEPTH(kRowPass<int16_t>),
    ZEM_FIR_DEPTH(kRowPass<int32_t>),
    ZEM_FIR_DEPTH(kRowPass<float>),
};

// Keep the slot order equal to that of sepRowLines, since one index must select the same kernel in
// both.
constinit const FirLineKernel sepRowEntry[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(RowFIRn32s1uC1S)),
    ZEM_FIR_DEPTH(kRowPass<uint8_t>),
    ZEM_FIR_DEPTH(kRowPass<int8_t>),
    ZEM_FIR_DEPTH(kRowPass<uint16_t>),
    ZEM_FIR_DEPTH(kRowPass<int16_t>),
    ZEM_FIR_DEPTH(kRowPass<int32_t>),
    ZEM_FIR_DEPTH(kGuardedFloats<kRowPass<float>>),
};
