// Scaling floats to 8U.
#include "scalelines.h"

using namespace zem;
using namespace zem::simd;

// buf[0] is the number of samples; they are converted as one contiguous run.
void ownScaleFP32f8u(const void* src, void* dst, float minVal, float maxVal, double offset,
                     double scale, const int* buf) {
  FloatsToIntegers{minVal, maxVal, offset, scale}.convertRun<uint8_t>(src, dst, buf[0]);
}

void ownScaleFP32f8u3(const void* src, void* dst, float minVal, float maxVal, double offset,
                      double scale, const int* buf) {
  const FloatsToIntegers scaling{minVal, maxVal, offset, scale};
  // Steps of 12 and 3 bytes leave no gap between pixels, so the row is one run. The product is
  // taken in ptrdiff_t so that a large count does not overflow int.
  if (buf[1] == 3 * sizeof(float) && buf[2] == 3)
    return scaling.convertRun<uint8_t>(src, dst, ptrdiff_t{3} * buf[0]);
  // buf[1] and buf[2] are byte steps: with 16 and 4, pixel 2 is read at byte 32 and written at
  // byte 8.
  for (ptrdiff_t x = 0; x < buf[0]; ++x) {
    scaling.convert(reinterpret_cast<const float*>(static_cast<const char*>(src) + x * buf[1]),
                    static_cast<uint8_t*>(dst) + x * buf[2], 3);
  }
}
