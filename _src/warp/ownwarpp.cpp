// The perspective kernels: from the source region, to the destination region, and that checked.
#include "buildform.h"

namespace zem::warp {

extern "C" {

// Instantiates the perspective warp in three families, each with its own table of six kernels. All
// three run on PerspectiveMap, and the first two also share their bounds, kTrusted, so their
// bodies are the same and only the names and tables differ; the third takes kChecked. The
// direction of the warp is therefore not settled here but has to be in the job already. Apart from
// the Bits kernels, each function fixes a format and leaves the interpolation to fillByMode.
void ownWarpPfromROI1_NN(const Job<PerspectiveMap>& job) { fill<Nearest<Bits>, kTrusted>(job); }
void ownWarpPfromROI8_pixel(const Job<PerspectiveMap>& job) {
  fillByMode<Pixel<uint8_t>, kTrusted>(job);
}
void ownWarpPfromROI8_plane(const Job<PerspectiveMap>& job) {
  fillByMode<Plane<uint8_t>, kTrusted>(job);
}
void ownWarpPfromROI16_pixel(const Job<PerspectiveMap>& job) {
  fillByMode<Pixel<uint16_t>, kTrusted>(job);
}
void ownWarpPfromROI16_plane(const Job<PerspectiveMap>& job) {
  fillByMode<Plane<uint16_t>, kTrusted>(job);
}
void ownWarpPfromROI32F_pixel(const Job<PerspectiveMap>& job) {
  fillByMode<Pixel<float>, kTrusted>(job);
}
void ownWarpPfromROI32F_plane(const Job<PerspectiveMap>& job) {
  fillByMode<Plane<float>, kTrusted>(job);
}

// The slot is 2 * size + layout, each from 0, so float planes are at 4 + 1 = 5. The Bits kernel
// isn't listed and is called by name.
Kernel<PerspectiveMap>* const ownWarpPFFunc[] = {
    ownWarpPfromROI8_pixel,  ownWarpPfromROI8_plane,   ownWarpPfromROI16_pixel,
    ownWarpPfromROI16_plane, ownWarpPfromROI32F_pixel, ownWarpPfromROI32F_plane};

// These match the family above line for line; a change to one most likely belongs in the other as
// well.
void ownWarpPtoROI1_NN(const Job<PerspectiveMap>& job) { fill<Nearest<Bits>, kTrusted>(job); }
void ownWarpPtoROI8_pixel(const Job<PerspectiveMap>& job) {
  fillByMode<Pixel<uint8_t>, kTrusted>(job);
}
void ownWarpPtoROI8_plane(const Job<PerspectiveMap>& job) {
  fillByMode<Plane<uint8_t>, kTrusted>(job);
}
void ownWarpPtoROI16_pixel(const Job<PerspectiveMap>& job) {
  fillByMode<Pixel<uint16_t>, kTrusted>(job);
}
void ownWarpPtoROI16_plane(const Job<PerspectiveMap>& job) {
  fillByMode<Plane<uint16_t>, kTrusted>(job);
}
void ownWarpPtoROI32F_pixel(const Job<PerspectiveMap>& job) {
  fillByMode<Pixel<float>, kTrusted>(job);
}
void ownWarpPtoROI32F_plane(const Job<PerspectiveMap>& job) {
  fillByMode<Plane<float>, kTrusted>(job);
}

Kernel<PerspectiveMap>* const ownWarpPTFunc[] = {ownWarpPtoROI8_pixel,   ownWarpPtoROI8_plane,
                                                 ownWarpPtoROI16_pixel,  ownWarpPtoROI16_plane,
                                                 ownWarpPtoROI32F_pixel, ownWarpPtoROI32F_plane};

// Only the bounds change from the family before; formats and map stay the same.
void ownWarpPtoROIc1_NN(const Job<PerspectiveMap>& job) { fill<Nearest<Bits>, kChecked>(job); }
void ownWarpPtoROIc8_pixel(const Job<PerspectiveMap>& job) {
  fillByMode<Pixel<uint8_t>, kChecked>(job);
}
void ownWarpPtoROIc8_plane(const Job<PerspectiveMap>& job) {
  fillByMode<Plane<uint8_t>, kChecked>(job);
}
void ownWarpPtoROIc16_pixel(const Job<PerspectiveMap>& job) {
  fillByMode<Pixel<uint16_t>, kChecked>(job);
}
void ownWarpPtoROIc16_plane(const Job<PerspectiveMap>& job) {
  fillByMode<Plane<uint16_t>, kChecked>(job);
}
void ownWarpPtoROIc32F_pixel(const Job<PerspectiveMap>& job) {
  fillByMode<Pixel<float>, kChecked>(job);
}
void ownWarpPtoROIc32F_plane(const Job<PerspectiveMap>& job) {
  fillByMode<Plane<float>, kChecked>(job);
}

// All three tables have one type and one order, so an index serves any of them. That also means
// the compiler accepts the wrong table, and a kTrusted kernel could then run where a kChecked one
// was meant.
Kernel<PerspectiveMap>* const ownWarpPTcFunc[] = {ownWarpPtoROIc8_pixel,   ownWarpPtoROIc8_plane,
                                                  ownWarpPtoROIc16_pixel,  ownWarpPtoROIc16_plane,
                                                  ownWarpPtoROIc32F_pixel, ownWarpPtoROIc32F_plane};

}  // extern "C"

}  // namespace zem::warp
