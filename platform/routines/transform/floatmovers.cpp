// The movers between an image's region and the buffers of the single-precision Fourier transform.
#include "mover.h"

using namespace zem;

// Gives each pairing of sample type and channel order in Mover a plain function per operation,
// always with a float buffer. The loaders take samples of the source region into the buffer as
// floats, and the savers take floats back into the destination region through Mover's conversion.
// Rows and columns go one line per call, while the Ccs pair walks a whole packed spectrum. All
// positions, steps and channel numbers come from the work structure, and functions for the same
// operation share one signature, so they can be exchanged behind one function pointer.
void ownsFftLoadRow_8U_PIXEL(int y, float* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::loadRow(y, buffer, work);
}

// The column lands in consecutive floats, because loadCol's spacing is left at its default of 1.
void ownsFftLoadCol_8U_PIXEL(int x, float* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::loadCol(x, buffer, work);
}

// Savers take the buffer first and the coordinate second, the reverse of the loaders. A float is
// not integral, so each value reaches its byte through saturateRounded.
void ownsFftSaveRow_8U_PIXEL(const float* buffer, int y, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::saveRow(buffer, y, work);
}

// Writes one sample in each of the region's rows, so the other channels of those pixels keep their
// values.
void ownsFftSaveCol_8U_PIXEL(const float* buffer, int x, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::saveCol(buffer, x, work);
}

// Needs no coordinate, as it covers the whole width and height of the region. Where two columns
// belong together, their samples for row y become neighbouring floats, at offsets 2y and 2y + 1
// from the pair's position.
void ownsFftLoadCcs_8U_PIXEL(float* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::loadCcs(buffer, work);
}

// Walks the same column positions as the loader, so the buffer must have the layout that the
// loader produces.
void ownsFftSaveCcs_8U_PIXEL(const float* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::saveCcs(buffer, work);
}

// The sign survives the conversion: a byte of 0xFF becomes -1 here, but 255 in the 8U loader.
void ownsFftLoadRow_8S_PIXEL(int y, float* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::loadRow(y, buffer, work);
}

void ownsFftLoadCol_8S_PIXEL(int x, float* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::loadCol(x, buffer, work);
}

