// The movers between an image's region and the buffers of the fixed-point Fourier transform.
#include "mover.h"

using namespace zem;

// The wrappers keep no state, so whatever a mover needs besides the index and the buffer comes
// through work. Loads take the index first and saves the buffer first; a call with the two
// exchanged does not compile.
void owniFftLoadRow_8U_PIXEL(int y, int* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::loadRow(y, buffer, work);
}

// Has the same signature as the row loader, so the compiler cannot tell a row index from a column
// index, or one function pointer from the other.
void owniFftLoadCol_8U_PIXEL(int x, int* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::loadCol(x, buffer, work);
}

// The buffer is read only here, so it still holds the transform's output after the call.
void owniFftSaveRow_8U_PIXEL(const int* buffer, int y, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::saveRow(buffer, y, work);
}

void owniFftSaveCol_8U_PIXEL(const int* buffer, int x, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::saveCol(buffer, x, work);
}

// Takes no index, so it is called for the buffer as a whole and not once for each row or column.
void owniFftSaveCcs_8U_PIXEL(const int* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPixel>::saveCcs(buffer, work);
}

// The type of the samples matters even where their size is the same: a byte that uint8_t reads as
// 200 is -56 here.
void owniFftLoadRow_8S_PIXEL(int y, int* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::loadRow(y, buffer, work);
}

void owniFftLoadCol_8S_PIXEL(int x, int* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::loadCol(x, buffer, work);
}

// Buffers are of int for every sample type, so the signature does not show which image type is
// meant. The template argument has to agree with the name.
void owniFftSaveRow_8S_PIXEL(const int* buffer, int y, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::saveRow(buffer, y, work);
}

void owniFftSaveCol_8S_PIXEL(const int* buffer, int x, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::saveCol(buffer, x, work);
}

void owniFftSaveCcs_8S_PIXEL(const int* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPixel>::saveCcs(buffer, work);
}

// Unsigned samples go up to 65535, twice the reach of the signed 16-bit movers, so they need one
// more bit in the buffer.
void owniFftLoadRow_16U_PIXEL(int y, int* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::loadRow(y, buffer, work);
}

void owniFftLoadCol_16U_PIXEL(int x, int* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::loadCol(x, buffer, work);
}

// A value in the buffer can lie outside the range of the samples. What becomes of it is up to
// Mover, not to this wrapper.
void owniFftSaveRow_16U_PIXEL(const int* buffer, int y, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::saveRow(buffer, y, work);
}

void owniFftSaveCol_16U_PIXEL(const int* buffer, int x, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::saveCol(buffer, x, work);
}

void owniFftSaveCcs_16U_PIXEL(const int* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPixel>::saveCcs(buffer, work);
}

// The bits that uint16_t reads as 40000 are -25536 here, so an image must be loaded and saved with
// movers of one type.
void owniFftLoadRow_16S_PIXEL(int y, int* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::loadRow(y, buffer, work);
}

void owniFftLoadCol_16S_PIXEL(int x, int* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::loadCol(x, buffer, work);
}

void owniFftSaveRow_16S_PIXEL(const int* buffer, int y, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::saveRow(buffer, y, work);
}

void owniFftSaveCol_16S_PIXEL(const int* buffer, int x, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::saveCol(buffer, x, work);
}

void owniFftSaveCcs_16S_PIXEL(const int* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPixel>::saveCcs(buffer, work);
}

// These samples are as wide as the buffer's ints, so unlike the narrower types they bring no spare
// bits for the sums of the transform.
void owniFftLoadRow_32S_PIXEL(int y, int* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::loadRow(y, buffer, work);
}

void owniFftLoadCol_32S_PIXEL(int x, int* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::loadCol(x, buffer, work);
}

// No narrowing is needed on the way out, since sample and buffer element have the same size.
void owniFftSaveRow_32S_PIXEL(const int* buffer, int y, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::saveRow(buffer, y, work);
}

void owniFftSaveCol_32S_PIXEL(const int* buffer, int x, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::saveCol(buffer, x, work);
}

