// The row kernels of the wavelet transform: plain ones, and those of the MMX and SSE builds, which
// agree with them to within float rounding. Row steps are in bytes.
#pragma once

extern "C" {

// `table` holds the 256 values as floats.
using OwnWtConvert = void(const unsigned char* src, float* dst, int n, const float* table);
using OwnWtCopy = void(const float* src, float* dst, int n);

// dst[k] = the sum of taps[c] * src[2k - c].
using OwnWtDown = void(const float* src, float* dst, int n, const float* taps, int len);

// dst[t] gets, or gains, the sum of taps[c] * src[(t + len - 1 - parity - c) / 2] over the taps for
// which that halving is exact.
using OwnWtUp = void(const float* src, float* dst, int n, const float* taps, int len, int parity);

// dst = the sum of row j * taps[len - 1 - j]; the second form adds two such sums and rounds half
// up.
using OwnWtColumn = void(const float* rows, int n, int rowStep, float* dst, const float* taps,
                         int len);
using OwnWtDualColumn = void(const float* rowsA, const float* rowsB, int n, int rowStep,
                             unsigned char* dst, const float* tapsA, int nA, const float* tapsB,
                             int nB);

OwnWtConvert CvrtVector8Uto32F, asmCvrtVector8Uto32F, vajCvrtVector8Uto32F;
OwnWtCopy CopyVector32F, mmxCopyVector32F;
OwnWtDown ConvDown2Vector32F, asmConvDown2Vector32F, vajConvDown2Vector32F;
OwnWtUp Up2ConvVector32F, asmUp2ConvVector32F, vajUp2ConvVector32F;
OwnWtUp Up2ConvAddVector32F, asmUp2ConvAddVector32F, vajUp2ConvAddVector32F;
OwnWtColumn ColumnDPSPacket32F, asmColumnDPSPacket32F, vajColumnDPSPacket32F;
OwnWtDualColumn ColumnDualDPSPacket32F8U, asmColumnDualDPSPacket32F8U, vajColumnDualDPSPacket32F8U;

// Completes the stores of the vaj kernels.
void vajSfence();

}  // extern "C"
