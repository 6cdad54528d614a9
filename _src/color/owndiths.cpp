// Dithering in place over three rows, with the caller's weights.
#include "inplace.h"
#include "x87control.h"

namespace zem {
namespace {

// Exports eight dithering functions for 8-bit and 16-bit samples, turning their flat argument
// lists into the small structs that the shared in-place kernels take. Each opens a FullPrecision
// object first, wraps the caller's weights with kernelOf, and leaves the samples to ditherBlock or
// ditherTileRow. The block forms take one pointer per channel and pass a name for the call. The
// tile forms handle the row given by the caller, with the tiles to the right and below at hand,
// and let tileRow add what the kernel must know of the neighbours.
constexpr char kModule[] = "owndiths";
constexpr int kWeightBits = 13;

// The weights must not be null, since the pointer is followed here without a test.
InPlaceKernel<2> kernelOf(const ZemDitherWeights* weights) {
  return {weights->weights, kWeightBits};
}

// Completes a row that arrives with just its number, its errors and their width. It is taken by
// value, so the caller's braces can build it in place.
InPlaceRow tileRow(const ZemImage* image, InPlaceChannel tiles, Point index, InPlaceRow row) {
  // ownget_tile_size reports both dimensions, and this takes the one that is not wanted.
  int unused = 0;
  row.hasLeft = index.x != 0;
  // A null pointer means there is no such neighbour: its size is not asked for, and the field
  // keeps the value it came with. With index.x at 2, the width asked for is that of tile 3.
  if (tiles.right) ownget_tile_size(image, index.x + 1, index.y, &row.rightWidth, &unused);
  if (tiles.below) ownget_tile_size(image, index.x, index.y + 1, &unused, &row.belowHeight);
  return row;
}

}  // namespace
}  // namespace zem

using namespace zem;

void owncbDither_Gray_S_J_GN(uint8_t* data, int width, int height, int step, int pixStride,
                             int shift, const ZemDitherWeights* weights) {
  // The object is named so that it lasts until the function returns. A temporary would be gone
  // before the kernel ran.
  const FullPrecision precision;
  ditherBlock({"owncbDither_Gray_S_J_GN", kModule}, kernelOf(weights),
              {width, height, step, pixStride, shift}, data);
}

void owncbDither_S_J_GN(uint8_t* c1, uint8_t* c2, uint8_t* c3, int width, int height, int step,
                        int pixStride, int shift, const ZemDitherWeights* weights) {
  const FullPrecision precision;
  ditherBlock({"owncbDither_S_J_GN", kModule}, kernelOf(weights),
              {width, height, step, pixStride, shift}, c1, c2, c3);
}

void owncbDitherTilesGray_S_J_GN(const ZemImage* image, uint8_t* tileData, uint8_t* rightData,
                                 uint8_t* belowData, int width, int height, int step, int pixStride,
                                 int shift, int row, int xIndex, int yIndex, int* errors,
                                 int errWidth, const ZemDitherWeights* weights) {
  const FullPrecision precision;
  const InPlaceChannel tiles{tileData, rightData, belowData};
  // InPlaceChannel carries no sample type, so the template argument has to give it. It must match
  // the pointers in the signature.
  ditherTileRow<uint8_t>(kernelOf(weights), grayOf(tiles), {width, height, step, pixStride, shift},
                         tileRow(image, tiles, {xIndex, yIndex}, {row, errors, errWidth}));
}

void owncbDitherTiles_S_J_GN(const ZemImage* image, uint8_t* tileData, uint8_t* rightData,
                             uint8_t* belowData, int width, int height, int step, int pixStride,
                             int shift, int row, int xIndex, int yIndex, int planeHeight,
                             int* errors, int errWidth, const ZemDitherWeights* weights) {
  const FullPrecision precision;
  const InPlaceChannel tiles{tileData, rightData, belowData};
  // One pointer per tile serves three channels here, so rgbOf also gets the step and the plane
  // height.
  ditherTileRow<uint8_t>(kernelOf(weights), rgbOf(image, tiles, step, planeHeight),
                         {width, height, step, pixStride, shift},
                         tileRow(image, tiles, {xIndex, yIndex}, {row, errors, errWidth}));
}

void ownwbDither_Gray_S_J_GN(uint16_t* data, int width, int height, int step, int pixStride,
                             int shift, const ZemDitherWeights* weights) {
  const FullPrecision precision;
  ditherBlock({"ownwbDither_Gray_S_J_GN", kModule}, kernelOf(weights),
              {width, height, step, pixStride, shift}, data);
}

void ownwbDither_S_J_GN(uint16_t* c1, uint16_t* c2, uint16_t* c3, int width, int height, int step,
                        int pixStride, int shift, const ZemDitherWeights* weights) {
  const FullPrecision precision;
  ditherBlock({"ownwbDither_S_J_GN", kModule}, kernelOf(weights),
              {width, height, step, pixStride, shift}, c1, c2, c3);
}

void ownwbDitherTilesGray_S_J_GN(const ZemImage* image, uint16_t* tileData, uint16_t* rightData,
                                 uint16_t* belowData, int width, int height, int step,
                                 int pixStride, int shift, int row, int xIndex, int yIndex,
                                 int* errors, int errWidth, const ZemDitherWeights* weights) {
  const FullPrecision precision;
  const InPlaceChannel tiles{tileData, rightData, belowData};
  ditherTileRow<uint16_t>(kernelOf(weights), grayOf(tiles), {width, height, step, pixStride, shift},
                          tileRow(image, tiles, {xIndex, yIndex}, {row, errors, errWidth}));
}

void ownwbDitherTiles_S_J_GN(const ZemImage* image, uint16_t* tileData, uint16_t* rightData,
                             uint16_t* belowData, int width, int height, int step, int pixStride,
                             int shift, int row, int xIndex, int yIndex, int planeHeight,
                             int* errors, int errWidth, const ZemDitherWeights* weights) {
  const FullPrecision precision;
  const InPlaceChannel tiles{tileData, rightData, belowData};
  ditherTileRow<uint16_t>(kernelOf(weights), rgbOf(image, tiles, step, planeHeight),
                          {width, height, step, pixStride, shift},
                          tileRow(image, tiles, {xIndex, yIndex}, {row, errors, errWidth}));
}
