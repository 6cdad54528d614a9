// The frame of the operations that make each destination sample from the samples at the same place
// in one or two sources, and the loops that their kernels share.
#pragma once

#include "checks.h"
#include "functionref.h"
#include "masks.h"
#include "views.h"

namespace zem {

// A rectangle of pixels in memory, ready for a kernel. Each view starts at the first processed
// channel. A source that the operation does not have repeats another view.
struct Block {
  int depth;
  Size size;
  int channels;
  View a;
  View b;
  View dst;
  MaskView mask;

  bool isPacked(int count, ptrdiff_t sampleBytes) const {
    return a.isPacked(count, sampleBytes) && b.isPacked(count, sampleBytes) &&
           dst.isPacked(count, sampleBytes);
  }

  // A 1-bit image in pixel order has only one channel to address.
  int bitPlanes() const {
    const bool planar = a.channelStep != 0 && b.channelStep != 0 && dst.channelStep != 0;
    return planar ? channels : std::min(channels, 1);
  }
};

using BlockKernel = FunctionRef<void(const Block&)>;

// The two-source frame: checks the headers, then that depth, data order and processed channels
// agree; combines the masks; and hands `kernel` the common region, whole or piece by piece. An
// operation that does not serve the depth passes the message to refuse it with.
void combineImages(const Reporter& report, const ZemImage* srcImageA, const ZemImage* srcImageB,
                   ZemImage* dstImage, BlockKernel kernel, const char* depthRefusal = nullptr);

// The same with one source.
void mapImage(const Reporter& report, const ZemImage* srcImage, ZemImage* dstImage,
              BlockKernel kernel, const char* depthRefusal = nullptr);

// Samples of a block that lie evenly spaced in each image.
template <Sample T>
struct SampleRun {
  ptrdiff_t count;
  T* a;
  T* b;
  T* dst;
  ptrdiff_t aStride;
  ptrdiff_t bStride;
  ptrdiff_t dstStride;

  bool contiguous() const { return aStride == 1 && bStride == 1 && dstStride == 1; }
};

// On x86-64 the compiler vectorises plain code; on i386 plain code has no vectors.
inline constexpr bool kPlainCodeHasVectors = sizeof(void*) == 8;

// Runs shorter than this take a scalar loop where plain code has vectors.
inline constexpr ptrdiff_t kShortRun = 16;

// Stands in the body of a loop that the compiler is to keep scalar. On the runs of a mask and the
// rows of small images the compiler's vectors, with their tests of overlap and stride and their
// tails, take longer than plain code; the results are the same either way. No compiler vectorises
// a loop with a statement of assembly in it, and an empty one costs no instruction; unlike an
// attribute on a function, it leaves the loop's calls free to be inlined.
inline void keepScalar() {
  if constexpr (kPlainCodeHasVectors) asm("");
}

// Visits every selected sample of a block once, in runs as long as its layout allows.
template <Sample T, class Visit>
void forEachSampleRun(const Block& block, Visit visit) {
  const bool packed = block.isPacked(block.channels, sizeof(T));
  const int passes = packed ? 1 : block.channels;
  const ptrdiff_t samplesPerPixel = packed ? block.channels : 1;
  const auto strideOf = [&](const View& view) { return packed ? 1 : view.stride<T>(); };
  SampleRun<T> run{0, {}, {}, {}, strideOf(block.a), strideOf(block.b), strideOf(block.dst)};

  for (int y = 0; y < block.size.height; ++y) {
    forEachRun(block.mask.row(y), block.size.width, [&](int x, int length) {
      run.count = length * samplesPerPixel;
      for (int c = 0; c < passes; ++c) {
        const auto startOf = [&](const View& view) {
          return view.channel(c).row<T>(y) + x * view.stride<T>();
        };
        run.a = startOf(block.a);
        run.b = startOf(block.b);
        run.dst = startOf(block.dst);
        visit(run);
      }
    });
  }
}

// dst = op(), op(a) or op(a, b), whichever `op` takes, over one run.
template <Sample T, class Op>
void mapRun(SampleRun<T> run, Op op) {
  const auto result = [op](const T* a, const T* b) -> T {
    if constexpr (std::is_invocable_v<Op, T, T>) {
      return op(*a, *b);
    } else if constexpr (std::is_invocable_v<Op, T>) {
      return op(*a);
    } else {
      return op();
    }
  };
  if (run.contiguous()) {
    for (ptrdiff_t i = 0; i < run.count; ++i) run.dst[i] = result(run.a + i, run.b + i);
    return;
  }
  for (ptrdiff_t i = 0; i < run.count; ++i) {
    run.dst[i * run.dstStride] = result(run.a + i * run.aStride, run.b + i * run.bStride);
  }
}

// The same over the selected samples of a block.
template <Sample T, class Op>
void mapSamples(const Block& block, Op op) {
  forEachSampleRun<T>(block, [op](const SampleRun<T>& run) { mapRun(run, op); });
}

// The same for a 1-bit block; `op` is a bitwise function of BitWords.
template <class Op>
void mapBits(const Block& block, Op op) {
  const int width = block.size.width;
  for (int c = 0; c < block.bitPlanes(); ++c) {
    for (int y = 0; y < block.size.height; ++y) {
      const BitRow dst = block.dst.channel(c).bits(y);
      const ConstBitRow mask = block.mask.row(y);
      if constexpr (std::is_invocable_v<Op, BitWord, BitWord>) {
        combineBitsMasked(dst, mask, width, op, block.a.channel(c).bits(y),
                          block.b.channel(c).bits(y));
      } else if constexpr (std::is_invocable_v<Op, BitWord>) {
        combineBitsMasked(dst, mask, width, op, block.a.channel(c).bits(y));
      } else {
        combineBitsMasked(dst, mask, width, op);
      }
    }
  }
}

}  // namespace zem
