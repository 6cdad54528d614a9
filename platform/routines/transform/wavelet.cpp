// The wavelet row kernels in plain code.
#include "views.h"
#include "waveletrows.h"

using namespace zem;

namespace {

// Convolves src as if a zero stood between its samples, and skips the taps that would meet those
// zeros. With len 4 and parity 0, dst[0] has last = 3 and takes taps[1] * src[1] + taps[3] *
// src[0], while dst[1] has last = 4 and takes taps[0] * src[2] + taps[2] * src[1].
template <bool kAdd>
void upsample(const float* src, float* dst, int n, const float* taps, int len, int parity) {
  for (ptrdiff_t t = 0; t < n; ++t) {
    const ptrdiff_t last = t + len - 1 - parity;
    double sum = kAdd ? dst[t] : 0;
    // Starting c at the parity of last keeps last - c even, so the halving is exact.
    for (ptrdiff_t c = last % 2; c < len; c += 2) sum += double{taps[c]} * src[(last - c) / 2];
    dst[t] = static_cast<float>(sum);
  }
}

// Takes the taps from the last to the first as the rows go down, and continues from the given sum
// so that two columns can be chained.
double addColumn(double sum, const float* first, int rowStep, const float* taps, int len) {
  const View column = viewOfPlanes<float>(first, 0, rowStep);
  for (int j = 0; j < len; ++j)
    sum = roundedTo<double>(sum + double{*column.row<float>(j)} * taps[len - 1 - j]);
  return sum;
}

// Adding a half before the truncation rounds halves up: 2.5 becomes 3.
uint8_t FTOU8(float value) { return saturateTruncated<uint8_t>(value + 0.5); }

}  // namespace

void CvrtVector8Uto32F(const unsigned char* src, float* dst, int n, const float* /*table*/) {
  std::copy_n(src, n, dst);
}

void CopyVector32F(const float* src, float* dst, int n) {
  std::memcpy(dst, src, n * sizeof(float));
}

// Reads backwards from src[2 * k], so the caller must provide len - 1 samples before src. With len
// 4, dst[0] uses src[-3] to src[0].
void ConvDown2Vector32F(const float* src, float* dst, int n, const float* taps, int len) {
  for (ptrdiff_t k = 0; k < n; ++k) {
    double sum = 0;
    for (int c = 0; c < len; ++c) sum += double{taps[c]} * src[2 * k - c];
    dst[k] = static_cast<float>(sum);
  }
}

void Up2ConvVector32F(const float* src, float* dst, int n, const float* taps, int len, int parity) {
  upsample<false>(src, dst, n, taps, len, parity);
}

void Up2ConvAddVector32F(const float* src, float* dst, int n, const float* taps, int len,
                         int parity) {
  upsample<true>(src, dst, n, taps, len, parity);
}

void ColumnDPSPacket32F(const float* rows, int n, int rowStep, float* dst, const float* taps,
                        int len) {
  // The rows are accumulated in dst itself, so it has to start from zero.
  std::fill_n(dst, n, 0);
  for (int j = 0; j < len; ++j) {
    const float* row = viewOfPlanes<float>(rows, 0, rowStep).row<float>(j);
    const double tap = taps[len - 1 - j];
    for (int i = 0; i < n; ++i) dst[i] = static_cast<float>(dst[i] + tap * row[i]);
  }
}

void ColumnDualDPSPacket32F8U(const float* rowsA, const float* rowsB, int n, int rowStep,
                              unsigned char* dst, const float* tapsA, int nA, const float* tapsB,
                              int nB) {
  for (int i = 0; i < n; ++i) {
    const double low = addColumn(0, rowsA + i, rowStep, tapsA, nA);
    dst[i] = FTOU8(roundedTo<float>(addColumn(low, rowsB + i, rowStep, tapsB, nB)));
  }
}
