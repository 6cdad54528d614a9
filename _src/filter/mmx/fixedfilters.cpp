// The fixed filters of the MMX and SSE builds: the order in which their passes run over a block.
#include "../kernels.h"
#include "fixedpasses.h"
#include "vectorstores.h"
#include "windowrows.h"
#include "zem/filter.h"

namespace zem {
namespace {

// The passes for one sample depth. The table below fills the members by position, so a change of
// their order here must be made in each of its rows. Filters share passes: both vertical edge
// filters use differenceRow, both horizontal ones differenceColumn, and boxColumn also serves the
// 3x3 Laplacian and the sharpening.
struct Passes {
  OwnColumnPass *boxColumn, *tentColumn, *differenceColumn;
  OwnRowPass *differenceRow, *boxRow, *tentRow, *gaussianRow;
  OwnCentrePass *laplacianRow, *sharpenRow;
  // The three high-pass steps work on one row of sums: the first sets it up, the second turns it
  // into output, the third carries it on to the next row.
  OwnColumnPass* hipassFirst;
  OwnHipassPass* hipassRow;
  OwnColumnPass* hipassColumn;
  // A split pass turns one source row into three rows of sums; a join pass makes an output row
  // from the sums of five source rows.
  OwnSplitPass* laplacianSplit;
  OwnJoinPass* laplacianJoin;
  OwnSplitPass* gaussianSplit;
  OwnJoinPass* gaussianJoin;
};

// By depthSlot - 1.
constexpr Passes kPasses[] = {
    {ownPrewCol3x3vM_8U, ownSoblCol3x3vM_8U, ownPrewSoblCol3x3hM_8U, ownPrewSoblRow3x3vM_8U,
     ownPrewRow3x3hM_8U, ownSoblRow3x3hM_8U, ownGausRow3x3M_8U, ownLaplRow3x3M_8U,
     ownShrpRow3x3M_8U, ownHipass5x5M_frst_8U, ownHipassRow5x5M_8U, ownHipassCol5x5M_8U,
     ownLaplRow5x5M_8U, ownLaplCol5x5M_8U, ownGausRow5x5M_8U, ownGausCol5x5M_8U},
    {ownPrewCol3x3vM_8S, ownSoblCol3x3vM_8S, ownPrewSoblCol3x3hM_8S, ownPrewSoblRow3x3vM_8S,
     ownPrewRow3x3hM_8S, ownSoblRow3x3hM_8S, ownGausRow3x3M_8S, ownLaplRow3x3M_8S,
     ownShrpRow3x3M_8S, ownHipass5x5M_frst_8S, ownHipassRow5x5M_8S, ownHipassCol5x5M_8S,
     ownLaplRow5x5M_8S, ownLaplCol5x5M_8S, ownGausRow5x5M_8S, ownGausCol5x5M_8S},
    {ownPrewCol3x3vM_16U, ownSoblCol3x3vM_16U, ownPrewSoblCol3x3hM_16U, ownPrewSoblRow3x3vM_16U,
     ownPrewRow3x3hM_16U, ownSoblRow3x3hM_16U, ownGausRow3x3M_16U, ownLaplRow3x3M_16U,
     ownShrpRow3x3M_16U, ownHipass5x5M_frst_16U, ownHipassRow5x5M_16U, ownHipassCol5x5M_16U,
     ownLaplRow5x5M_16U, ownLaplCol5x5M_16U, ownGausRow5x5M_16U, ownGausCol5x5M_16U},
    {ownPrewCol3x3vM_16S, ownSoblCol3x3vM_16S, ownPrewSoblCol3x3hM_16S, ownPrewSoblRow3x3vM_16S,
     ownPrewRow3x3hM_16S, ownSoblRow3x3hM_16S, ownGausRow3x3M_16S, ownLaplRow3x3M_16S,
     ownShrpRow3x3M_16S, ownHipass5x5M_frst_16S, ownHipassRow5x5M_16S, ownHipassCol5x5M_16S,
     ownLaplRow5x5M_16S, ownLaplCol5x5M_16S, ownGausRow5x5M_16S, ownGausCol5x5M_16S},
    {ownPrewCol3x3vS_32S, ownSoblCol3x3vS_32S, ownPrewSobCol3x3hS_32S, ownPrewSobRow3x3vS_32S,
     ownPrewRow3x3hS_32S, ownSoblRow3x3hS_32S, ownGausRow3x3S_32S, ownLaplRow3x3_S32,
     ownShrpRow3x3_S32, ownHipass5x5M_frst_32S, ownHipassRow5x5M_32S, ownHipassCol5x5M_32S,
     ownLaplRow5x5S_32S, ownLaplCol5x5S_32S, ownGausRow5x5S_32S, ownGausCol5x5S_32S},
    {ownPrewCol3x3v_32F, ownSoblCol3x3v_32F, ownPrewSoblCol3x3h_32F, ownPrewSoblRow3x3v_32F,
     ownPrewRow3x3h_32F, ownSoblRow3x3h_32F, ownGausRow3x3_32F, ownLaplRow3x3_F32,
     ownShrpRow3x3_F32, ownHipass5x5M_frst_32F, ownHipassRow5x5M_32F, ownHipassCol5x5M_32F,
     ownLaplRow5x5S_32F, ownLaplCol5x5S_32F, ownGausRow5x5S_32F, ownGausCol5x5S_32F},
};

// The side of the 5x5 windows, and so also the number of source rows that the ring in symmetric()
// holds.
constexpr int kLargeSide = 5;

// Takes the output passes of `depth` that write a work row through the cache.
void takeReadBackOutputs(Passes& passes, int depth) {
  // Only the 32-bit depths have separate passes for this; the others keep what the table gave
  // them.
  if (bitsPerSample(depth) != 32) return;
  const OutputPasses& out = depth == ZEM_DEPTH_32F ? ownReadBackPasses32F : ownReadBackPasses32S;
  // Just the passes that write results are exchanged. Column and split passes write to the work
  // buffer in either case and stay as they are.
  passes.differenceRow = out.differenceRow;
  passes.boxRow = out.boxRow;
  passes.tentRow = out.tentRow;
  passes.gaussianRow = out.gaussianRow;
  passes.laplacianRow = out.laplacianRow;
  passes.sharpenRow = out.sharpenRow;
  passes.hipassRow = out.hipassRow;
  passes.laplacianJoin = out.laplacianJoin;
  passes.gaussianJoin = out.gaussianJoin;
}

// One filter over one block. Each of its rows fits in as many 32-bit work values as it has samples.
template <Sample T>
class BlockFilter {
 public:
  // The block is kept by reference and must outlive this object. Work rows are as wide as the
  // source, margins included, because the column passes run over the full source width before the
  // row passes narrow it.
  BlockFilter(const WindowBlock& block, int workRows)
      : block_{block},
        source_{block, block.window.size.height + 1},
        results_{block},
        work_{workRows, block.sourceSize().width, block.channels} {}

