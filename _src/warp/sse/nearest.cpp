// The nearest-neighbour kernels of the bilinear warp to a region. They only gather samples, which
// vectors cannot do.
#include "form.h"

namespace zem::warp {

extern "C" {

// C linkage rules out overloading, so each sample size, layout and bounds policy has a name of its
// own around the same template.
void ownWarpBtoROI8_pixel_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Pixel<uint8_t>>, kTrusted, MmxForm>(job);
}

void ownWarpBtoROI8_plane_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Plane<uint8_t>>, kTrusted, MmxForm>(job);
}

void ownWarpBtoROI16_pixel_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Pixel<uint16_t>>, kTrusted, MmxForm>(job);
}

void ownWarpBtoROI16_plane_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Plane<uint16_t>>, kTrusted, MmxForm>(job);
}

// The 32-bit kernels take their samples as floats.
void ownWarpBtoROI32_pixel_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Pixel<float>>, kTrusted, MmxForm>(job);
}

void ownWarpBtoROI32_plane_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Plane<float>>, kTrusted, MmxForm>(job);
}

// From here on the kernels differ from those above only in kChecked, which makes the form test
// positions against the source instead of relying on the job.
void ownWarpBtoROIc8_pixel_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Pixel<uint8_t>>, kChecked, MmxForm>(job);
}

void ownWarpBtoROIc8_plane_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Plane<uint8_t>>, kChecked, MmxForm>(job);
}

void ownWarpBtoROIc16_pixel_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Pixel<uint16_t>>, kChecked, MmxForm>(job);
}

void ownWarpBtoROIc16_plane_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Plane<uint16_t>>, kChecked, MmxForm>(job);
}

void ownWarpBtoROIc32_pixel_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Pixel<float>>, kChecked, MmxForm>(job);
}

void ownWarpBtoROIc32_plane_NN(const Job<BilinearMap>& job) {
  fillInForm<Nearest<Plane<float>>, kChecked, MmxForm>(job);
}

}  // extern "C"

// `slot` is twice the size index plus 1 for planes, so slot 3 is the 16-bit plane kernel. It must
// lie within 0 to 5, as nothing here tests it.
Kernel<BilinearMap>* bilinearNearestKernel(Bounds bounds, int slot) {
  // The rows are indexed by the value of `Bounds`, so kTrusted must stay 0 and kChecked 1.
  // Reordering the enumeration or the columns would silently pick another kernel.
  static constexpr Kernel<BilinearMap>* kKernels[][6] = {
      {ownWarpBtoROI8_pixel_NN, ownWarpBtoROI8_plane_NN, ownWarpBtoROI16_pixel_NN,
       ownWarpBtoROI16_plane_NN, ownWarpBtoROI32_pixel_NN, ownWarpBtoROI32_plane_NN},
      {ownWarpBtoROIc8_pixel_NN, ownWarpBtoROIc8_plane_NN, ownWarpBtoROIc16_pixel_NN,
       ownWarpBtoROIc16_plane_NN, ownWarpBtoROIc32_pixel_NN, ownWarpBtoROIc32_plane_NN}};
  return kKernels[bounds][slot];
}

}  // namespace zem::warp
