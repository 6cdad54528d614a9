// The core routines of bitmaps: where the parts of a block lie, and the run-length codec.
#pragma once

#include "guards.h"
#include "zem/bitmap.h"

extern "C" {

// The number of 32-bit words between the header and the bits.
int GetColorTableSize(const BITMAPINFOHEADER* dib);

// The bits of a packed bitmap.
char* GetImageData(const BITMAPINFOHEADER* dib);

// The bytes of `width` pixels of `bits` each, rounded up to `align`; -1 if they do not fit an int.
int GetAlignWidth(int width, int bits, int align);

// The uncompressed rows of a packed bitmap, to be freed with zemFree; null, without a report, if
// its stream is bad or memory ran out.
void* ownDecompressRLE(const BITMAPINFOHEADER* dib);

// Encodes the uncompressed bits of a packed bitmap in place. Gives 0 or ZEM_ERR_NO_MEMORY.
int ownCompressRLE(BITMAPINFOHEADER* dib);

}  // extern "C"

namespace zem {

static_assert(sizeof(BITMAPINFOHEADER) == 40 && alignof(BITMAPINFOHEADER) == 1);

constexpr int kDibAlign = 4;

inline int rowStepOf(const BITMAPINFOHEADER& dib) {
  return GetAlignWidth(dib.biWidth, dib.biBitCount, kDibAlign);
}

inline int64_t rowCountOf(const BITMAPINFOHEADER& dib) {
  return dib.biHeight < 0 ? -int64_t{dib.biHeight} : dib.biHeight;
}

// The bytes of the uncompressed bits; -1 if they do not fit an int.
inline int bitsSizeOf(const BITMAPINFOHEADER& dib) {
  return checkedProduct({rowStepOf(dib), rowCountOf(dib)});
}

inline bool isRunLength(const BITMAPINFOHEADER& dib) {
  return dib.biCompression == BI_RLE8 || dib.biCompression == BI_RLE4;
}

inline RGBQUAD* colorTableOf(const BITMAPINFOHEADER& dib) {
  auto* header = reinterpret_cast<char*>(const_cast<BITMAPINFOHEADER*>(&dib));
  return reinterpret_cast<RGBQUAD*>(header + dib.biSize);
}

// Pixel x of a row of 1, 4 or 8-bit indices. The first pixel has the top bits of its byte.
template <int kBits>
int indexAt(const uint8_t* row, int x) {
  constexpr int kPerByte = 8 / kBits;
  return (row[x / kPerByte] >> (8 - kBits - x % kPerByte * kBits)) & ((1 << kBits) - 1);
}

template <int kBits>
void setIndex(uint8_t* row, int x, int index) {
  constexpr int kPerByte = 8 / kBits;
  writeBits({row + x / kPerByte, x % kPerByte * kBits}, static_cast<uint8_t>(index << (8 - kBits)),
            leadingBits(kBits));
}

// The codec behind both the packed and the separate forms. The header has passed the checks.
Fault decodeRuns(const BITMAPINFOHEADER& dib, const void* stream, Buffer<uint8_t>& rows);
Fault encodeRuns(BITMAPINFOHEADER& dib, void* bits);

// A pair that begins with kEscape is one of these commands, or else counts literal pixels.
enum RunCode { kEscape = 0, kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2, kShortestLiteral = 3 };

}  // namespace zem
