// The affine kernels.
#include "form.h"

namespace zem::warp {

// Instantiates the affine warp once for each sample size, channel layout and interpolation, and
// lists the results in a table. The variable template affine fixes what they share, the kTrusted
// bounds and PlainForm, so a change there reaches every kernel below. Each named function only
// hands its job to one instantiation, and gives it a plain C name.
template <class Sampler>
constexpr Kernel<AffineMap>* affine = fillInForm<Sampler, kTrusted, PlainForm>;

extern "C" {

// Bits comes with nearest sampling alone and has no place in the table, so it has to be called by
// name.
void ownWarpAffine1_NN(const Job<AffineMap>& job) { affine<Nearest<Bits>>(job); }
void ownWarpAffine8_pixel_NN(const Job<AffineMap>& job) { affine<Nearest<Pixel<uint8_t>>>(job); }
void ownWarpAffine8_pixel_L(const Job<AffineMap>& job) { affine<Linear<Pixel<uint8_t>>>(job); }
void ownWarpAffine8_pixel_C(const Job<AffineMap>& job) { affine<Cubic<Pixel<uint8_t>>>(job); }
void ownWarpAffine8_plane_NN(const Job<AffineMap>& job) { affine<Nearest<Plane<uint8_t>>>(job); }
void ownWarpAffine8_plane_L(const Job<AffineMap>& job) { affine<Linear<Plane<uint8_t>>>(job); }
void ownWarpAffine8_plane_C(const Job<AffineMap>& job) { affine<Cubic<Plane<uint8_t>>>(job); }
void ownWarpAffine16_pixel_NN(const Job<AffineMap>& job) { affine<Nearest<Pixel<uint16_t>>>(job); }
void ownWarpAffine16_pixel_L(const Job<AffineMap>& job) { affine<Linear<Pixel<uint16_t>>>(job); }
void ownWarpAffine16_pixel_C(const Job<AffineMap>& job) { affine<Cubic<Pixel<uint16_t>>>(job); }
void ownWarpAffine16_plane_NN(const Job<AffineMap>& job) { affine<Nearest<Plane<uint16_t>>>(job); }
void ownWarpAffine16_plane_L(const Job<AffineMap>& job) { affine<Linear<Plane<uint16_t>>>(job); }
void ownWarpAffine16_plane_C(const Job<AffineMap>& job) { affine<Cubic<Plane<uint16_t>>>(job); }
// Float samples go through the same three samplers as the integer ones; only the format's type
// differs.
void ownWarpAffine32F_pixel_NN(const Job<AffineMap>& job) { affine<Nearest<Pixel<float>>>(job); }
void ownWarpAffine32F_pixel_L(const Job<AffineMap>& job) { affine<Linear<Pixel<float>>>(job); }
void ownWarpAffine32F_pixel_C(const Job<AffineMap>& job) { affine<Cubic<Pixel<float>>>(job); }
void ownWarpAffine32F_plane_NN(const Job<AffineMap>& job) { affine<Nearest<Plane<float>>>(job); }
void ownWarpAffine32F_plane_L(const Job<AffineMap>& job) { affine<Linear<Plane<float>>>(job); }
void ownWarpAffine32F_plane_C(const Job<AffineMap>& job) { affine<Cubic<Plane<float>>>(job); }

// The order is a contract with whoever indexes it: interpolation runs fastest, then layout, then
// sample size. Counting each from 0, the slot is 6 * size + 3 * layout + interpolation, so
// ownWarpAffine16_plane_L is at 6 + 3 + 1 = 10.
Kernel<AffineMap>* const ownWarpAffineFunc[] = {
    ownWarpAffine8_pixel_NN,   ownWarpAffine8_pixel_L,   ownWarpAffine8_pixel_C,
    ownWarpAffine8_plane_NN,   ownWarpAffine8_plane_L,   ownWarpAffine8_plane_C,
    ownWarpAffine16_pixel_NN,  ownWarpAffine16_pixel_L,  ownWarpAffine16_pixel_C,
    ownWarpAffine16_plane_NN,  ownWarpAffine16_plane_L,  ownWarpAffine16_plane_C,
    ownWarpAffine32F_pixel_NN, ownWarpAffine32F_pixel_L, ownWarpAffine32F_pixel_C,
    ownWarpAffine32F_plane_NN, ownWarpAffine32F_plane_L, ownWarpAffine32F_plane_C};

}  // extern "C"

}  // namespace zem::warp
