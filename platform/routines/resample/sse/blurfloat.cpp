// The SSE build's decimate-blur kernels for floats. The box sums are those of the plain kernels:
// they cancel, so lanes of single precision would not give the same.
#include "blurroutines.h"
#include "boxsweep.h"

namespace zem::boxes {

// Shrinks float images through a sliding box sum: sums down the columns come first, and a window
// of boxWidth of them then slides along the row. The nearest kernel takes the windows at the
// listed columns and rows and scales them, while the cubic kernels pass listed positions and
// weights to sweepCubic. Each entry point packs its long argument list into a BoxSweep, which
// settles layout, steps and sizes. The windows formed here are kept in double and narrowed to
// float only when stored.
template <>
struct Summing<float> {
  using Columns = PlainColumns<float, float>;

  // Writes count totals, where out[k] covers sums[k] to sums[k + boxWidth - 1], so sums must hold
  // count + boxWidth - 1 values. The first window is read in full even when count is 0.
  static void windows(float* out, const float* sums, int boxWidth, int count) {
    double window = 0;
    for (int k = 0; k < boxWidth; ++k) window += sums[k];
    for (int k = 0; k < count; ++k) {
      // With a boxWidth of 3 and sums 1, 2, 3, 4, the window goes from 6 to 6 + 4 - 1 = 9. The
      // test on k keeps sums[k - 1] inside the array, and double{} has the difference taken in
      // double as well.
      if (k > 0) window += double{sums[k + boxWidth - 1]} - sums[k - 1];
      out[k] = static_cast<float>(window);
    }
  }
};

namespace {

void sampleNearest(const BoxSweep<float>& sweep, const int* columns, const int* rows, float* sums) {
  sweep.forEachChannel(sums, 0, [&](auto& columnSums, View dst, int) {
    for (int y = 0; y < sweep.size.height; ++y) {
      const float* row = columnSums.after(rows[y]);
      // The window is built anew for each output row, so its rounding errors do not carry into the
      // next one.
      double window = 0;
      for (int k = 0; k < sweep.boxWidth; ++k) window += row[k];
      for (int x = 0, k = 0; x < sweep.size.width; ++x) {
        // k only moves forward, so columns must not decrease within the list; a smaller entry
        // would repeat the window before it. With a boxWidth of 3, going from column 0 to 2 adds
        // row[3] - row[0] and row[4] - row[1], leaving the sum of row[2] to row[4].
        for (; k < columns[x]; ++k) window += double{row[k + sweep.boxWidth]} - row[k];
        dst.row<float>(y)[x] = static_cast<float>(window * sweep.scale);
      }
    }
  });
}

}  // namespace
}  // namespace zem::boxes

using namespace zem;
using namespace zem::boxes;

void keDecimSs32NPlane(const int* xList, const int* yList, float* sums, const float* src,
                       float* dst, int srcCols, int xMask, int dstStep, int srcStep, int srcRows,
                       int srcChannel, int dstChannel, int channels, int firstRows, int padLeft,
                       int addOnlyRows, int sumEnd, int subtractFromRow, int sumLength,
                       int srcSpacing, int dstSpacing, float invArea, int untiled, int rowLimit) {
  // Both output sizes come from the position lists here. xMask serves as the box width and invArea
  // as the scale.
  const BoxSweep<float> sweep{
      kPlanes,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {listLength(xList, srcCols), listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  sampleNearest(sweep, xList, yList, sums);
}

void keownDecimSs32CPlane(const float* xWeights, const int* xList, const float* yWeights,
                          const int* yList, float* row0, float* row1, float* row2, float* row3,
                          int* work, float* sums, const float* src, float* dst, int dstCols,
                          int xMask, int dstStep, int srcStep, int srcRows, int srcChannel,
                          int dstChannel, int channels, int firstRows, int padLeft, int addOnlyRows,
                          int sumEnd, int subtractFromRow, int sumLength, int srcSpacing,
                          int dstSpacing, float invArea, int untiled, int rowLimit) {
  // The width is passed in as dstCols, and only the height is taken from a list. The fields are
  // filled by position, and the last group is a run of ints, so a swapped pair would compile
  // unnoticed.
  const BoxSweep<float> sweep{
      kPlanes,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {dstCols, listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  // The int buffer work is handed on as float scratch space, so its contents are not meaningful as
  // ints afterwards.
  sweepCubic(sweep, {xList, xWeights}, {yList, yWeights}, {row0, row1, row2, row3},
             reinterpret_cast<float*>(work), sums);
}

void keownDecimSs32CPixel(const float* xWeights, const int* xList, const float* yWeights,
                          const int* yList, float* row0, float* row1, float* row2, float* row3,
                          int* work, float* sums, const float* src, float* dst, int dstCols,
                          int xMask, int dstStep, int srcStep, int srcRows, int srcChannel,
                          int dstChannel, int channels, int firstRows, int padLeft, int addOnlyRows,
                          int sumEnd, int subtractFromRow, int sumLength, int srcSpacing,
                          int dstSpacing, float invArea, int untiled, int rowLimit) {
  // Apart from kPixels this is the same setup as in the plane version, so a change to the argument
  // order has to be made in both.
  const BoxSweep<float> sweep{
      kPixels,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {dstCols, listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  sweepCubic(sweep, {xList, xWeights}, {yList, yWeights}, {row0, row1, row2, row3},
             reinterpret_cast<float*>(work), sums);
}
