// The bilinear kernels: from the source region, to the destination region, and that checked.
#include "buildform.h"

namespace zem::warp {

extern "C" {

// Instantiates the bilinear warp in three families, each with its own table of six kernels. The
// first family runs on InverseBilinearMap, the other two on BilinearMap, and those two differ only
// in their bounds, kTrusted or kChecked. Apart from the Bits kernels, which are fixed to nearest
// sampling and stand outside the tables, the functions name only a format and leave the
// interpolation to fillByMode, which has just the job to go by.
void ownWarpBfromROI1_NN(const Job<InverseBilinearMap>& job) { fill<Nearest<Bits>, kTrusted>(job); }
void ownWarpBfromROI8_pixel(const Job<InverseBilinearMap>& job) {
  fillByMode<Pixel<uint8_t>, kTrusted>(job);
}
void ownWarpBfromROI8_plane(const Job<InverseBilinearMap>& job) {
  fillByMode<Plane<uint8_t>, kTrusted>(job);
}
void ownWarpBfromROI16_pixel(const Job<InverseBilinearMap>& job) {
  fillByMode<Pixel<uint16_t>, kTrusted>(job);
}
void ownWarpBfromROI16_plane(const Job<InverseBilinearMap>& job) {
  fillByMode<Plane<uint16_t>, kTrusted>(job);
}
void ownWarpBfromROI32F_pixel(const Job<InverseBilinearMap>& job) {
  fillByMode<Pixel<float>, kTrusted>(job);
}
void ownWarpBfromROI32F_plane(const Job<InverseBilinearMap>& job) {
  fillByMode<Plane<float>, kTrusted>(job);
}

// With no interpolation in the index, the slot is 2 * size + layout: 16-bit planes are at 2 + 1 =
// 3.
Kernel<InverseBilinearMap>* const ownWarpBFFunc[] = {
    ownWarpBfromROI8_pixel,  ownWarpBfromROI8_plane,   ownWarpBfromROI16_pixel,
    ownWarpBfromROI16_plane, ownWarpBfromROI32F_pixel, ownWarpBfromROI32F_plane};

// From here the jobs hold a BilinearMap, so the compiler rejects one of them for a kernel of the
// family above.
void ownWarpBtoROI1_NN(const Job<BilinearMap>& job) { fill<Nearest<Bits>, kTrusted>(job); }
void ownWarpBtoROI8_pixel(const Job<BilinearMap>& job) {
  fillByMode<Pixel<uint8_t>, kTrusted>(job);
}
void ownWarpBtoROI8_plane(const Job<BilinearMap>& job) {
  fillByMode<Plane<uint8_t>, kTrusted>(job);
}
void ownWarpBtoROI16_pixel(const Job<BilinearMap>& job) {
  fillByMode<Pixel<uint16_t>, kTrusted>(job);
}
void ownWarpBtoROI16_plane(const Job<BilinearMap>& job) {
  fillByMode<Plane<uint16_t>, kTrusted>(job);
}
void ownWarpBtoROI32F_pixel(const Job<BilinearMap>& job) {
  fillByMode<Pixel<float>, kTrusted>(job);
}
void ownWarpBtoROI32F_plane(const Job<BilinearMap>& job) {
  fillByMode<Plane<float>, kTrusted>(job);
}

// Must keep the order of ownWarpBFFunc if one index is to serve both.
Kernel<BilinearMap>* const ownWarpBTFunc[] = {ownWarpBtoROI8_pixel,   ownWarpBtoROI8_plane,
                                              ownWarpBtoROI16_pixel,  ownWarpBtoROI16_plane,
                                              ownWarpBtoROI32F_pixel, ownWarpBtoROI32F_plane};

// The same formats and map as the family before, now with kChecked as the bounds.
void ownWarpBtoROIc1_NN(const Job<BilinearMap>& job) { fill<Nearest<Bits>, kChecked>(job); }
void ownWarpBtoROIc8_pixel(const Job<BilinearMap>& job) {
  fillByMode<Pixel<uint8_t>, kChecked>(job);
}
void ownWarpBtoROIc8_plane(const Job<BilinearMap>& job) {
  fillByMode<Plane<uint8_t>, kChecked>(job);
}
void ownWarpBtoROIc16_pixel(const Job<BilinearMap>& job) {
  fillByMode<Pixel<uint16_t>, kChecked>(job);
}
void ownWarpBtoROIc16_plane(const Job<BilinearMap>& job) {
  fillByMode<Plane<uint16_t>, kChecked>(job);
}
void ownWarpBtoROIc32F_pixel(const Job<BilinearMap>& job) {
  fillByMode<Pixel<float>, kChecked>(job);
}
void ownWarpBtoROIc32F_plane(const Job<BilinearMap>& job) {
  fillByMode<Plane<float>, kChecked>(job);
}

// Has the type and order of ownWarpBTFunc, so a caller can choose between the two tables and keep
// its index. Nothing but the name tells them apart, and the compiler won't notice a mix-up.
Kernel<BilinearMap>* const ownWarpBTcFunc[] = {ownWarpBtoROIc8_pixel,   ownWarpBtoROIc8_plane,
                                               ownWarpBtoROIc16_pixel,  ownWarpBtoROIc16_plane,
                                               ownWarpBtoROIc32F_pixel, ownWarpBtoROIc32F_plane};

}  // extern "C"

}  // namespace zem::warp
