// A block as the rows that the per-sample line kernels of the MMX and SSE builds take.
//
// A kernel's name ends in its form. Line: consecutive samples. One: one sample per pixel, at a
// stride. Alpha: nProc samples per pixel, then a skip. With Mask, only the pixels whose bit is 1.
#pragma once

#include "pointwise.h"

namespace zem {

enum class RowForm { kLine, kOne, kAlpha, kLineMask, kOneMask, kAlphaMask };

// Strides are in bytes. With one source, b repeats a.
struct LineRow {
  const void* a;
  const void* b;
  void* dst;
  int width;
  int nProc;
  int aStride;
  int bStride;
  int dstStride;
  const uint8_t* mask = nullptr;
  int maskBit = 0;
};

inline RowForm formOf(const Block& block) {
  const int bytes = bytesPerSample(block.depth);
  if (block.mask) {
    if (block.isPacked(1, bytes)) return RowForm::kLineMask;
    return block.channels == 1 ? RowForm::kOneMask : RowForm::kAlphaMask;
  }
  if (block.isPacked(1, bytes) || block.isPacked(block.channels, bytes)) return RowForm::kLine;
  return block.channels == 1 ? RowForm::kOne : RowForm::kAlpha;
}

// Visits each row of each plane. In the Line forms a row's width counts samples.
template <class Visit>
void forEachLineRow(const Block& block, Visit visit) {
  const bool planar = block.isPacked(1, bytesPerSample(block.depth));
  const int nProc = planar ? 1 : block.channels;
  const int width = block.size.width * (formOf(block) == RowForm::kLine ? nProc : 1);
  for (int plane = 0; plane < (planar ? block.channels : 1); ++plane) {
    for (int y = 0; y < block.size.height; ++y) {
      const auto start = [&](const View& view) { return view.channel(plane).row<void>(y); };
      const ConstBitRow mask = block.mask.row(y);
      visit(LineRow{start(block.a), start(block.b), start(block.dst), width, nProc,
                    int(block.a.pixelStep), int(block.b.pixelStep), int(block.dst.pixelStep),
                    mask.bytes, mask.bit});
    }
  }
}

}  // namespace zem

extern "C" {

// Two sources. Strides, skips and lastOffset (that of a pixel's last processed sample) are in
// bytes. `length` counts bytes for logic and samples for arithmetic.
using OwnLine2 = void(const void* a, const void* b, void* dst, int length);
using OwnOne2 = void(const void* a, const void* b, void* dst, int aStride, int bStride,
                     int dstStride, int width);
using OwnAlpha2 = void(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                       int width, int nProc);
using OwnLineMask2 = void(const void* a, const void* b, void* dst, const unsigned char* mask,
                          int maskBit, int length);
using OwnOneMask2 = void(const void* a, const void* b, void* dst, const unsigned char* mask,
                         int aStride, int bStride, int dstStride, int maskBit, int width);
using OwnAlphaMask2 = void(const void* a, const void* b, void* dst, const unsigned char* mask,
                           int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                           int width);

// One source and a constant. `length` counts samples, but bytes in ownSubS...LineMask.
using OwnLine1 = void(const void* src, void* dst, int length, int value);
using OwnOne1 = void(const void* src, void* dst, int srcStride, int dstStride, int width,
                     int value);
using OwnAlpha1 = void(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                       int value);
using OwnLineMask1 = void(const void* src, void* dst, const unsigned char* mask, int maskBit,
                          int length, int value);
using OwnOneMask1 = void(const void* src, void* dst, const unsigned char* mask, int srcStride,
                         int dstStride, int maskBit, int width, int value);
using OwnAlphaMask1 = void(const void* src, void* dst, const unsigned char* mask, int srcStride,
                           int dstStride, int maskBit, int lastOffset, int width, int value);

}  // extern "C"

namespace zem {

// The kernels of one operation and depth. Forms without a kernel are null.
struct TwoSourceKernels {
  OwnLine2* line = nullptr;
  OwnOne2* one = nullptr;
  OwnAlpha2* alpha = nullptr;
  OwnLineMask2* lineMask = nullptr;
  OwnOneMask2* oneMask = nullptr;
  OwnAlphaMask2* alphaMask = nullptr;
};

struct ConstantKernels {
  OwnLine1* line = nullptr;
  OwnOne1* one = nullptr;
  OwnAlpha1* alpha = nullptr;
  OwnLineMask1* lineMask = nullptr;
  OwnOneMask1* oneMask = nullptr;
  OwnAlphaMask1* alphaMask = nullptr;
};

enum class LengthUnit { kSamples, kBytes };

// Hands the rows of a block to the kernel for its form. False if there is none.
bool runLineKernels(const Block& block, const TwoSourceKernels& kernels, LengthUnit unit);

// `maskedUnit` is that of lineMask.
bool runLineKernels(const Block& block, const ConstantKernels& kernels, int value,
                    LengthUnit maskedUnit);

}  // namespace zem
