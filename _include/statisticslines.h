// The core routines of the MMX and SSE builds for unmasked norms and thresholds. Steps count bytes.
#pragma once

#include <cstdint>

extern "C" {

// Each measures a - b, or a alone if b is null. A relative one (R) needs b and measures it too.
using OwnNormLargest = long double(const void* a, const void* b, int aStep, int bStep,
                                   int aPlaneStep, int bPlaneStep, int planes, int width,
                                   int height);
using OwnNormLargestPair = void(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                                int bPlaneStep, int planes, int width, int height, double* out1,
                                double* out2);
using OwnNormSum = void(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                        int bPlaneStep, int planes, int width, int height, std::uint64_t* sum);
using OwnNormSumPair = void(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                            int bPlaneStep, int planes, int width, int height, std::uint64_t* sum1,
                            std::uint64_t* sum2);

OwnNormLargest MMxNorm8UpC, MMxNorm8SpC, MMxNorm16UpC, MMxNorm16SpC;
OwnNormLargestPair MMxNorm8UpRC, MMxNorm8SpRC, MMxNorm16UpRC, MMxNorm16SpRC;
OwnNormSum MMxNorm8UpL1, MMxNorm8SpL1, MMxNorm16UpL1, MMxNorm16SpL1, MMxNorm8UpL2, MMxNorm8SpL2;
OwnNormSumPair MMxNorm8UpR1, MMxNorm8SpR1, MMxNorm16UpR1, MMxNorm16SpR1, MMxNorm8UpR2, MMxNorm8SpR2;

// Only in the SSE build.
OwnNormLargest VajNorm32SpC, VajNorm32FpC;
OwnNormLargestPair VajNorm32SpRC, VajNorm32FpRC;

// The maximum where a sample reaches the threshold, and 0 elsewhere. If planeLike, samples are
// consecutive and planes that many rows apart; otherwise pixels have that many channels.
using OwnThreshold = void(const void* src, void* dst, int srcStep, int dstStep, int srcChannels,
                          int dstChannels, int nProcessed, int width, int height, int srcPlaneRows,
                          int dstPlaneRows, int threshold, int planeLike);

// The same from one channel into bits.
using OwnThresholdBits = void(const void* src, void* dstRow, int dstFirstColumn, int srcStep,
                              int dstStep, int srcPixelBytes, int width, int height, int threshold,
                              int planeLike);

OwnThreshold ownThreshold8U, ownThreshold16U;
OwnThresholdBits ownThreshold8U1U, ownThreshold16U1U;

}  // extern "C"
