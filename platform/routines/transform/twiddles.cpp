// The tables of the Fourier transform, computed in double precision.
#include "twiddles.h"
#include "fourier.h"
#include "mixedradix.h"

using namespace zem;

// Reduces the angle to the first quadrant and lets the quotient pick the signs and the swap, so
// quarter turns come out exact rather than with the residue of cos(pi / 2). For k = 3 and n = 8,
// quarters is 12, the quotient 1 and the remainder 4: the angle is pi / 4 and the result (-0.707,
// -0.707).
Complex<double> zem::rootOfUnity(int64_t k, int64_t n) {
  const int64_t quarters = 4 * (k % n);
  const double angle =
      std::numbers::pi / 2 * static_cast<double>(quarters % n) / static_cast<double>(n);
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  switch (quarters / n) {
    case 0: return {cosine, -sine};
    case 1: return {-sine, -cosine};
    case 2: return {-cosine, sine};
    default: return {sine, cosine};
  }
}

namespace {

// The first `count` powers of the n-th root.
void storeRoots(float* table, int count, int64_t n) {
  for (ptrdiff_t k = 0; k < count; ++k) {
    const Complex<double> root = rootOfUnity(k, n);
    table[2 * k] = static_cast<float>(root.re);
    table[2 * k + 1] = static_cast<float>(root.im);
  }
}

void storeHalfTurn(float* table, int order) {
  storeRoots(table, 1 << (order - 1), int64_t{1} << order);
}

// Each stage writes 12 * quarter floats, which keeps the sum of all stages below 4 << order. Order
// 5 runs the quarters 2 and 8 and writes 24 + 96 = 120 floats of 128. Taking k in pairs relies on
// quarter being even.
void storeStageTwiddles(float* table, int order) {
  for (int64_t quarter = firstQuarter(1 << order); 4 * quarter <= 1 << order; quarter *= 4) {
    for (int64_t k = 0; k < quarter; k += 2) {
      for (int power = 1; power <= 3; ++power) {
        const Complex<double> a = rootOfUnity(power * k, 4 * quarter);
        const Complex<double> b = rootOfUnity(power * (k + 1), 4 * quarter);
        for (const double value : {a.re, a.re, b.re, b.re, -a.im, a.im, -b.im, b.im})
          *table++ = static_cast<float>(value);
      }
    }
  }
}

}  // namespace

const float* owncGetFftTwdTbl_In(int order) {
  return cachedTable(fftContext().fftTable[order], int64_t{4} << order, storeStageTwiddles, order);
}

const float* owncGetFftTwdTbl_Radix2(int order) {
  return cachedTable(fftContext().ccsRecombineTable[order], int64_t{1} << order, storeHalfTurn,
                     order);
}

// Entry i halves the finished entry i / 2 and puts the low bit of i on top, so the entries must be
// filled in ascending order. With order 3, entry 6 is 6 / 2 | 0 = 3.
void ownFftCalcBitRevTbl(int* table, int order) {
  table[0] = 0;
  for (int i = 1; i < 1 << order; ++i) table[i] = table[i / 2] / 2 | (i & 1) << (order - 1);
}

// The order is raised by one so that the half turn holds 1 << order roots.
void ownFftCalcTwdTbl_cCore_Real(float* table, int order) { storeHalfTurn(table, order + 1); }

void ownDftCalcTwdTbl_cCore(float* table, int length) { storeRoots(table, length, length); }

void ownFftCalcTwdTbl_iCore(short* table, int order) { ownDftCalcTwdTbl_iCore(table, 1 << order); }

// Each root takes four shorts, and 1.0 is stored as 16384.
void ownDftCalcTwdTbl_iCore(short* table, int length) {
  for (int k = 0; k < length; ++k) {
    const Complex<double> root = rootOfUnity(k, length);
    for (const double value : {root.re, root.im, root.re, -root.im})
      *table++ = saturateRounded<short>(value * (1 << kTwiddleBits));
  }
}