void owniFftSaveCcs_32S_PIXEL(const int* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPixel>::saveCcs(buffer, work);
}

// From here on the movers repeat the earlier ones with kPlane in place of kPixel. Signatures are
// equal too, so a mover for the wrong layout would compile and link; it has to be chosen to suit
// the image that work describes.
void owniFftLoadRow_8U_PLANE(int y, int* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::loadRow(y, buffer, work);
}

void owniFftLoadCol_8U_PLANE(int x, int* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::loadCol(x, buffer, work);
}

void owniFftSaveRow_8U_PLANE(const int* buffer, int y, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::saveRow(buffer, y, work);
}

void owniFftSaveCol_8U_PLANE(const int* buffer, int x, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::saveCol(buffer, x, work);
}

// Like its pixel counterpart it has no index, so it does not fit a table of row or column savers.
void owniFftSaveCcs_8U_PLANE(const int* buffer, const OwnFftWork* work) {
  Mover<uint8_t, kPlane>::saveCcs(buffer, work);
}

// Signed and unsigned planes need their own movers for the same reason as pixels: a byte of 255 is
// -1 here.
void owniFftLoadRow_8S_PLANE(int y, int* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::loadRow(y, buffer, work);
}

void owniFftLoadCol_8S_PLANE(int x, int* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::loadCol(x, buffer, work);
}

void owniFftSaveRow_8S_PLANE(const int* buffer, int y, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::saveRow(buffer, y, work);
}

void owniFftSaveCol_8S_PLANE(const int* buffer, int x, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::saveCol(buffer, x, work);
}

void owniFftSaveCcs_8S_PLANE(const int* buffer, const OwnFftWork* work) {
  Mover<int8_t, kPlane>::saveCcs(buffer, work);
}

// Only the sample type and the layout are chosen here, both at compile time, so a call makes no
// such choice while it runs.
void owniFftLoadRow_16U_PLANE(int y, int* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::loadRow(y, buffer, work);
}

void owniFftLoadCol_16U_PLANE(int x, int* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::loadCol(x, buffer, work);
}

void owniFftSaveRow_16U_PLANE(const int* buffer, int y, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::saveRow(buffer, y, work);
}

void owniFftSaveCol_16U_PLANE(const int* buffer, int x, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::saveCol(buffer, x, work);
}

void owniFftSaveCcs_16U_PLANE(const int* buffer, const OwnFftWork* work) {
  Mover<uint16_t, kPlane>::saveCcs(buffer, work);
}

// Negative samples keep their sign when widened to the buffer's int, which uint16_t would lose.
void owniFftLoadRow_16S_PLANE(int y, int* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::loadRow(y, buffer, work);
}

void owniFftLoadCol_16S_PLANE(int x, int* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::loadCol(x, buffer, work);
}

void owniFftSaveRow_16S_PLANE(const int* buffer, int y, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::saveRow(buffer, y, work);
}

void owniFftSaveCol_16S_PLANE(const int* buffer, int x, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::saveCol(buffer, x, work);
}

void owniFftSaveCcs_16S_PLANE(const int* buffer, const OwnFftWork* work) {
  Mover<int16_t, kPlane>::saveCcs(buffer, work);
}

// Any scaling that makes room for the sums of full 32-bit samples has to leave their top bits
// free, as the buffer is no wider than they are.
void owniFftLoadRow_32S_PLANE(int y, int* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::loadRow(y, buffer, work);
}

void owniFftLoadCol_32S_PLANE(int x, int* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::loadCol(x, buffer, work);
}

void owniFftSaveRow_32S_PLANE(const int* buffer, int y, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::saveRow(buffer, y, work);
}

void owniFftSaveCol_32S_PLANE(const int* buffer, int x, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::saveCol(buffer, x, work);
}

// A new sample type would need the same five wrappers for each of the two layouts.
void owniFftSaveCcs_32S_PLANE(const int* buffer, const OwnFftWork* work) {
  Mover<int32_t, kPlane>::saveCcs(buffer, work);
}
