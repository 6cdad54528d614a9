// The remap kernels.
#include "buildform.h"

namespace zem::warp {

extern "C" {

// Instantiates the table-driven remap for each sample size, channel layout and interpolation, and
// lists the results for lookup by index. Every kernel passes its job straight to fill, with the
// sampler and the bounds fixed at compile time. All of them take kChecked, unlike the affine
// kernels, which take kTrusted. The Bits kernel has nearest sampling only and is left out of the
// table.
void ownRemap1_NN(const Job<TableMap>& job) { fill<Nearest<Bits>, kChecked>(job); }
void ownRemap8_pixel_NN(const Job<TableMap>& job) { fill<Nearest<Pixel<uint8_t>>, kChecked>(job); }
void ownRemap8U_pixel_L(const Job<TableMap>& job) { fill<Linear<Pixel<uint8_t>>, kChecked>(job); }
void ownRemap8U_pixel_C(const Job<TableMap>& job) { fill<Cubic<Pixel<uint8_t>>, kChecked>(job); }
void ownRemap8_plane_NN(const Job<TableMap>& job) { fill<Nearest<Plane<uint8_t>>, kChecked>(job); }
void ownRemap8U_plane_L(const Job<TableMap>& job) { fill<Linear<Plane<uint8_t>>, kChecked>(job); }
void ownRemap8U_plane_C(const Job<TableMap>& job) { fill<Cubic<Plane<uint8_t>>, kChecked>(job); }
void ownRemap16_pixel_NN(const Job<TableMap>& job) {
  fill<Nearest<Pixel<uint16_t>>, kChecked>(job);
}
void ownRemap16U_pixel_L(const Job<TableMap>& job) { fill<Linear<Pixel<uint16_t>>, kChecked>(job); }
void ownRemap16U_pixel_C(const Job<TableMap>& job) { fill<Cubic<Pixel<uint16_t>>, kChecked>(job); }
void ownRemap16_plane_NN(const Job<TableMap>& job) {
  fill<Nearest<Plane<uint16_t>>, kChecked>(job);
}
void ownRemap16U_plane_L(const Job<TableMap>& job) { fill<Linear<Plane<uint16_t>>, kChecked>(job); }
void ownRemap16U_plane_C(const Job<TableMap>& job) { fill<Cubic<Plane<uint16_t>>, kChecked>(job); }
// Nearest sampling of 32-bit samples uses the float format too, so all three 32-bit interpolations
// share one sample type.
void ownRemap32_pixel_NN(const Job<TableMap>& job) { fill<Nearest<Pixel<float>>, kChecked>(job); }
void ownRemap32F_pixel_L(const Job<TableMap>& job) { fill<Linear<Pixel<float>>, kChecked>(job); }
void ownRemap32F_pixel_C(const Job<TableMap>& job) { fill<Cubic<Pixel<float>>, kChecked>(job); }
void ownRemap32_plane_NN(const Job<TableMap>& job) { fill<Nearest<Plane<float>>, kChecked>(job); }
void ownRemap32F_plane_L(const Job<TableMap>& job) { fill<Linear<Plane<float>>, kChecked>(job); }
void ownRemap32F_plane_C(const Job<TableMap>& job) { fill<Cubic<Plane<float>>, kChecked>(job); }

// Slots go by interpolation first, then layout, then sample size: 6 * size + 3 * layout +
// interpolation, each from 0. ownRemap32F_plane_L is thus at 12 + 3 + 1 = 16. All entries have the
// same type, so a swapped pair would compile and sample the wrong format.
Kernel<TableMap>* const ownRemapFunc[] = {
    ownRemap8_pixel_NN,  ownRemap8U_pixel_L,  ownRemap8U_pixel_C,  ownRemap8_plane_NN,
    ownRemap8U_plane_L,  ownRemap8U_plane_C,  ownRemap16_pixel_NN, ownRemap16U_pixel_L,
    ownRemap16U_pixel_C, ownRemap16_plane_NN, ownRemap16U_plane_L, ownRemap16U_plane_C,
    ownRemap32_pixel_NN, ownRemap32F_pixel_L, ownRemap32F_pixel_C, ownRemap32_plane_NN,
    ownRemap32F_plane_L, ownRemap32F_plane_C};

}  // extern "C"

}  // namespace zem::warp
