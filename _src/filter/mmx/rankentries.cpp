// The rank filters of the MMX and SSE builds: which kernel serves a block, and the rows it gets.
// SourceRows and ResultRows see to masks, single channels and bits, so kernels meet only whole
// rows.
#include <tuple>

#include "../kernels.h"
#include "shapekernels.h"
#include "vector.h"
#include "windowrows.h"

namespace zem {
namespace {

// ---- Tables ----

// The windows of the two tables' columns. A Size is columns by rows, the reverse of a kernel's
// name.
constexpr int kShapeCount = 6;
using Shapes = std::array<Size, kShapeCount>;
constexpr Shapes kMedianShapes{{{3, 1}, {5, 1}, {1, 3}, {3, 3}, {1, 5}, {5, 5}}};
constexpr Shapes kColorMedianShapes{{{3, 1}, {1, 3}, {5, 1}, {1, 5}, {3, 3}, {5, 5}}};

// By depth slot, from 8U.
constexpr ShapeKernel* tblFstMedian[][kShapeCount] = {
    {ownMedian1x3Filter8U, ownMedian1x5Filter8U, ownMedian3x1Filter8U, ownMedian3x3Filter8U,
     ownMedian5x1Filter8U, ownMedian5x5Filter8U},
    {ownMedian1x3Filter8S, ownMedian1x5Filter8S, ownMedian3x1Filter8S, ownMedian3x3Filter8S,
     ownMedian5x1Filter8S, ownMedian5x5Filter8S},
    {ownMedian1x3Filter16U, ownMedian1x5Filter16U, ownMedian3x1Filter16U, ownMedian3x3Filter16U,
     ownMedian5x1Filter16U, ownMedian5x5Filter16U},
    {ownMedian1x3Filter16S, ownMedian1x5Filter16S, ownMedian3x1Filter16S, ownMedian3x3Filter16S,
     ownMedian5x1Filter16S, ownMedian5x5Filter16S},
};

constexpr ShapeKernel* tbownColorMedianFilter[][kShapeCount] = {
    {ownzemColorMedian1x3Filter8U, ownzemColorMedian3x1Filter8U, ownzemColorMedian1x5Filter8U,
     ownzemColorMedian5x1Filter8U, ownzemColorMedian3x3Filter8U, ownzemColorMedian5x5Filter8U},
    {ownzemColorMedian1x3Filter8S, ownzemColorMedian3x1Filter8S, ownzemColorMedian1x5Filter8S,
     ownzemColorMedian5x1Filter8S, ownzemColorMedian3x3Filter8S, ownzemColorMedian5x5Filter8S},
    {ownzemColorMedian1x3Filter16U, ownzemColorMedian3x1Filter16U, ownzemColorMedian1x5Filter16U,
     ownzemColorMedian5x1Filter16U, ownzemColorMedian3x3Filter16U, ownzemColorMedian5x5Filter16U},
    {ownzemColorMedian1x3Filter16S, ownzemColorMedian3x1Filter16S, ownzemColorMedian1x5Filter16S,
     ownzemColorMedian5x1Filter16S, ownzemColorMedian3x3Filter16S, ownzemColorMedian5x5Filter16S},
#ifdef _ZEM_XR2
    {},  // 32S has no colour median
    {ownzemColorMedian1x3Filter32F, ownzemColorMedian3x1Filter32F, ownzemColorMedian1x5Filter32F,
     ownzemColorMedian5x1Filter32F, ownzemColorMedian3x3Filter32F, ownzemColorMedian5x5Filter32F},
#endif
};

// By sample type.
constexpr std::tuple tblmedFilter{&zemMedianFilter_XR_8U, &zemMedianFilter_XR_8S,
                                  &zemMedianFilter_XR_16U, &zemMedianFilter_XR_16S,
                                  &zemMedianFilter_XR_32S};
constexpr std::tuple kMaxRows{&zemMaxFilter_XR_8U_Row, &zemMaxFilter_XR_8S_Row,
                              &zemMaxFilter_XR_16U_Row, &zemMaxFilter_XR_16S_Row,
                              &zemMaxFilter_XR_32S_Row};
constexpr std::tuple kMinRows{&zemMinFilter_XR_8U_Row, &zemMinFilter_XR_8S_Row,
                              &zemMinFilter_XR_16U_Row, &zemMinFilter_XR_16S_Row,
                              &zemMinFilter_XR_32S_Row};
constexpr std::tuple kMaxColumns{&zemMaxFilter_XR_8U_Col, &zemMaxFilter_XR_8S_Col,
                                 &zemMaxFilter_XR_16U_Col, &zemMaxFilter_XR_16S_Col,
                                 &zemMaxFilter_XR_32S_Col};
constexpr std::tuple kMinColumns{&zemMinFilter_XR_8U_Col, &zemMinFilter_XR_8S_Col,
                                 &zemMinFilter_XR_16U_Col, &zemMinFilter_XR_16S_Col,
                                 &zemMinFilter_XR_32S_Col};

// Null if the table has none for the block's depth and window.
ShapeKernel* findKernel(std::span<ShapeKernel* const[kShapeCount]> table, const Shapes& shapes,
                        const WindowBlock& block) {
  const size_t row = std::max(depthSlot(block.depth), 1) - 1;
  const auto shape = std::find(shapes.begin(), shapes.end(), block.window.size);
  return row < table.size() && shape != shapes.end() ? table[row][shape - shapes.begin()] : nullptr;
}

constexpr int kFewCells = 9;
// On i386 an MMX register holds two 32-bit lanes, and the row kernel selects the medians of any
// window of more than kFewCells of them one by one, as the plain code does, but in a loop of its
// own: the plain one takes 0.86 to 0.94 of its time on a 7 x 5 image. On x86-64 the lanes are held
// in SSE registers, and inserted side by side.
#ifdef __x86_64__
constexpr bool kOnI386 = false;
#else
constexpr bool kOnI386 = true;
#endif
constexpr bool kWide32BitLanes = !kOnI386;
// The most samples of a pixel that the median shape kernels filter side by side.
constexpr int kShapeChannels = 4;

// The plain code keeps the cells of a window of up to five pixels in registers, and is faster than
// the colour median's shape kernels where these fill few lanes: on narrow rows, on words in 64-bit
// vectors, and on 5 x 1 windows of words on i386. Clang's kernels for i386 carry their vectors
// through general registers, and lose on every such window but 1 x 5 of bytes.
#if defined(__x86_64__) && defined(_ZEM_XR2)
constexpr bool kWideWordLanes = true;
#else
constexpr bool kWideWordLanes = false;
#endif
#ifdef __clang__
constexpr bool kClangOnI386 = kOnI386;
#else
constexpr bool kClangOnI386 = false;
#endif
constexpr int kMostPlainCells = 5;
constexpr int kNarrowRows = 64;
// A window of five cells fills the lanes sooner.
constexpr int kNarrowRowsForFive = 16;

bool takesFewCellsPlainly(const WindowBlock& block) {
  const int cells = block.window.area();
  if (cells > kMostPlainCells) return false;
  if (block.size.width < kNarrowRowsForFive) return true;
  const bool words = bytesPerSample(block.depth) == 2;
  if (cells < kMostPlainCells) {
    return block.size.width < kNarrowRows || (words && !kWideWordLanes) || kClangOnI386;
  }
  const bool row = block.window.size.height == 1;
  return kOnI386 && (words ? row || kClangOnI386 : row && kClangOnI386);
}

// Pointers to the rows of a window: on the stack for the heights that users meet. On a small image
// one allocation more, of a few bytes, costs as much as all the filter's picks.
template <class P>
class RowPointers : NonCopyable {
 public:
  explicit RowPointers(int count) {
    if (count > kOnStack) data_ = heap_.allocate(count) ? heap_.data() : nullptr;
  }

