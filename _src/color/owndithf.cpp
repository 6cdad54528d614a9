// Floyd-Steinberg dithering in place.
#include "inplace.h"
#include "x87control.h"

namespace zem {
namespace {

// Reduces 8-bit and 16-bit samples to fewer levels in place and spreads each pixel's error over
// its neighbours, using the templates of inplace.h. The functions for whole blocks allocate the
// row of errors themselves and go through all rows. Those for tiles do one row of one tile, and
// the caller keeps the errors between calls. It must take the tiles of a row from left to right,
// and finish that row in all of them before the next.
constexpr char kModule[] = "owndithf";

// In sixteenths: 7 to the right, then 3, 5 and 1 to the pixels below left, below and below right.
// weight(-1, 1) reads entry 1 * 3 - 1 - 1 = 1, the 3.
constexpr int floyd_m[] = {7, 3, 5, 1};
// The weights add up to 16, which the 4 fraction bits divide out. An error of 10 passes 70 >> 4 =
// 4 to the right.
constexpr InPlaceKernel<1> kFloyd{floyd_m, 4};

// Errors go only one pixel into a neighbour, so its size does not matter.
InPlaceRow tileRow(int row, int hasLeft, int* errors, int errWidth) {
  // With a reach of 1, the last row of a tile touches only row 0 of the tile below.
  return {row, errors, errWidth, hasLeft != 0, 1, 1};
}

}  // namespace
}  // namespace zem

using namespace zem;

// Here shift is the number of bits kept, from 0 to 8; other values leave the data alone. With 3, a
// sample of 100 becomes (100 + 15) & ~31 = 96 and leaves an error of 4.
void owncbDither_Gray_Floyd_GN(uint8_t* data, int width, int height, int step, int pixStride,
                               int shift) {
  const FullPrecision precision;
  ditherBlock({"owncbDither_Gray_Floyd_GN", kModule}, kFloyd,
              {width, height, step, pixStride, shift}, data);
}

// Each channel is dithered on its own, with width + 2 cells of errors.
void owncbDither_Floyd_GN(uint8_t* c1, uint8_t* c2, uint8_t* c3, int width, int height, int step,
                          int pixStride, int shift) {
  const FullPrecision precision;
  ditherBlock({"owncbDither_Floyd_GN", kModule}, kFloyd, {width, height, step, pixStride, shift},
              c1, c2, c3);
}

// At the edge of the image rightData or belowData may be null, and the shares for that side are
// dropped. A width above errWidth makes the call do nothing.
void owncbDitherTilesGray_Floyd_GN(uint8_t* tileData, uint8_t* rightData, uint8_t* belowData,
                                   int width, int height, int step, int pixStride, int shift,
                                   int row, int hasLeft, int* errors, int errWidth) {
  const FullPrecision precision;
  ditherTileRow<uint8_t>(kFloyd, grayOf({tileData, rightData, belowData}),
                         {width, height, step, pixStride, shift},
                         tileRow(row, hasLeft, errors, errWidth));
}

// The errors take 3 * (errWidth + 2) cells. With an errWidth of 64 the channels start at cells 0,
// 66 and 132.
void owncbDitherTiles_Floyd_GN(const ZemImage* image, uint8_t* tileData, uint8_t* rightData,
                               uint8_t* belowData, int width, int height, int step, int pixStride,
                               int shift, int row, int hasLeft, int planeHeight, int* errors,
                               int errWidth) {
  const FullPrecision precision;
  ditherTileRow<uint8_t>(kFloyd, rgbOf(image, {tileData, rightData, belowData}, step, planeHeight),
                         {width, height, step, pixStride, shift},
                         tileRow(row, hasLeft, errors, errWidth));
}

// Here shift may go up to 16. With 8, a sample of 1000 becomes 1024, and its error of -24 passes
// -168 >> 4 = -11 to the right, as the shift rounds down.
void ownwbDither_Gray_Floyd_GN(uint16_t* data, int width, int height, int step, int pixStride,
                               int shift) {
  const FullPrecision precision;
  ditherBlock({"ownwbDither_Gray_Floyd_GN", kModule}, kFloyd,
              {width, height, step, pixStride, shift}, data);
}

// If the errors cannot be allocated, this is reported and the samples stay unchanged.
void ownwbDither_Floyd_GN(uint16_t* c1, uint16_t* c2, uint16_t* c3, int width, int height, int step,
                          int pixStride, int shift) {
  const FullPrecision precision;
  ditherBlock({"ownwbDither_Floyd_GN", kModule}, kFloyd, {width, height, step, pixStride, shift},
              c1, c2, c3);
}

void ownwbDitherTilesGray_Floyd_GN(uint16_t* tileData, uint16_t* rightData, uint16_t* belowData,
                                   int width, int height, int step, int pixStride, int shift,
                                   int row, int hasLeft, int* errors, int errWidth) {
  const FullPrecision precision;
  ditherTileRow<uint16_t>(kFloyd, grayOf({tileData, rightData, belowData}),
                          {width, height, step, pixStride, shift},
                          tileRow(row, hasLeft, errors, errWidth));
}

// Keep errWidth the same for all tiles of a row: the error from the left lies in cell errWidth + 1
// of each channel.
void ownwbDitherTiles_Floyd_GN(const ZemImage* image, uint16_t* tileData, uint16_t* rightData,
                               uint16_t* belowData, int width, int height, int step, int pixStride,
                               int shift, int row, int hasLeft, int planeHeight, int* errors,
                               int errWidth) {
  const FullPrecision precision;
  ditherTileRow<uint16_t>(kFloyd, rgbOf(image, {tileData, rightData, belowData}, step, planeHeight),
                          {width, height, step, pixStride, shift},
                          tileRow(row, hasLeft, errors, errWidth));
}