  // Must be checked before any filter runs, as the filters use the rows and the work buffer
  // without looking again.
  explicit operator bool() const { return source_ && results_ && work_; }

  // Whether the passes write the destination's rows; otherwise a work row that is read back.
  bool writesImage() const { return results_.inPlace(); }

  // The column pass reduces the window's rows to one work row, and the row pass then combines
  // neighbours of the same channel, which lie `channels` values apart. One work row is enough
  // because nothing is kept for the next output row.
  void separable(OwnColumnPass* column, OwnRowPass* row) {
    forEachRow([&](int, const T* src, T* dst) {
      column(src, work(0), sourceCount(), srcStep());
      row(work(0), dst, results_.count(), block_.channels, 1);
    });
  }

  // Works like separable(), but the row pass also gets the source pixel at the window's centre.
  // From the top left corner that is one row down and one pixel right: with a step of 300 samples
  // and 3 channels, 303 samples on.
  void centred(OwnColumnPass* column, OwnCentrePass* row) {
    forEachRow([&](int, const T* src, T* dst) {
      column(src, work(0), sourceCount(), srcStep());
      row(src + source_.step() + block_.channels, work(0), dst, results_.count(), block_.channels,
          1);
    });
  }

  // Under a mask the running sums, and with them their rounding, start afresh in every row.
  void hipass(const Passes& passes) {
    // For four rows without a mask, the first pass runs once and the column pass after rows 0, 1
    // and 2. With a mask the first pass runs four times and the column pass never. The column pass
    // must follow the row pass, which still needs the sums of the current row.
    forEachRow([&](int y, const T* src, T* dst) {
      if (y == 0 || block_.mask) passes.hipassFirst(src, work(0), sourceCount(), srcStep());
      passes.hipassRow(src, work(0), dst, results_.count(), block_.channels, 1, srcStep());
      if (y + 1 < block_.size.height && !block_.mask) {
        passes.hipassColumn(src, work(0), sourceCount(), srcStep());
      }
    });
  }

  // Each source row is split once, into a ring. What the rows share is taken by value: a pass, as
  // far as the compiler knows, may change any member, which it would otherwise load again, with
  // the places in the ring, after every pass of every row.
  void symmetric(OwnSplitPass* split, OwnJoinPass* join) {
    // Each source row takes three rows of the ring, one for each kind of sum, so the work buffer
    // needs 3 * kLargeSide rows.
    const int outputs = results_.count(), channels = block_.channels;
    const ptrdiff_t rowStep = source_.step(), sumsStep = sourceCount();
    int32_t* const ring = work(0);
    forEachRow([=](int y, const T* src, T* dst) {
      // The slot of the window's top row. For y = 7 it is 2, and window row 4, which is source row
      // 11, wraps round to slot 1, where source row 6 was.
      const int top = y % kLargeSide;
      const auto sums = [=](int j, int kind) {
        const int slot = top + j < kLargeSide ? top + j : top + j - kLargeSide;
        return ring + (slot * 3 + kind) * sumsStep;
      };
      // The first output row needs all five source rows; each later one splits only the row that
      // enters at the bottom. This relies on y rising by one from 0.
      for (int j = y == 0 ? 0 : kLargeSide - 1; j < kLargeSide; ++j) {
        split(src + j * rowStep, sums(j, 0), sums(j, 1), sums(j, 2), outputs, channels);
      }
      // The window is symmetric from top to bottom, so rows 0 and 4 use the same kind of sum, as
      // do rows 1 and 3. A source row passes through every position as the window slides, which is
      // why all three kinds are computed when it enters.
      join(sums(0, 0), sums(1, 1), sums(2, 2), sums(3, 1), sums(4, 0), dst, outputs, 1);
    });
  }

