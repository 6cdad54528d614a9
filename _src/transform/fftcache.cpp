// The buffers and tables that the Fourier transform keeps between calls.
#include "fft.h"

using namespace zem;

namespace {

// A slot keeps the largest buffer ever asked of it.
template <class T>
T* nextBuffer(int count, int& used, CacheSlots<T*>& buffers, CacheSlots<int>& sizes) {
  // used counts the buffers handed out so far, so successive calls get different slots.
  if (count <= 0 || used >= kCacheSlots) return nullptr;
  const int slot = used++;
  // A slot that holds 100 serves 80 as it is, while 200 replaces it: the old contents are lost and
  // earlier pointers to it become invalid.
  if (sizes[slot] < count) {
    zemFree(buffers[slot]);
    buffers[slot] = Buffer<T>{count}.release();
    // A size of 0 after a failure makes the next request try again.
    sizes[slot] = buffers[slot] ? count : 0;
  }
  return buffers[slot];
}

template <class T>
const T* tableByLength(int length, int perTerm, CacheSlots<T*>& tables, CacheSlots<int>& lengths,
                       void (*build)(T*, int)) {
  for (int slot = 0; slot < kCacheSlots && length > 0; ++slot) {
    // Takes the first slot that is empty or has this length. No table is evicted, so a new length
    // gets null once all slots are taken.
    if (tables[slot] && lengths[slot] != length) continue;
    lengths[slot] = length;
    return cachedTable(tables[slot], int64_t{perTerm} * length, build, length);
  }
  return nullptr;
}

template <class... Slots>
void freeAll(Slots&... slots) {
  // Frees slot i of each array in turn. The exchange leaves null behind, so a repeated call does
  // no harm.
  for (int i = 0; i < kCacheSlots; ++i) (zemFree(std::exchange(slots[i], nullptr)), ...);
}

}  // namespace

float* ownFftGetBuffer_s(int count, OwnFftWork* work) {
  return nextBuffer(count, work->floatBufferCount, fftContext().floatBuffer,
                    fftContext().floatBufferSize);
}

int* ownFftGetBuffer_i(int count, OwnFftWork* work) {
  return nextBuffer(count, work->intBufferCount, fftContext().intBuffer,
                    fftContext().intBufferSize);
}

const int* ownFftGetBitRev(int order) {
  // Order 3 asks for 8 entries. The order indexes the cache directly, so the caller must keep it
  // in range.
  return cachedTable(fftContext().bitReverseTable[order], int64_t{1} << order, ownFftCalcBitRevTbl,
                     order);
}

const float* ownFftGetTwdTbl_cCore_Real(int order) {
  return cachedTable(fftContext().realRecombineTable[order], int64_t{2} << order,
                     ownFftCalcTwdTbl_cCore_Real, order);
}

const short* ownFftGetTwdTbl_iCore(int order) {
  return cachedTable(fftContext().intFftTable[order], int64_t{4} << order, ownFftCalcTwdTbl_iCore,
                     order);
}

const float* ownDftGetTwdTbl_cCore(int length) {
  return tableByLength(length, 2, fftContext().floatDftTable, fftContext().floatDftLength,
                       ownDftCalcTwdTbl_cCore);
}

const short* ownDftGetTwdTbl_iCore(int length) {
  return tableByLength(length, 4, fftContext().intDftTable, fftContext().intDftLength,
                       ownDftCalcTwdTbl_iCore);
}

void ownFftFreeWork() {
  FftContext& c = fftContext();
  c.work.intBufferCount = c.work.floatBufferCount = 0;
  // Sizes must go with the buffers, or nextBuffer would take a freed slot for large enough and
  // return null.
  c.intBufferSize = c.floatBufferSize = c.floatDftLength = c.intDftLength = {};
  freeAll(c.intBuffer, c.floatBuffer, c.fftTable, c.realRecombineTable, c.ccsRecombineTable,
          c.intFftTable, c.floatDftTable, c.intDftTable, c.bitReverseTable);
}
