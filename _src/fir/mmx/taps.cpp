// Preparing taps for the MMX and SSE builds.
#include "simdfir.h"

using namespace zem;

namespace {

// The caller's taps in their stored order, and 0 on both sides of them.
struct Taps {
  const int* caller;
  int n;

  // The index runs against the caller's array, which prepare in rckernel.cpp has already reversed:
  // with n = 3, taps[0] is caller[2], while taps[-1] and taps[3] are 0. Those zeros let the
  // writers below pad and shift without tests of their own.
  int operator[](int j) const { return j >= 0 && j < n ? caller[n - 1 - j] : 0; }
};

// Writes values one after another into a new block.
class Writer {
 public:
  // No put checks for room, so the bytes asked for here must cover all that is written later.
  explicit Writer(int64_t bytes) : block_{bytes}, next_{block_.data()} {}

  template <class Word>
  void put(int value) {
    if (!block_) return;
    const auto word = static_cast<Word>(value);
    std::memcpy(next_, &word, sizeof word);
    next_ += sizeof word;
  }

  void putPlain(Taps taps, int count) {
    for (int j = 0; j < count; ++j) put<int32_t>(taps[j]);
  }

  void putBias(Taps taps) {
    uint32_t sum = 0;
    for (int j = 0; j < taps.n; ++j) sum += taps[j];
    // The sum is unsigned, so a large one wraps instead of overflowing. Taps 1, 2, 1 give 4 << 15
    // = 131072, stored twice.
    for (int copy = 0; copy < 2; ++copy) put<int32_t>(static_cast<int>(sum << 15));
  }

  template <class Word>
  void putPhases(Taps taps, int length) {
    // Each group of four taps is stored four times, shifted by 0 to 3 places. With n = 3 and
    // length 8 the first group is t0 t1 t2 0, 0 t0 t1 t2, 0 0 t0 t1, 0 0 0 t0, and the second
    // holds what was pushed out, such as t1 t2 0 0 in its last row.
    for (int first = 0; first < length; first += 4) {
      for (int i = 0; i < 16; ++i) put<Word>(taps[first + i % 4 - i / 4]);
    }
  }

  void* finish() { return block_.release(); }

 private:
  Buffer<uint8_t> block_;
  uint8_t* next_;
};

}  // namespace

int RowFirLen32s(int /*channels*/, int n) { return n == 2 || n == 4 ? n + 1 : n; }

int GetRowExtUsrLength(int channels, int n) { return channels == 1 ? RowFirLen32s(1, n) : n; }

int RowFirLen8u(int channels, int n) {
  // The shifted copies need up to 3 more places for one channel and 1 more for several: n = 3
  // gives 8 and 4.
  return channels == 1 ? roundedUp(n + 3, 4) : roundedUp(n + 1, 2);
}

int ColFirLen(int /*channels*/, int n) { return roundedUp(n, 2); }

void* RowTaps8u(int channels, const int* callerTaps, int n) {
  const Taps taps{callerTaps, n};
  const int plain = roundedUp(GetRowExtUsrLength(channels, n), 2);
  const int length = RowFirLen8u(channels, n);
  const int paired = roundedUp(channels, 2);
  // Both table layouts fit this size: one channel has paired = 2 and so 8 bytes per place. For n =
  // 3 that is 16 + 8 + 64 = 88 bytes.
  Writer out{int64_t{4} * plain + 8 + int64_t{4} * paired * length};
  out.putPlain(taps, plain);
  out.putBias(taps);
  if (channels == 1) out.putPhases<int16_t>(taps, length);
  for (int j = 0; channels != 1 && j < length; j += 2) {
    for (int k = 0; k < paired; k += 2) {
      // Two channels share eight words: the pair of taps from j for each, then the pair from j - 1
      // for each. With 3 channels the fourth lane gets zeros.
      for (int i = 0; i < 8; ++i)
        out.put<int16_t>(k + i / 2 % 2 < channels ? taps[j + i % 2 - i / 4] : 0);
    }
  }
  return out.finish();
}

void* ColTaps8u(int channels, const int* callerTaps, int n) {
  const Taps taps{callerTaps, n};
  const int length = ColFirLen(channels, n);
  Writer out{int64_t{6} * length + 8};
  out.putPlain(taps, length);
  out.putBias(taps);
  for (int k = 0; k < length; ++k) out.put<int16_t>(taps[k]);
  return out.finish();
}

#ifdef _ZEM_XR2

void* RowTaps32f(int channels, const int* callerTaps, int n) {
  if (channels != 1) return storeTaps(callerTaps, n, n);
  const int plain = roundedUp(GetRowExtUsrLength(1, n), 4);
  const int length = RowFirLen32f(1, n);
  Writer out{4 * (plain + int64_t{4} * length)};
  out.putPlain({callerTaps, n}, plain);
  out.putPhases<int32_t>({callerTaps, n}, length);
  return out.finish();
}

void* ColTaps32f(int channels, const int* callerTaps, int n) {
  const Taps taps{callerTaps, n};
  const int length = ColFirLen(channels, n);
  Writer out{4 * (roundedUp(n, 4) + int64_t{4} * length)};
  // filterColumns in sse/floats.cpp finds the repeated taps at this same rounded offset, so the
  // two must change together.
  out.putPlain(taps, roundedUp(n, 4));
  for (int k = 0; k < length; ++k) {
    for (int lane = 0; lane < 4; ++lane) out.put<int32_t>(taps[k]);
  }
  return out.finish();
}

#else

void* RowTaps32f(int channels, const int* callerTaps, int n) {
  return storeTaps(callerTaps, n, RowFirLen32s(channels, n));
}

void* ColTaps32f(int channels, const int* callerTaps, int n) {
  return storeTaps(callerTaps, n, ColFirLen(channels, n));
}

#endif
