// The wavelet row kernels of the MMX build. MMX has no float arithmetic, and the C runtime copies
// faster than it can, so they are the plain ones.
#include "waveletrows.h"

void asmCvrtVector8Uto32F(const unsigned char* src, float* dst, int n, const float* table) {
  CvrtVector8Uto32F(src, dst, n, table);
}

void mmxCopyVector32F(const float* src, float* dst, int n) { CopyVector32F(src, dst, n); }

void asmConvDown2Vector32F(const float* src, float* dst, int n, const float* taps, int len) {
  ConvDown2Vector32F(src, dst, n, taps, len);
}

void asmUp2ConvVector32F(const float* src, float* dst, int n, const float* taps, int len,
                         int parity) {
  Up2ConvVector32F(src, dst, n, taps, len, parity);
}

void asmUp2ConvAddVector32F(const float* src, float* dst, int n, const float* taps, int len,
                            int parity) {
  Up2ConvAddVector32F(src, dst, n, taps, len, parity);
}

void asmColumnDPSPacket32F(const float* rows, int n, int rowStep, float* dst, const float* taps,
                           int len) {
  ColumnDPSPacket32F(rows, n, rowStep, dst, taps, len);
}

void asmColumnDualDPSPacket32F8U(const float* rowsA, const float* rowsB, int n, int rowStep,
                                 unsigned char* dst, const float* tapsA, int nA, const float* tapsB,
                                 int nB) {
  ColumnDualDPSPacket32F8U(rowsA, rowsB, n, rowStep, dst, tapsA, nA, tapsB, nB);
}