 private:
  // Runs the rows strictly from top to bottom, as hipass() and symmetric() need for what they
  // carry over. Each row is committed before the next begins, since its result may still be in a
  // work row.
  template <class Filter>
  void forEachRow(Filter filter) {
    for (int y = 0; y < block_.size.height; ++y) {
      filter(y, source_.at(y), results_.at<T>(y));
      results_.commit(y);
    }
  }

  // Counts samples, not pixels, and includes the margins of the window; results_.count() is the
  // shorter output row.
  int sourceCount() const { return block_.sourceSize().width * block_.channels; }
  // The passes take the step in bytes, while source_ counts it in samples. The cast of the size
  // keeps the product signed, so a negative step stays negative.
  int srcStep() const { return static_cast<int>(source_.step() * ptrdiff_t{sizeof(T)}); }
  int32_t* work(ptrdiff_t row) const { return &work_[row * sourceCount()]; }

  const WindowBlock& block_;
  SourceRows<T> source_;  // with the row below the window, for the high-pass
  ResultRows results_;
  // Rows of sourceCount() values, 32 bits each whatever the sample type is.
  Buffer<int32_t> work_;
};

// Returns false if the rows or the work buffer could not be set up, in which case no pass has run.
template <Sample T>
bool filterBlock(const WindowBlock& block, int filter) {
  const bool inRing = filter == ZEM_FILTER_LAPLACIAN_5X5 || filter == ZEM_FILTER_GAUSSIAN_5X5;
  BlockFilter<T> run{block, inRing ? 3 * kLargeSide : 1};
  if (!run) return false;
  // A copy, because the output passes may be exchanged for this block while the table stays
  // constant.
  Passes p = kPasses[depthSlot(block.depth) - 1];
  if (!run.writesImage()) takeReadBackOutputs(p, block.depth);
  switch (filter) {
    // A separable filter is just a pair of passes: vertical Prewitt and Sobel differ only in the
    // column pass, the horizontal ones only in the row pass.
    case ZEM_FILTER_PREWITT_V: run.separable(p.boxColumn, p.differenceRow); break;
    case ZEM_FILTER_PREWITT_H: run.separable(p.differenceColumn, p.boxRow); break;
    case ZEM_FILTER_SOBEL_V: run.separable(p.tentColumn, p.differenceRow); break;
    case ZEM_FILTER_SOBEL_H: run.separable(p.differenceColumn, p.tentRow); break;
    case ZEM_FILTER_GAUSSIAN_3X3: run.separable(p.tentColumn, p.gaussianRow); break;
    case ZEM_FILTER_SHARPEN_3X3: run.centred(p.boxColumn, p.sharpenRow); break;
    case ZEM_FILTER_HIPASS_5X5: run.hipass(p); break;
    case ZEM_FILTER_LAPLACIAN_5X5: run.symmetric(p.laplacianSplit, p.laplacianJoin); break;
    case ZEM_FILTER_GAUSSIAN_5X5: run.symmetric(p.gaussianSplit, p.gaussianJoin); break;
    // Every filter value not listed above ends up here and is run as the 3x3 Laplacian.
    default: run.centred(p.boxColumn, p.laplacianRow);
  }
  // Streaming stores are weakly ordered, so builds that use them need a fence before others may
  // rely on the rows. One after the last row covers the whole block.
  if constexpr (simd::kStreamingStores) ownsfen();
  return true;
}

}  // namespace

// An empty result means that the filter isn't done here, which differs from false, where it was
// attempted but its buffers could not be set up. One-bit images are turned down first, as the
// table of passes has no row for them.
std::optional<bool> fixFilterInVectors(const WindowBlock& block, int filter) {
  if (block.depth == ZEM_DEPTH_1U) return {};
#ifndef _ZEM_XR2
  // Without _ZEM_XR2 all float filters and the 5x5 Gaussian on 32-bit integers are left to the
  // caller, although the table has entries for them.
  if (block.depth == ZEM_DEPTH_32F) return {};
  if (block.depth == ZEM_DEPTH_32S && filter == ZEM_FILTER_GAUSSIAN_5X5) return {};
#endif
  // Turns the run-time depth into the sample type, so that T and the table row chosen in
  // filterBlock() agree.
  return withSampleType(block.depth, [&]<Sample T>() { return filterBlock<T>(block, filter); });
}

}  // namespace zem
