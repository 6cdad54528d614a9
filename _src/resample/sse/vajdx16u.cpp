// The entry points of the SSE decimate-blur kernels for 16-bit samples.
#include "blurroutines.h"
#include "integerboxes.h"

using namespace zem;
using namespace zem::boxes;

// Nearest sampling of box averages from separate planes. The argument in the place of xMask is the
// box width, and invArea turns a box sum into an average: 10, 20, 30 and 40 under a 2 by 2 box
// give 100 * 0.25 = 25. The sums are ints, which hold at most 32768 full-scale samples (65535 *
// 32768 = 2147450880), so blurPiece comes here only when sumsFitInt() holds.
void keDecimSs16NPlane(const int* xList, const int* yList, int* sums, const uint16_t* src,
                       uint16_t* dst, int dstCols, int xMask, int dstStep, int srcStep, int srcRows,
                       int srcChannel, int dstChannel, int channels, int firstRows, int padLeft,
                       int addOnlyRows, int sumEnd, int subtractFromRow, int sumLength,
                       int srcSpacing, int dstSpacing, float invArea, int untiled, int rowLimit) {
  // Filled by position, much of it from plain ints, so two swapped arguments could still compile.
  // The last braces follow the order in which callKernel passes the phases. Steps and spacings
  // count samples, not bytes.
  const BoxSweep<uint16_t> sweep{
      kPlanes,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {dstCols, listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  sweepNearest(sweep, xList, yList, sums);
}

// The same sampling where the channels of a pixel are interleaved: callKernel then passes the
// distance between pixels as the spacings, where the plane form gets the distance between
// channels.
void keDecimSs16NPixel(const int* xList, const int* yList, int* sums, const uint16_t* src,
                       uint16_t* dst, int dstCols, int xMask, int dstStep, int srcStep, int srcRows,
                       int srcChannel, int dstChannel, int channels, int firstRows, int padLeft,
                       int addOnlyRows, int sumEnd, int subtractFromRow, int sumLength,
                       int srcSpacing, int dstSpacing, float invArea, int untiled, int rowLimit) {
  // No destination height is passed: it comes from yList and srcRows, which callKernel sets to the
  // last listed row plus 1. Rows 0, 2, 5 come with srcRows = 6 and make a height of 3. A list that
  // repeats a row could end early, so blurPiece keeps such lists from the kernels.
  const BoxSweep<uint16_t> sweep{
      kPixels,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {dstCols, listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  sweepNearest(sweep, xList, yList, sums);
}

// Linear sampling of box sums over planes. The weights are fractions, one for each destination
// column or row, that lean from the listed box toward the next one. row0 and row1 each hold one
// row of dstCols floats, already blended across.
void keDecimSs16LPlane(const float* xWeights, const int* xList, const float* yWeights,
                       const int* yList, float* row0, float* row1, int* sums, const uint16_t* src,
                       uint16_t* dst, int dstCols, int xMask, int dstStep, int srcStep, int srcRows,
                       int srcChannel, int dstChannel, int channels, int firstRows, int padLeft,
                       int addOnlyRows, int sumEnd, int subtractFromRow, int sumLength,
                       int srcSpacing, int dstSpacing, float invArea, int untiled, int rowLimit) {
  // callKernel moves dst back by dstChannel channels and passes 0 for srcChannel, as src already
  // points at its first channel; the destination offset must therefore be applied here.
  const BoxSweep<uint16_t> sweep{
      kPlanes,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {dstCols, listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  // Taps takes the indices before the fractions, the reverse of the parameter order.
  sweepLinear(sweep, {xList, xWeights}, {yList, yWeights}, {row0, row1}, sums);
}

// As the plane form, but for interleaved pixels. Unlike nearest sampling, which blurIntegers
// diverts below 16 columns, linear and cubic come to these kernels at any width.
void keDecimSs16LPixel(const float* xWeights, const int* xList, const float* yWeights,
                       const int* yList, float* row0, float* row1, int* sums, const uint16_t* src,
                       uint16_t* dst, int dstCols, int xMask, int dstStep, int srcStep, int srcRows,
                       int srcChannel, int dstChannel, int channels, int firstRows, int padLeft,
                       int addOnlyRows, int sumEnd, int subtractFromRow, int sumLength,
                       int srcSpacing, int dstSpacing, float invArea, int untiled, int rowLimit) {
  const BoxSweep<uint16_t> sweep{
      kPixels,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {dstCols, listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  sweepLinear(sweep, {xList, xWeights}, {yList, yWeights}, {row0, row1}, sums);
}

// Cubic sampling over planes needs four rows at a time, hence four float buffers, which rowBuffer
// lays one destination width apart in a single block. work is the caller's scratch space for
// window sums and is separate from the column sums in sums.
void keownDecimSs16CPlane(const float* xWeights, const int* xList, const float* yWeights,
                          const int* yList, float* row0, float* row1, float* row2, float* row3,
                          int* work, int* sums, const uint16_t* src, uint16_t* dst, int dstCols,
                          int xMask, int dstStep, int srcStep, int srcRows, int srcChannel,
                          int dstChannel, int channels, int firstRows, int padLeft, int addOnlyRows,
                          int sumEnd, int subtractFromRow, int sumLength, int srcSpacing,
                          int dstSpacing, float invArea, int untiled, int rowLimit) {
  const BoxSweep<uint16_t> sweep{
      kPlanes,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {dstCols, listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  sweepCubic(sweep, {xList, xWeights}, {yList, yWeights}, {row0, row1, row2, row3}, work, sums);
}

// The interleaved form of the cubic kernel, with the same buffers; only the layout tag, and with
// it the meaning of the two spacings, differs.
void keownDecimSs16CPixel(const float* xWeights, const int* xList, const float* yWeights,
                          const int* yList, float* row0, float* row1, float* row2, float* row3,
                          int* work, int* sums, const uint16_t* src, uint16_t* dst, int dstCols,
                          int xMask, int dstStep, int srcStep, int srcRows, int srcChannel,
                          int dstChannel, int channels, int firstRows, int padLeft, int addOnlyRows,
                          int sumEnd, int subtractFromRow, int sumLength, int srcSpacing,
                          int dstSpacing, float invArea, int untiled, int rowLimit) {
  const BoxSweep<uint16_t> sweep{
      kPixels,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {dstCols, listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  sweepCubic(sweep, {xList, xWeights}, {yList, yWeights}, {row0, row1, row2, row3}, work, sums);
}
