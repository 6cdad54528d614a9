// The entry points of the SSE decimate-blur kernels for 8-bit samples.
#include "blurroutines.h"
#include "integerboxes.h"

using namespace zem;
using namespace zem::boxes;

// Adapts flat argument lists to the templated box sweeps for 8-bit samples. Each function packs
// its arguments into one BoxSweep<uint8_t> and hands it, with the coordinate lists and the
// caller's work memory, to sweepNearest, sweepLinear or sweepCubic. Each of the three samplings
// has a pair of functions that differ only in the layout tag, kPlanes or kPixels. Nothing is
// allocated or kept here between calls, as sums, rows and work come from the caller. No argument
// is checked here either, so lists, buffers and counts must agree on entry.
void keDecimSs8NPlane(const int* xList, const int* yList, int* sums, const uint8_t* src,
                      uint8_t* dst, int dstCols, int xMask, int dstStep, int srcStep, int srcRows,
                      int srcChannel, int dstChannel, int channels, int firstRows, int padLeft,
                      int addOnlyRows, int sumEnd, int subtractFromRow, int sumLength,
                      int srcSpacing, int dstSpacing, float invArea, int untiled, int rowLimit) {
  // The record is filled by position and most of its values are int, so two swapped ones would
  // still compile. The groups also regroup the parameters: each image takes its own step, spacing
  // and channel, while the parameter list puts the two steps side by side.
  const BoxSweep<uint8_t> sweep{
      kPlanes,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {dstCols, listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  // Nearest sampling has neither weights nor rows to blend, so sums is the only work memory passed
  // on.
  sweepNearest(sweep, xList, yList, sums);
}

// Takes the same parameter list as keDecimSs8NPlane, so a caller can choose between the two by
// layout alone.
void keDecimSs8NPixel(const int* xList, const int* yList, int* sums, const uint8_t* src,
                      uint8_t* dst, int dstCols, int xMask, int dstStep, int srcStep, int srcRows,
                      int srcChannel, int dstChannel, int channels, int firstRows, int padLeft,
                      int addOnlyRows, int sumEnd, int subtractFromRow, int sumLength,
                      int srcSpacing, int dstSpacing, float invArea, int untiled, int rowLimit) {
  // No count of destination rows is passed in. listLength derives it from yList and srcRows, so
  // these two must belong to the same piece.
  const BoxSweep<uint8_t> sweep{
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

void keDecimSs8LPlane(const float* xWeights, const int* xList, const float* yWeights,
                      const int* yList, float* row0, float* row1, int* sums, const uint8_t* src,
                      uint8_t* dst, int dstCols, int xMask, int dstStep, int srcStep, int srcRows,
                      int srcChannel, int dstChannel, int channels, int firstRows, int padLeft,
                      int addOnlyRows, int sumEnd, int subtractFromRow, int sumLength,
                      int srcSpacing, int dstSpacing, float invArea, int untiled, int rowLimit) {
  // The eight ints of the last group stand in the order of the fields of BoxPhases, which
  // zemDecimateBlur's frame sets by name. Here only their position tells them apart.
  const BoxSweep<uint8_t> sweep{
      kPlanes,
      {src, srcStep, srcSpacing, srcChannel},
      {dst, dstStep, dstSpacing, dstChannel},
      channels,
      {dstCols, listLength(yList, srcRows)},
      xMask,
      invArea,
      {firstRows, padLeft, addOnlyRows, sumEnd, subtractFromRow, sumLength, untiled, rowLimit}};
  // Each list travels with its own weights, the list first, although the parameters name the
  // weights first. Linear sampling blends two rows, hence row0 and row1.
  sweepLinear(sweep, {xList, xWeights}, {yList, yWeights}, {row0, row1}, sums);
}

void keDecimSs8LPixel(const float* xWeights, const int* xList, const float* yWeights,
                      const int* yList, float* row0, float* row1, int* sums, const uint8_t* src,
                      uint8_t* dst, int dstCols, int xMask, int dstStep, int srcStep, int srcRows,
                      int srcChannel, int dstChannel, int channels, int firstRows, int padLeft,
                      int addOnlyRows, int sumEnd, int subtractFromRow, int sumLength,
                      int srcSpacing, int dstSpacing, float invArea, int untiled, int rowLimit) {
  const BoxSweep<uint8_t> sweep{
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

// Cubic sampling takes four float rows and, unlike the other two, a second int buffer. work and
// sums are neighbours of the same type, so the compiler would not notice an exchange.
void keownDecimSs8CPlane(const float* xWeights, const int* xList, const float* yWeights,
                         const int* yList, float* row0, float* row1, float* row2, float* row3,
                         int* work, int* sums, const uint8_t* src, uint8_t* dst, int dstCols,
                         int xMask, int dstStep, int srcStep, int srcRows, int srcChannel,
                         int dstChannel, int channels, int firstRows, int padLeft, int addOnlyRows,
                         int sumEnd, int subtractFromRow, int sumLength, int srcSpacing,
                         int dstSpacing, float invArea, int untiled, int rowLimit) {
  const BoxSweep<uint8_t> sweep{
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

// Only the tag kPixels sets this apart from keownDecimSs8CPlane, so a change to the packing has to
// be made in both.
void keownDecimSs8CPixel(const float* xWeights, const int* xList, const float* yWeights,
                         const int* yList, float* row0, float* row1, float* row2, float* row3,
                         int* work, int* sums, const uint8_t* src, uint8_t* dst, int dstCols,
                         int xMask, int dstStep, int srcStep, int srcRows, int srcChannel,
                         int dstChannel, int channels, int firstRows, int padLeft, int addOnlyRows,
                         int sumEnd, int subtractFromRow, int sumLength, int srcSpacing,
                         int dstSpacing, float invArea, int untiled, int rowLimit) {
  const BoxSweep<uint8_t> sweep{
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
