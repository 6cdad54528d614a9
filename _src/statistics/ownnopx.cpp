// The norm kernels of images in pixel order.
#include "normrows.h"

namespace zem {
namespace {

// Measures channels `first` up to but not including `end` of a against as many of b, which begin
// at first + offset. With first 1, end 3 and offset -1, channels 1 and 2 of a meet channels 0 and
// 1 of b. Unlike NormPl, this goes straight to the plain code, with or without a mask.
template <Sample T>
void NormPx(const void* a, const void* b, const unsigned char* mask, int aStride, int bStride,
            int end, int first, int offset, int width, int height, int aStep, int bStep,
            int maskStep, int normType, double* out1, double* out2) {
  // Taking step as ptrdiff_t widens it before it is scaled from samples to bytes; the stride is
  // passed on as it is. Without data the lambda returns before channel(), so that no channel
  // offset can make a null pointer look like an image.
  const auto viewOf = [](const void* data, int stride, ptrdiff_t step, int channel) {
    if (!data) return View{};
    return viewOfPixels<T>(data, stride, step * ptrdiff_t{sizeof(T)}).channel(channel);
  };
  // end - first is the channel count for both images. Without b, offset has no effect and the norm
  // is that of a alone. A norm type that isn't served puts kNormNotServed in out1 and leaves out2
  // untouched.
  measureNorm<T>({viewOf(a, aStride, aStep, first), viewOf(b, bStride, bStep, first + offset),
                  viewOfMask(mask, 0, maskStep), Size{width, height}, end - first, normType},
                 out1, out2);
}

}  // namespace
}  // namespace zem

using namespace zem;

// The template argument sets the byte size of the row steps as well as the arithmetic, so it must
// match the samples behind both pointers.
void NormPx_8U(const void* a, const void* b, const unsigned char* mask, int aStride, int bStride,
               int end, int first, int offset, int width, int height, int aStep, int bStep,
               int maskStep, int normType, double* out1, double* out2) {
  NormPx<uint8_t>(a, b, mask, aStride, bStride, end, first, offset, width, height, aStep, bStep,
                  maskStep, normType, out1, out2);
}

// Without b, each sample is measured from zero, so -128 counts as 128.
void NormPx_8S(const void* a, const void* b, const unsigned char* mask, int aStride, int bStride,
               int end, int first, int offset, int width, int height, int aStep, int bStep,
               int maskStep, int normType, double* out1, double* out2) {
  NormPx<int8_t>(a, b, mask, aStride, bStride, end, first, offset, width, height, aStep, bStep,
                 maskStep, normType, out1, out2);
}

// A stretch of 65536 magnitudes of 65535 sums to 4294901760, just within the 32-bit partial sum of
// the L1 norm.
void NormPx_16U(const void* a, const void* b, const unsigned char* mask, int aStride, int bStride,
                int end, int first, int offset, int width, int height, int aStep, int bStep,
                int maskStep, int normType, double* out1, double* out2) {
  NormPx<uint16_t>(a, b, mask, aStride, bStride, end, first, offset, width, height, aStep, bStep,
                   maskStep, normType, out1, out2);
}

// -32768 and 32767 lie 65535 apart, which the unsigned 16-bit distance holds exactly.
void NormPx_16S(const void* a, const void* b, const unsigned char* mask, int aStride, int bStride,
                int end, int first, int offset, int width, int height, int aStep, int bStep,
                int maskStep, int normType, double* out1, double* out2) {
  NormPx<int16_t>(a, b, mask, aStride, bStride, end, first, offset, width, height, aStep, bStep,
                  maskStep, normType, out1, out2);
}

void NormPx_32S(const void* a, const void* b, const unsigned char* mask, int aStride, int bStride,
                int end, int first, int offset, int width, int height, int aStep, int bStep,
                int maskStep, int normType, double* out1, double* out2) {
  NormPx<int32_t>(a, b, mask, aStride, bStride, end, first, offset, width, height, aStep, bStep,
                  maskStep, normType, out1, out2);
}

// Both samples are widened to long double before or during the subtraction, so the distance is not
// first rounded to a float.
void NormPx_32F(const void* a, const void* b, const unsigned char* mask, int aStride, int bStride,
                int end, int first, int offset, int width, int height, int aStep, int bStep,
                int maskStep, int normType, double* out1, double* out2) {
  NormPx<float>(a, b, mask, aStride, bStride, end, first, offset, width, height, aStep, bStep,
                maskStep, normType, out1, out2);
}
