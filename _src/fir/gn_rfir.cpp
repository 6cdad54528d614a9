// The generic build's tables for filtering along rows.
#include "rowkernels.h"

namespace zem {
namespace {

// Two and four taps are padded to three and five.
int RowFirLen(int, int n) { return n == 2 || n == 4 ? n + 1 : n; }

int RowFirIdx8u(int n) {
  const int length = RowFirLen(1, n);
  return length == 3 ? kThreeTaps : length == 5 ? kFiveTaps : kAnyTaps;
}

// Ints and floats alike, since the taps are moved as words.
void* RowTaps(int channels, const int* callerTaps, int n) {
  return storeTaps(callerTaps, n, RowFirLen(channels, n));
}

}  // namespace
}  // namespace zem

using namespace zem;

const FirLengthFunc RowLength[ZEM_DEPTH_SLOTS] = {RowFirLen, RowFirLen, RowFirLen, RowFirLen,
                                                  RowFirLen, RowFirLen, RowFirLen};
const FirTapsFunc rowTaps[ZEM_DEPTH_SLOTS] = {RowTaps, RowTaps, RowTaps, RowTaps,
                                              RowTaps, RowTaps, RowTaps};
const FirClassFunc RowFirIdx[ZEM_DEPTH_SLOTS] = {RowFirIdx8u, RowFirIdx8u, RowFirIdx8u, RowFirIdx8u,
                                                 RowFirIdx8u, RowFirIdx8u, RowFirIdx8u};

constinit const FirLineKernel zem::rowLines[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(RowFIRn1u1uC1S)), ZEM_FIR_DEPTH(kRowFilter<uint8_t>),
    ZEM_FIR_DEPTH(kRowFilter<int8_t>),         ZEM_FIR_DEPTH(kRowFilter<uint16_t>),
    ZEM_FIR_DEPTH(kRowFilter<int16_t>),        ZEM_FIR_DEPTH(kRowFilter<int32_t>),
    ZEM_FIR_DEPTH(kRowFilter<float>),
};

// The tables of fir.h hold the same kernels, the float ones guarded for callers outside.
constinit const FirLineKernel rowFirEntry[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(RowFIRn1u1uC1S)),
    ZEM_FIR_DEPTH(kRowFilter<uint8_t>),
    ZEM_FIR_DEPTH(kRowFilter<int8_t>),
    ZEM_FIR_DEPTH(kRowFilter<uint16_t>),
    ZEM_FIR_DEPTH(kRowFilter<int16_t>),
    ZEM_FIR_DEPTH(kRowFilter<int32_t>),
    ZEM_FIR_DEPTH(kGuardedFloats<kRowFilter<float>>),
};
