// The moment kernels of images of 8 bits or more, in plain code.
#include "momentkernels.h"

namespace zem {
namespace {

// The sums of a run stay in the floating-point unit: a sample could alias them in memory, which
// would store all four after each pixel.
template <Sample T>
void addRun(const T* samples, ptrdiff_t stride, int length, long double column,
            std::array<long double, kMaxMomentOrder + 1>& row) {
  // The runs of a row share one array, so each call goes on from the sums the run before it left.
  // A row cut up by the mask thus ends with one set of four sums.
  long double s0 = row[0], s1 = row[1], s2 = row[2], s3 = row[3];
  for (int x = 0; x < length; ++x, ++column) {
    // Each sum reuses the product of the one before, so these steps must keep their order. A
    // sample of 5 at column 3 adds 5, 15, 45 and 135. The sample turns into a long double first,
    // so the products can't wrap as integer ones could.
    long double term = samples[x * stride];
    s0 += term;
    s1 += term *= column;
    s2 += term *= column;
    s3 += term * column;
  }
  row = {s0, s1, s2, s3};
}

// Pixels are weighted by powers of x alone; y comes in once for each row, when addRowMoments takes
// the row's four sums. The view and the mask must already begin at the corner of rect: rect.x and
// rect.y only give coordinates and never move a pointer.
template <Sample T>
void addMoments(View view, Rect rect, MaskView mask, double* sums) {
  // Counted in samples of T, as it indexes a T pointer: a pixel step of 6 bytes gives 3 for 16-bit
  // samples.
  const ptrdiff_t stride = view.stride<T>();
  for (int y = 0; y < rect.height; ++y) {
    const T* samples = view.row<T>(y);
    // Zeroed for each row, since these sums belong to a single y.
    std::array<long double, kMaxMomentOrder + 1> row{};
    forEachRun(mask.row(y), rect.width, [&](int first, int length) {
      // The pointer and the column must both move by `first`: with rect.x at 64, a run that begins
      // at 10 starts at column 74.
      addRun(samples + first * stride, stride, length, rect.x + first, row);
    });
    addRowMoments(row, rect.y + y, sums);
  }
}

}  // namespace

// The kernels share one signature, but the 1-bit pair reads the fifth argument as a bit offset and
// the others read it as a pixel step in bytes. sumMoments picks which to pass by the same depth.
// The unmasked kernels ignore their mask arguments.
OwnMoments* momentKernelFor(const ZemImage& image, bool masked) {
  // By depthSlot.
  static constexpr OwnMoments* kKernels[][2] = {
      {ownMoments1U, ownMaskMoments1U},   {ownMoments8U, ownMaskMoments8U},
      {ownMoments8S, ownMaskMoments8S},   {ownMoments16U, ownMaskMoments16U},
      {ownMoments16S, ownMaskMoments16S}, {ownMoments32S, ownMaskMoments32S},
      {ownMoments32F, ownMaskMoments32F}};
  // The slot isn't checked here: depthSlot must give 0 to 6 in the order of the rows above, and
  // `masked` picks the column as 0 or 1.
  return kKernels[depthSlot(image.depth)][masked];
}

}  // namespace zem

using namespace zem;

// x0 and y0 are the coordinates of the pixel that data points at, which lets sumMoments pass one
// tile at a time and add up the parts.
void ownMoments8U(int x0, int y0, const void* data, int rowStep, int pixelStep,
                  const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<uint8_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

// maskRow and maskBitX must locate the mask bit of the very pixel that data points at; maskStep is
// separate from rowStep.
void ownMaskMoments8U(int x0, int y0, const void* data, int rowStep, int pixelStep,
                      const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                      int height, double* sums) {
  addMoments<uint8_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                      viewOfMask(maskRow, maskBitX, maskStep), sums);
}

// Samples keep their sign, so terms may cancel and a sum may be negative.
void ownMoments8S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                  const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<int8_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments8S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                      const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                      int height, double* sums) {
  addMoments<int8_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                     viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMoments16U(int x0, int y0, const void* data, int rowStep, int pixelStep,
                   const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<uint16_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments16U(int x0, int y0, const void* data, int rowStep, int pixelStep,
                       const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                       int height, double* sums) {
  addMoments<uint16_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                       viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMoments16S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                   const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<int16_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments16S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                       const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                       int height, double* sums) {
  addMoments<int16_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                      viewOfMask(maskRow, maskBitX, maskStep), sums);
}

void ownMoments32S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                   const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<int32_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments32S(int x0, int y0, const void* data, int rowStep, int pixelStep,
                       const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                       int height, double* sums) {
  addMoments<int32_t>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                      viewOfMask(maskRow, maskBitX, maskStep), sums);
}

// A NaN sample turns all four sums of its row into NaN.
void ownMoments32F(int x0, int y0, const void* data, int rowStep, int pixelStep,
                   const unsigned char*, int, int, int width, int height, double* sums) {
  addMoments<float>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height}, {}, sums);
}

// Samples outside the mask's runs are not read, so a NaN there does not reach the sums.
void ownMaskMoments32F(int x0, int y0, const void* data, int rowStep, int pixelStep,
                       const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                       int height, double* sums) {
  addMoments<float>(viewOfBytes(data, pixelStep, 0, rowStep), {x0, y0, width, height},
                    viewOfMask(maskRow, maskBitX, maskStep), sums);
}
