// The core routines of the Fourier transform, and the records that they share with its driver.
//
// A direction is 1 for e^(-2 pi i nk / N) and -1 for the conjugate. Nothing here scales. Complex
// values are (Re, Im) pairs, and a packed row is X0, Re X1, Im X1, ... and, for even N, X(N/2).
#pragma once

#include <array>

#include "guards.h"

extern "C" {

struct OwnFftWork;

// Movers carry the current channel between the region and a buffer. A whole spectrum travels by
// columns: column 0, then each pair of columns interleaved, then the last one of an even width.
using OwnFftCore = int(OwnFftWork* work);
using OwnsFftLoad = void(int index, float* buffer, const OwnFftWork* work);
using OwnsFftSave = void(const float* buffer, int index, const OwnFftWork* work);
using OwnsFftLoadCcs = void(float* buffer, const OwnFftWork* work);
using OwnsFftSaveCcs = void(const float* buffer, const OwnFftWork* work);
using OwniFftLoad = void(int index, int* buffer, const OwnFftWork* work);
using OwniFftSave = void(const int* buffer, int index, const OwnFftWork* work);
using OwniFftSaveCcs = void(const int* buffer, const OwnFftWork* work);

// The transform in progress. An order is log2 of a power of two, and 0 for any other size.
struct OwnFftWork {
  int srcWidth, srcHeight, srcStep, srcChannels;
  int dstWidth, dstHeight, dstStep, dstChannels;
  char *srcData, *dstData;
  int srcXOffset, srcYOffset, dstXOffset, dstYOffset;
  int srcFirstChannel, dstFirstChannel;
  int nChannels, channel;
  int width, widthEven, widthOrder;
  int height, heightEven, heightOrder;
  int direction, scale;
  int intBufferCount, floatBufferCount;
  OwnFftCore *realCore, *ccsCore;
  OwnsFftLoad *loadRow, *loadCol;
  OwnsFftSave *saveRow, *saveCol;
  OwnsFftLoadCcs* loadCcs;
  OwnsFftSaveCcs* saveCcs;
  OwniFftLoad *iLoadRow, *iLoadCol;
  OwniFftSave *iSaveRow, *iSaveCol;
  OwniFftSaveCcs* iSaveCcs;
};

// ---- Tables. The two getters cache theirs in the context, and give null without memory. ----

const float* owncGetFftTwdTbl_In(int order);
const float* owncGetFftTwdTbl_Radix2(int order);
void ownFftCalcBitRevTbl(int* table, int order);            // 2^order entries
void ownFftCalcTwdTbl_cCore_Real(float* table, int order);  // 2^(order + 1)
void ownFftCalcTwdTbl_iCore(short* table, int order);       // 2^(order + 2)
void ownDftCalcTwdTbl_cCore(float* table, int length);      // 2 * length
void ownDftCalcTwdTbl_iCore(short* table, int length);      // 4 * length

// ---- Single precision ----

// n complex values in place; n is a power of two from 2 on.
void owncFft(float* buffer, int n, int direction, const float* twiddles, const int* bitReverse);

// From the transform of 2n real values, taken as n complex ones, to terms 1 to n - 1 of their own
// transform; and from those terms to what owncFft turns into the real values. Term 0 is the
// caller's.
void owncRealRecombine(float* buffer, int n, int direction, const float* table);
void owncCcsRecombine(float* buffer, int n, int direction, const float* table);

// Any length: complex to complex, real to packed, packed to real. `scratch` has room for
// zem::kDftScratch * n floats.
void ownDft_cCore(const float* in, float* out, int n, int direction, const float* table,
                  float* scratch);
void ownDft_cCore_Real(const float* in, float* out, int n, int direction, const float* table,
                       float* scratch);
void ownDft_cCore_Ccs(const float* in, float* out, int n, int direction, const float* table,
                      float* scratch);

void ownsbFftMpy1(float factor, float* buffer, int count);

// ---- Fixed point: the same, but that ownFft_iCore leaves the order to ownBitRev1_8 ----

void ownFft_iCore(int* buffer, int n, int direction, const short* table);
void ownBitRev1_8(void* buffer, int n, const int* bitReverse);
void ownjRealRecombine(int* buffer, int n, int direction, const short* table);
void ownjCcsRecombine(int* buffer, int n, int direction, const short* table);
void ownDft_iCore(const int* in, int* out, int n, int direction, const short* table);
void ownDft_iCore_Real(const int* in, int* out, int n, int direction, const short* table);
void ownDft_iCore_Ccs(const int* in, int* out, int n, int direction, const short* table);

// The last two round to nearest.
void ownibFftLeftShift(int* buffer, int count);
void ownibFftRightShift(int* buffer, int count, int shift);
void ownibFftDiv1(int divisor, int* buffer, int count);

}  // extern "C"

namespace zem {

constexpr int kDftScratch = 6;
constexpr int kFractionBits = 6;
constexpr int kCacheSlots = 32;

template <class T>
using CacheSlots = std::array<T, kCacheSlots>;

// What the block of zemGetContext holds. Buffers go by the order of their requests, the tables of
// direct transforms by their lengths, and all other tables by order.
struct FftContext {
  int reserved[9];
  CacheSlots<int> intBufferSize, floatBufferSize, floatDftLength, intDftLength;
  CacheSlots<int*> intBuffer;
  CacheSlots<float*> floatBuffer, fftTable, realRecombineTable, ccsRecombineTable;
  CacheSlots<short*> intFftTable;
  CacheSlots<float*> floatDftTable;
  CacheSlots<short*> intDftTable;
  CacheSlots<int*> bitReverseTable;
  OwnFftWork work;
};
static_assert(sizeof(FftContext) <= ZEM_CONTEXT_SIZE);

inline FftContext& fftContext() { return *static_cast<FftContext*>(zemGetContext()); }

// The table in `slot`, which build(table, key) fills on first use. Null without memory.
template <class T>
T* cachedTable(T*& slot, int64_t count, void (*build)(T*, int), int key) {
  if (slot) return slot;
  slot = Buffer<T>{count}.release();
  if (slot) build(slot, key);
  return slot;
}

// Calls visit(x, position, count) for each column, or pair of columns, of a packed spectrum: its
// first column, where it starts in a buffer by columns, and 1 or 2.
template <class Visit>
void forEachSpectrumColumn(Size size, Visit visit) {
  const ptrdiff_t height = size.height;
  visit(0, ptrdiff_t{0}, std::integral_constant<int, 1>{});
  int x = 1;
  for (; x + 1 < size.width; x += 2) visit(x, x * height, std::integral_constant<int, 2>{});
  if (x < size.width) visit(x, x * height, std::integral_constant<int, 1>{});
}

}  // namespace zem
