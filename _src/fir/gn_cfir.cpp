// The generic build's tables for filtering along columns.
#include "columnkernels.h"

namespace zem {
namespace {

int GetColFilterLength(int, int n) { return n; }

int ColFirIdx8u(int n) { return n == 3 ? kThreeTaps : n == 5 ? kFiveTaps : kAnyTaps; }

// Ints and floats alike, since the taps are moved as words.
void* ColTaps(int, const int* callerTaps, int n) { return storeTaps(callerTaps, n, n); }

}  // namespace
}  // namespace zem

using namespace zem;

const FirLengthFunc ColLength[ZEM_DEPTH_SLOTS] = {
    GetColFilterLength, GetColFilterLength, GetColFilterLength, GetColFilterLength,
    GetColFilterLength, GetColFilterLength, GetColFilterLength};
const FirTapsFunc colTaps[ZEM_DEPTH_SLOTS] = {ColTaps, ColTaps, ColTaps, ColTaps,
                                              ColTaps, ColTaps, ColTaps};
const FirClassFunc ColFirIdx[ZEM_DEPTH_SLOTS] = {ColFirIdx8u, ColFirIdx8u, ColFirIdx8u, ColFirIdx8u,
                                                 ColFirIdx8u, ColFirIdx8u, ColFirIdx8u};

constinit const FirLineKernel zem::colLines[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(ColFIRn1u1uC1S)), ZEM_FIR_DEPTH(kColumnFilter<uint8_t>),
    ZEM_FIR_DEPTH(kColumnFilter<int8_t>),      ZEM_FIR_DEPTH(kColumnFilter<uint16_t>),
    ZEM_FIR_DEPTH(kColumnFilter<int16_t>),     ZEM_FIR_DEPTH(kColumnFilter<int32_t>),
    ZEM_FIR_DEPTH(kColumnFilter<float>),
};

// The tables of fir.h hold the same kernels, the float ones guarded for callers outside.
constinit const FirLineKernel colFirEntry[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(ColFIRn1u1uC1S)),
    ZEM_FIR_DEPTH(kColumnFilter<uint8_t>),
    ZEM_FIR_DEPTH(kColumnFilter<int8_t>),
    ZEM_FIR_DEPTH(kColumnFilter<uint16_t>),
    ZEM_FIR_DEPTH(kColumnFilter<int16_t>),
    ZEM_FIR_DEPTH(kColumnFilter<int32_t>),
    ZEM_FIR_DEPTH(kGuardedFloats<kColumnFilter<float>>),
};