// The sample type sets the range of the result, here -128 to 127, whatever range the transform has
// reached.
void ownsFftSaveRow_8S_PIXEL(const float* buffer, int y, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_8S_PIXEL(const float* buffer, int x, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::saveCol(buffer, x, work);
}

void ownsFftLoadCcs_8S_PIXEL(float* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::loadCcs(buffer, work);
}

// Terms of a spectrum can outgrow the samples they were summed from: 100 + 100 is already 200,
// above the 127 that this type can hold.
void ownsFftSaveCcs_8S_PIXEL(const float* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::saveCcs(buffer, work);
}

// A float has 24 significant bits, so every 16-bit sample is loaded exactly.
void ownsFftLoadRow_16U_PIXEL(int y, float* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::loadRow(y, buffer, work);
}

void ownsFftLoadCol_16U_PIXEL(int x, float* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::loadCol(x, buffer, work);
}

// Neighbouring values lie dstChannels samples apart. With 4 channels, buffer[3] goes to row[12] of
// the view, counted from the chosen channel.
void ownsFftSaveRow_16U_PIXEL(const float* buffer, int y, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_16U_PIXEL(const float* buffer, int x, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::saveCol(buffer, x, work);
}

void ownsFftLoadCcs_16U_PIXEL(float* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::loadCcs(buffer, work);
}

void ownsFftSaveCcs_16U_PIXEL(const float* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::saveCcs(buffer, work);
}

// y counts from the top of the region, not of the image: with srcYOffset at 10, y = 2 reads image
// row 12.
void ownsFftLoadRow_16S_PIXEL(int y, float* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::loadRow(y, buffer, work);
}

void ownsFftLoadCol_16S_PIXEL(int x, float* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::loadCol(x, buffer, work);
}

// The destination has its own offsets, step and first channel, and shares the width, height and
// current channel with the source.
void ownsFftSaveRow_16S_PIXEL(const float* buffer, int y, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_16S_PIXEL(const float* buffer, int x, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::saveCol(buffer, x, work);
}

void ownsFftLoadCcs_16S_PIXEL(float* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::loadCcs(buffer, work);
}

void ownsFftSaveCcs_16S_PIXEL(const float* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::saveCcs(buffer, work);
}

// Floats are exact for integers only up to 2^24, so larger samples may be rounded on loading:
// 16777217 becomes 16777216.
void ownsFftLoadRow_32S_PIXEL(int y, float* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::loadRow(y, buffer, work);
}

void ownsFftLoadCol_32S_PIXEL(int x, float* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::loadCol(x, buffer, work);
}

// The largest int32_t, 2147483647, has no float of its own; the nearest is 2147483648, which is
// out of range. A plain cast of that would be undefined, so the conversion must limit before it
// narrows.
void ownsFftSaveRow_32S_PIXEL(const float* buffer, int y, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_32S_PIXEL(const float* buffer, int x, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::saveCol(buffer, x, work);
}

void ownsFftLoadCcs_32S_PIXEL(float* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::loadCcs(buffer, work);
}

void ownsFftSaveCcs_32S_PIXEL(const float* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::saveCcs(buffer, work);
}

// The cast from float to float changes no value, so this gathers one channel without conversion.
void ownsFftLoadRow_32F_PIXEL(int y, float* buffer, const OwnFftWork* work) {
  Mover<float, kPixel>::loadRow(y, buffer, work);
}

void ownsFftLoadCol_32F_PIXEL(int x, float* buffer, const OwnFftWork* work) {
  Mover<float, kPixel>::loadCol(x, buffer, work);
}

// Float samples also pass through saturateRounded, because the choice in converted depends on the
// buffer's type and not on the sample's.
void ownsFftSaveRow_32F_PIXEL(const float* buffer, int y, const OwnFftWork* work) {
  Mover<float, kPixel>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_32F_PIXEL(const float* buffer, int x, const OwnFftWork* work) {
  Mover<float, kPixel>::saveCol(buffer, x, work);
}

void ownsFftLoadCcs_32F_PIXEL(float* buffer, const OwnFftWork* work) {
  Mover<float, kPixel>::loadCcs(buffer, work);
}

void ownsFftSaveCcs_32F_PIXEL(const float* buffer, const OwnFftWork* work) {
  Mover<float, kPixel>::saveCcs(buffer, work);
}

// In the plane order the samples of a channel are adjacent in a row, so the stride is 1 and
// srcChannels has no part in finding them.
void ownsFftLoadRow_8U_PLANE(int y, float* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::loadRow(y, buffer, work);
}

// loadCol has no case for the order; the view alone leads it to the right plane.
void ownsFftLoadCol_8U_PLANE(int x, float* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::loadCol(x, buffer, work);
}

// Planes lie dstStep * dstHeight apart, so dstHeight must be the height of the whole plane and not
// that of the region.
void ownsFftSaveRow_8U_PLANE(const float* buffer, int y, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_8U_PLANE(const float* buffer, int x, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::saveCol(buffer, x, work);
}

// Both columns of a pair come from the same plane, since the channel is fixed by the work
// structure for the whole call.
void ownsFftLoadCcs_8U_PLANE(float* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::loadCcs(buffer, work);
}

void ownsFftSaveCcs_8U_PLANE(const float* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::saveCcs(buffer, work);
}

void ownsFftLoadRow_8S_PLANE(int y, float* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::loadRow(y, buffer, work);
}

void ownsFftLoadCol_8S_PLANE(int x, float* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::loadCol(x, buffer, work);
}

void ownsFftSaveRow_8S_PLANE(const float* buffer, int y, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_8S_PLANE(const float* buffer, int x, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::saveCol(buffer, x, work);
}

void ownsFftLoadCcs_8S_PLANE(float* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::loadCcs(buffer, work);
}

void ownsFftSaveCcs_8S_PLANE(const float* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::saveCcs(buffer, work);
}

// With a step of 1280 bytes and a height of 480, channel 1 starts 614400 bytes after channel 0.
void ownsFftLoadRow_16U_PLANE(int y, float* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::loadRow(y, buffer, work);
}

void ownsFftLoadCol_16U_PLANE(int x, float* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::loadCol(x, buffer, work);
}

void ownsFftSaveRow_16U_PLANE(const float* buffer, int y, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_16U_PLANE(const float* buffer, int x, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::saveCol(buffer, x, work);
}

void ownsFftLoadCcs_16U_PLANE(float* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::loadCcs(buffer, work);
}

void ownsFftSaveCcs_16U_PLANE(const float* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::saveCcs(buffer, work);
}

// A row holds w->width samples, and the buffer needs room for as many floats.
void ownsFftLoadRow_16S_PLANE(int y, float* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::loadRow(y, buffer, work);
}

void ownsFftLoadCol_16S_PLANE(int x, float* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::loadCol(x, buffer, work);
}

void ownsFftSaveRow_16S_PLANE(const float* buffer, int y, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_16S_PLANE(const float* buffer, int x, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::saveCol(buffer, x, work);
}

void ownsFftLoadCcs_16S_PLANE(float* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::loadCcs(buffer, work);
}

void ownsFftSaveCcs_16S_PLANE(const float* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::saveCcs(buffer, work);
}

// Loses low bits above 2^24, just as the pixel version does.
void ownsFftLoadRow_32S_PLANE(int y, float* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::loadRow(y, buffer, work);
}

void ownsFftLoadCol_32S_PLANE(int x, float* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::loadCol(x, buffer, work);
}

void ownsFftSaveRow_32S_PLANE(const float* buffer, int y, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_32S_PLANE(const float* buffer, int x, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::saveCol(buffer, x, work);
}

void ownsFftLoadCcs_32S_PLANE(float* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::loadCcs(buffer, work);
}

void ownsFftSaveCcs_32S_PLANE(const float* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::saveCcs(buffer, work);
}

void ownsFftLoadRow_32F_PLANE(int y, float* buffer, const OwnFftWork* work) {
  Mover<float, kPlane>::loadRow(y, buffer, work);
}

void ownsFftLoadCol_32F_PLANE(int x, float* buffer, const OwnFftWork* work) {
  Mover<float, kPlane>::loadCol(x, buffer, work);
}

void ownsFftSaveRow_32F_PLANE(const float* buffer, int y, const OwnFftWork* work) {
  Mover<float, kPlane>::saveRow(buffer, y, work);
}

void ownsFftSaveCol_32F_PLANE(const float* buffer, int x, const OwnFftWork* work) {
  Mover<float, kPlane>::saveCol(buffer, x, work);
}

void ownsFftLoadCcs_32F_PLANE(float* buffer, const OwnFftWork* work) {
  Mover<float, kPlane>::loadCcs(buffer, work);
}

// The buffer is const and is left unchanged, so the same spectrum can be saved again.
void ownsFftSaveCcs_32F_PLANE(const float* buffer, const OwnFftWork* work) {
  Mover<float, kPlane>::saveCcs(buffer, work);
}
