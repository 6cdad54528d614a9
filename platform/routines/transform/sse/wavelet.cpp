// The wavelet row kernels of the SSE build, which sum in single precision.
#include "vectorfloat.h"
#include "views.h"
#include "waveletrows.h"

using namespace zem;
using namespace zem::simd;

namespace {

// Filters rows and columns of floats in vectors. The convolution kernels do whole vectors
// themselves and pass the remainder to the plain kernels, while the column kernels let
// forEachBlock supply the lane count for each block and build their sums with addColumns. That
// function pairs row j with taps[len - 1 - j], so the first row meets the last tap.
template <class Count>
Floats addColumns(Floats sum, const float* first, Count lanes, int rowStep, const float* taps,
                  int len) {
  const View rows = viewOfPlanes<float>(first, 0, rowStep);
  for (int j = 0; j < len; ++j)
    sum = sum + Floats::load(rows.row<float>(j), lanes) * Floats::splat(taps[len - 1 - j]);
  return sum;
}

// Eight outputs at a time: four from the even taps and four from the odd ones.
template <bool kAdd>
void upsample(const float* src, float* dst, int n, const float* taps, int len, int parity) {
  // Lane i is output t + 2i, since two outputs further on the same taps meet the next source
  // sample. With len = 4 and parity = 0, output 0 is taps[1] * src[1] + taps[3] * src[0].
  const auto everySecond = [&](ptrdiff_t t) {
    const ptrdiff_t last = t + len - 1 - parity;
    Floats sum = Floats::zero();
    for (ptrdiff_t c = last % 2; c < len; c += 2)
      sum = sum + Floats::splat(taps[c]) * Floats::load(src + (last - c) / 2);
    return sum;
  };
  const auto put = [](float* to, Floats sum) { (kAdd ? Floats::load(to) + sum : sum).store(to); };
  int t = 0;
  // t stays a multiple of 8, so t / 2 is the exact source offset for the remainder.
  for (; n - t >= 8; t += 8) {
    const Floats even = everySecond(t);
    const Floats odd = everySecond(t + 1);
    put(dst + t, interleaveLow(even, odd));
    put(dst + t + 4, interleaveHigh(even, odd));
  }
  (kAdd ? Up2ConvAddVector32F : Up2ConvVector32F)(src + t / 2, dst + t, n - t, taps, len, parity);
}

}  // namespace

void vajCvrtVector8Uto32F(const unsigned char* src, float* dst, int n, const float* /*table*/) {
  forEachBlock<Floats::kLanes>(
      n, [=](ptrdiff_t i, auto lanes) { Floats::load(src + i, lanes).store(dst + i, lanes); });
}

void vajConvDown2Vector32F(const float* src, float* dst, int n, const float* taps, int len) {
  ptrdiff_t k = 0;
  for (; n - k >= Floats::kLanes; k += Floats::kLanes) {
    Floats sum = Floats::zero();
    for (int c = 0; c < len; ++c) {
      // Outputs need every second sample: first[0], [2], [4] and [6]. Loading the second vector
      // from first + 3 rather than first + 4 ends the read at first[6], the last one needed. The
      // source must be readable len - 1 samples before src.
      const float* first = src + 2 * k - c;
      sum = sum + Floats::splat(taps[c]) *
                      shuffle<0, 2, 1, 3>(Floats::load(first), Floats::load(first + 3));
    }
    sum.store(dst + k);
  }
  ConvDown2Vector32F(src + 2 * k, dst + k, static_cast<int>(n - k), taps, len);
}

void vajUp2ConvVector32F(const float* src, float* dst, int n, const float* taps, int len,
                         int parity) {
  upsample<false>(src, dst, n, taps, len, parity);
}

void vajUp2ConvAddVector32F(const float* src, float* dst, int n, const float* taps, int len,
                            int parity) {
  upsample<true>(src, dst, n, taps, len, parity);
}

void vajColumnDPSPacket32F(const float* rows, int n, int rowStep, float* dst, const float* taps,
                           int len) {
  forEachBlock<Floats::kLanes>(n, [=](ptrdiff_t i, auto lanes) {
    addColumns(Floats::zero(), rows + i, lanes, rowStep, taps, len).store(dst + i, lanes);
  });
}

void vajColumnDualDPSPacket32F8U(const float* rowsA, const float* rowsB, int n, int rowStep,
                                 unsigned char* dst, const float* tapsA, int nA, const float* tapsB,
                                 int nB) {
  forEachBlock<Floats::kLanes>(n, [=](ptrdiff_t i, auto lanes) {
    // The first filter's sum is the starting value of the second. Adding 0.5 before truncation
    // rounds: 2.7 becomes 3.2 and is stored as 3.
    const Floats low = addColumns(Floats::zero(), rowsA + i, lanes, rowStep, tapsA, nA);
    storeTruncated(dst + i,
                   addColumns(low, rowsB + i, lanes, rowStep, tapsB, nB) + Floats::splat(0.5F),
                   lanes);
  });
}

// Makes earlier stores, streaming ones included, visible before any later store.
void vajSfence() { _mm_sfence(); }
