// mapSamples in vectors: the body of every per-sample line kernel.
#pragma once

#include "linerows.h"
#include "vector.h"
#include "vectorfloat.h"

namespace zem::simd {

template <Sample T>
struct VectorOf {
  using Type = Vec<T>;
};
template <>
struct VectorOf<float> {
  using Type = Floats;
};

// What a kernel fetches ahead of the samples it reads and writes: here nothing. Fetch::ahead(a,
// dst) is called before each sample or vector of a run.
struct NoFetch {
  static void ahead(const void*, const void*) {}
};

// An operation that sets kInPairs has its unbroken runs taken two vectors a pass. A pass of one
// vector is a loop of a few instructions, which runs at half the rate where it happens to straddle
// a 64-byte line of the processor's cache of decoded instructions.
template <class Op>
concept TakesPairs = requires {
  Op::kInPairs;
};

// `op` takes one or two samples and, where vectors gain something, one or two vectors as well.
template <Sample T, class Op, class Fetch = NoFetch>
class VectorMap {
 public:
  explicit VectorMap(Op op) : op_{op} {}

  // A run of `count` consecutive samples, without a mask: the Line form.
  [[gnu::noinline]] void line(const T* a, const T* b, T* dst, ptrdiff_t count) const {
    mapSampleRun({count, const_cast<T*>(a), const_cast<T*>(b), dst, 1, 1, 1});
  }

  [[gnu::noinline]] void operator()(const Block& block) const {
    if constexpr (kHasVectorForm && std::is_integral_v<T>) {
      if (block.mask && block.isPacked(1, sizeof(T))) return blendUnderMask(block);
      if (!block.mask && skipsAlpha(block)) return blendAroundAlpha(block);
    }
    // Without a mask, rows of packed pixels that follow each other in all three images are one
    // run on x86-64, so that a small image pays for entering the vectors once. On i386 the test
    // alone cost the map's rows more than it saved.
    if constexpr (kPlainCodeHasVectors) {
      const ptrdiff_t rowBytes =
          ptrdiff_t{block.channels} * block.size.width * ptrdiff_t{sizeof(T)};
      const auto rowsFollow = [&](const View& view) {
        return view.rowStep == rowBytes && view.isPacked(block.channels, sizeof(T));
      };
      if (!block.mask && rowsFollow(block.a) && rowsFollow(block.b) && rowsFollow(block.dst)) {
        return mapSampleRun({rowBytes / ptrdiff_t{sizeof(T)} * block.size.height, block.a.row<T>(0),
                             block.b.row<T>(0), block.dst.row<T>(0), 1, 1, 1});
      }
    }
    forEachSampleRun<T>(block, [this](const SampleRun<T>& run) { mapSampleRun(run); });
  }

 private:
  using V = typename VectorOf<T>::Type;
  static constexpr bool kTwoSources = std::is_invocable_v<Op, V, V>;
  static constexpr bool kHasVectorForm = kTwoSources || std::is_invocable_v<Op, V>;
  static constexpr bool kInPairs = TakesPairs<Op> && std::is_same_v<Fetch, NoFetch>;

  // Calls put(i, lanes, results) for a run of consecutive samples.
  template <class Put>
  void mapBlocks(const T* a, const T* b, const T* dst, ptrdiff_t count, Put put) const {
    runMmx([=, this] {
      forEachBlock<V::kLanes>(count, [=, op = op_](ptrdiff_t i, auto lanes) {
        Fetch::ahead(a + i, dst + i);
        if constexpr (kTwoSources) {
          put(i, lanes, op(V::load(a + i, lanes), V::load(b + i, lanes)));
        } else {
          put(i, lanes, op(V::load(a + i, lanes)));
        }
      });
    });
  }

  void mapSampleRun(const SampleRun<T>& run) const {
    if constexpr (kHasVectorForm) {
      if (run.contiguous() && run.count >= V::kLanes) return mapContiguous(run);
    }
    if constexpr (std::is_same_v<Fetch, NoFetch>) {
      mapRun(run, op_);
    } else {
      fetchingRun(run);
    }
  }

  static V resultAt(const Op& op, const T* a, const T* b) {
    if constexpr (kTwoSources) {
      return op(V::load(a), V::load(b));
    } else {
      return op(V::load(a));
    }
  }