  // False if memory ran out.
  explicit operator bool() const { return data_ != nullptr; }
  P* data() const { return data_; }
  P& operator[](ptrdiff_t index) const { return data_[index]; }

 private:
  static constexpr int kOnStack = 32;
  std::array<P, kOnStack> stack_;
  Buffer<P> heap_;
  P* data_ = stack_.data();
};

// ---- Walks ----

bool filterAtOnce(const WindowBlock& block, ShapeKernel* kernel, int channels) {
  kernel(block.src.data, static_cast<int>(block.src.rowStep), block.dst.data,
         static_cast<int>(block.dst.rowStep), block.size.width, block.size.height, channels);
  return true;
}

template <Sample T>
bool filterMediansOfShape(const WindowBlock& block, ShapeKernel* kernel) {
  if (!block.mask && block.src.isPacked(block.channels, sizeof(T)) &&
      block.dst.isPacked(block.channels, sizeof(T))) {
    return filterAtOnce(block, kernel, block.channels);
  }
  SourceRows<T> source{block, block.window.size.height};
  const ResultRows results{block};
  if (!source || !results) return false;

  const int step = static_cast<int>(source.step() * ptrdiff_t{sizeof(T)});
  for (int y = 0; y < block.size.height; ++y) {
    kernel(source.at(y), step, results.at<T>(y), 0, block.size.width, 1, block.channels);
    results.commit(y);
  }
  return true;
}

template <Sample T>
bool filterMediansOfAnyWindow(const WindowBlock& block) {
  const Size window = block.window.size;
  SourceRows<T> source{block, window.height};
  const ResultRows results{block};
  RowPointers<const T*> rows{window.height};
  const Buffer<int32_t> work{block.window.area()};
  if (!source || !results || !rows || !work) return false;

  const int rank = static_cast<int>(block.window.area() / 2 + 1);
  for (int y = 0; y < block.size.height; ++y) {
    const T* top = source.at(y);
    for (int r = 0; r < window.height; ++r) rows[r] = top + r * source.step();
    std::get<MedianRow<T>*>(tblmedFilter)(rows.data(), results.at<T>(y), block.channels,
                                          results.count(), window.height,
                                          window.width * block.channels, rank, work.data());
    results.commit(y);
  }
  return true;
}

// A block with no more samples in a row than a window has columns is a border strip, or a small
// image's own, where most of each window's samples repeat. There the plain insertion passes windows
// of up to kPlainStripCells in less time than the vector bisection of 16-bit lanes takes over its
// few vectors: for a 7 x 5 window on a 7 x 5 image the vectors took 1.2 to 1.7 times as long, in
// every vector build on x86-64 and on i386 with either compiler. Where the vector kernel's lists
// and counts wait in memory (simd::raw::kCarriedInMemory) the same holds for a block with no more
// pixels in a row than the window has columns, whatever their channels (three channels: 1.15 to
// 1.2 times); elsewhere the vectors are faster there. Larger windows make the insertion's cost grow
// with their square (9 x 9 on 32 x 32, 1.1 times the vectors').
constexpr int kPlainStripCells = 48;

bool takesStripPlainly(const WindowBlock& block) {
  const int64_t across =
      simd::raw::kCarriedInMemory ? block.size.width : int64_t{block.size.width} * block.channels;
  return across <= block.window.size.width && block.window.area() <= kPlainStripCells;
}

// Whether a window of bytes is so large that the running histogram is used instead of vectors.
bool suitsHistogram(Size window) {
  if (window.height >= 10) return true;
  if (window.height >= 7) return window.width >= 5;
  return window.width > (window.height >= 3 && window.height <= 5 ? 10 : 11) - window.height;
}

// A window of one row: its extremes along each source row are the results.
template <Sample T>
bool pickAlongRows(const WindowBlock& block, ExtremeRow<T>* alongRow) {
  SourceRows<T> source{block, 1};
  const ResultRows results{block};
  if (!source || !results) return false;
  for (int y = 0; y < block.size.height; ++y) {
    alongRow(source.at(y), results.at<T>(y), results.count(),
             block.window.size.width * block.channels, block.channels);
    results.commit(y);
  }
  return true;
}

// A window of one column: its extremes are taken down the source rows themselves.
template <Sample T>
bool pickDownRows(const WindowBlock& block, ExtremeColumn<T>* downColumns) {
  const int height = block.window.size.height;
  SourceRows<T> source{block, height};
  const ResultRows results{block};
  RowPointers<const T*> rows{height};
  if (!source || !results || !rows) return false;
  for (int y = 0; y < block.size.height; ++y) {
    const T* top = source.at(y);
    for (int r = 0; r < height; ++r) rows[r] = top + r * source.step();
    downColumns(rows.data(), results.at<T>(y), results.count(), height);
    results.commit(y);
  }
  return true;
}

// On a small image each pass over a row costs more in calls than in picks, so windows of one row
// or one column take a single pass, without the ring.
template <Sample T>
bool pickInWindows(const WindowBlock& block, ExtremeRow<T>* alongRow,
                   ExtremeColumn<T>* downColumns) {
  const Size window = block.window.size;
  if (window.height == 1) return pickAlongRows(block, alongRow);
  if (window.width == 1) return pickDownRows(block, downColumns);
  SourceRows<T> source{block, 1};
  const ResultRows results{block};
  const Buffer<T> ring{window.height, block.size.width, block.channels};
  RowPointers<T*> slots{window.height};
  if (!source || !results || !ring || !slots) return false;

  const int count = results.count();
  for (int r = 0; r < window.height; ++r) slots[r] = &ring[r * count];
  for (int row = 0; row < block.sourceSize().height; ++row) {
    alongRow(source.at(row), slots[row % window.height], count, window.width * block.channels,
             block.channels);
    const int y = row - (window.height - 1);
    if (y < 0) continue;
    downColumns(slots.data(), results.at<T>(y), count, window.height);
    results.commit(y);
  }
  return true;
}

bool ownMxMnFilter(const WindowBlock& block, const auto& rowKernels, const auto& columnKernels) {
  return withIntegerRowType(block.depth, [&]<Sample T>() {
    return pickInWindows<T>(block, std::get<ExtremeRow<T>*>(rowKernels),
                            std::get<ExtremeColumn<T>*>(columnKernels));
  });
}

}  // namespace

// Bits take the plain way in every build: words of pixels, which no kernel for bytes can beat.
bool ownMaxFilter(const WindowBlock& block) {
  if (block.depth == ZEM_DEPTH_1U) return filterBitMaxima(block);
  return ownMxMnFilter(block, kMaxRows, kMaxColumns);
}

bool ownMinFilter(const WindowBlock& block) {
  if (block.depth == ZEM_DEPTH_1U) return filterBitMinima(block);
  return ownMxMnFilter(block, kMinRows, kMinColumns);
}

bool ownMedFilter(const WindowBlock& block) {
  // The plain way counts the ones of small windows of bits, and sends large ones to the
  // histogram as this build would.
  if (block.depth == ZEM_DEPTH_1U) return filterMediansPlainly(block);
  ShapeKernel* kernel = findKernel(tblFstMedian, kMedianShapes, block);
  return withIntegerRowType(block.depth, [&]<Sample T>() {
    if (kernel && block.channels <= kShapeChannels) {
      return filterMediansOfShape<T>(block, kernel);
    }
    if (sizeof(T) == 1 && suitsHistogram(block.window.size)) return filterMediansPlainly(block);
    if (sizeof(T) == 2 && takesStripPlainly(block)) return filterMediansPlainly(block);
    // There is no instruction for the minimum of 32-bit lanes, so few of them gain nothing.
    if (sizeof(T) == 4 && (!kWide32BitLanes || block.window.area() <= kFewCells)) {
      return filterMediansPlainly(block);
    }
    return filterMediansOfAnyWindow<T>(block);
  });
}

bool ownColMedFilter(const WindowBlock& block) {
  ShapeKernel* kernel = findKernel(tbownColorMedianFilter, kColorMedianShapes, block);
  const int samplesPerPixel = static_cast<int>(block.src.pixelStep / bytesPerSample(block.depth));
  const bool planar = samplesPerPixel == 1;
  if (!kernel || planar || takesFewCellsPlainly(block)) return filterColorMediansPlainly(block);
  if (!block.mask) return filterAtOnce(block, kernel, samplesPerPixel);

  // Only the colours of the work row are stored: its alpha is never written.
  const ResultRows results{block, samplesPerPixel};
  if (!results) return false;
  for (int y = 0; y < block.size.height; ++y) {
    kernel(block.src.row<void>(y), static_cast<int>(block.src.rowStep), results.at<void>(y), 0,
           block.size.width, 1, samplesPerPixel);
    results.commit(y);
  }
  return true;
}

}  // namespace zem