  // A run of at least a vector. The last vector ends with the run and overlaps the one before it.
  // Its results come from samples read before any is written, so that they hold where the
  // destination is a source too.
  void mapContiguous(const SampleRun<T>& run) const {
    // The operation is captured by value, so that no store of results can reach it.
    runMmx([a = run.a, b = run.b, dst = run.dst, count = run.count, op = op_] {
      const ptrdiff_t last = count - V::kLanes;
      const V lastResults = resultAt(op, a + last, b + last);
      ptrdiff_t i = 0;
      if constexpr (kInPairs) {
        for (; i + V::kLanes <= last; i += 2 * V::kLanes) {
          resultAt(op, a + i, b + i).store(dst + i);
          resultAt(op, a + i + V::kLanes, b + i + V::kLanes).store(dst + i + V::kLanes);
        }
        if (i <= last) resultAt(op, a + i, b + i).store(dst + i), i += V::kLanes;
      } else {
        do {
          Fetch::ahead(a + i, dst + i);
          resultAt(op, a + i, b + i).store(dst + i);
          i += V::kLanes;
        } while (i <= last);
      }
      if (i < count) lastResults.store(dst + last);
    });
  }

  void fetchingRun(const SampleRun<T>& run) const {
    for (ptrdiff_t i = 0; i < run.count; ++i) {
      const T* const a = run.a + i * run.aStride;
      T* const dst = run.dst + i * run.dstStride;
      Fetch::ahead(a, dst);
      if constexpr (std::is_invocable_v<Op, T, T>) {
        *dst = op_(*a, run.b[i * run.bStride]);
      } else {
        *dst = op_(*a);
      }
    }
  }

  // Stores the results in the lanes that selected(i, lanes) sets, and keeps the others. With
  // kWritesOnlySelected, the others are not written where the build can help it.
  template <bool kWritesOnlySelected, class Selected>
  void blendRow(const Block& block, int plane, int y, ptrdiff_t count, Selected selected) const {
    T* const dst = block.dst.channel(plane).row<T>(y);
    mapBlocks(
        block.a.channel(plane).row<T>(y), block.b.channel(plane).row<T>(y), dst, count,
        [=](ptrdiff_t i, auto lanes, V results) {
          if constexpr (kWritesOnlySelected) {
            storeSelectedLanes(dst + i, results, selected(i, lanes), lanes);
          } else {
            select(selected(i, lanes), results, V::load(dst + i, lanes)).store(dst + i, lanes);
          }
        });
  }

  // The SSE build writes no sample that the mask leaves out; the MMX build writes them back as they
  // were (storeSelectedLanes).
  void blendUnderMask(const Block& block) const {
    for (int plane = 0; plane < block.channels; ++plane) {
      for (int y = 0; y < block.size.height; ++y) {
        blendRow<true>(block, plane, y, block.size.width,
                       [mask = block.mask.row(y)](ptrdiff_t i, int lanes) {
                         return expandBits<T>(mask.at(i), lanes);
                       });
      }
    }
  }

  // Three of four channels in every image, and whole pixels in a vector.
  static bool skipsAlpha(const Block& block) {
    return block.channels == 3 && V::kLanes >= 4 && block.isPacked(4, sizeof(T));
  }

  void blendAroundAlpha(const Block& block) const {
    static constexpr uint8_t kColours[] = {0xEE, 0xEE};
    for (int y = 0; y < block.size.height; ++y) {
      blendRow<false>(block, 0, y, ptrdiff_t{4} * block.size.width - 1,
                      [](ptrdiff_t, int) { return expandBits<T>({kColours}); });
    }
  }

  Op op_;
};

// The forms of a line kernel, from its arguments. With one source, pass it as a and as b.
template <Sample T, class Fetch = NoFetch, class Op>
void mapPixels(Op op, const LineRow& row) {
  const auto view = [](const void* data, int stride) {
    return viewOfBytes(data, stride, sizeof(T), 0);
  };
  VectorMap<T, Op, Fetch>{op}({0,
                               {row.width, 1},
                               row.nProc,
                               view(row.a, row.aStride),
                               view(row.b, row.bStride),
                               view(row.dst, row.dstStride),
                               viewOfMask(row.mask, row.maskBit, 0)});
}

template <Sample T, class Fetch = NoFetch, class Op>
void mapLine(Op op, const void* a, const void* b, void* dst, int count,
             const uint8_t* mask = nullptr, int maskBit = 0) {
  if (!mask) {
    return VectorMap<T, Op, Fetch>{op}.line(static_cast<const T*>(a), static_cast<const T*>(b),
                                            static_cast<T*>(dst), count);
  }
  mapPixels<T, Fetch>(op, {a, b, dst, count, 1, sizeof(T), sizeof(T), sizeof(T), mask, maskBit});
}

template <Sample T, class Fetch = NoFetch, class Op>
void mapAlpha(Op op, const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
              int width, int nProc) {
  const int used = nProc * int{sizeof(T)};
  mapPixels<T, Fetch>(op, {a, b, dst, width, nProc, used + aSkip, used + bSkip, used + dstSkip});
}

template <Sample T>
constexpr int samplesIn(int bytes) {
  return bytes / int{sizeof(T)};
}

}  // namespace zem::simd
