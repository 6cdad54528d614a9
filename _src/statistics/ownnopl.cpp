// The norm kernels of planes, and of pixel rows without gaps.
#include "normrows.h"

namespace zem {
namespace {

// T and depth must name the same sample type: depth picks the vector kernels, and T sets the byte
// steps and the plain code. The results come before any square root, so an L2 norm leaves here as
// a sum of squares.
template <Sample T>
void NormPl(int depth, const void* a, const void* b, const unsigned char* mask, int aStep,
            int bStep, int maskStep, int aPlaneStep, int bPlaneStep, int planes, int coiA, int coiB,
            int width, int height, int normType, double* out1, double* out2) {
  // Image steps arrive in samples and are scaled to bytes in ptrdiff_t: a row step of 640 becomes
  // 1280 bytes for 16-bit samples. maskStep is passed on unscaled.
  constexpr ptrdiff_t kBytes = sizeof(T);
  // A channel of interest counts from 1, and 0 means none. A single plane is measured only if each
  // image given names one; otherwise the walk starts at the first plane and covers all of them.
  const bool onePlane = coiA != 0 && (!b || coiB != 0);
  // A missing image must stay a view without data, as that is how later code tells the norm of a
  // alone from the norm of a difference. For one plane, coi 2 moves the view to plane 1.
  const auto viewOf = [&](const void* data, int planeStep, int step, int coi) {
    if (!data) return View{};
    return viewOfPlanes<T>(data, planeStep * kBytes, step * kBytes).channel(onePlane ? coi - 1 : 0);
  };
  const NormRequest request{viewOf(a, aPlaneStep, aStep, coiA),
                            viewOf(b, bPlaneStep, bStep, coiB),
                            viewOfMask(mask, 0, maskStep),
                            Size{width, height},
                            onePlane ? 1 : planes,
                            normType};
  // The vector code returns false before it writes any output, for instance when there is a mask,
  // so the plain code can start afresh. out2 is written only for relative norms, where it holds
  // the norm of b alone.
  if (!measurePlanesInVectors(depth, request, out1, out2)) measureNorm<T>(request, out1, out2);
}

}  // namespace
}  // namespace zem

using namespace zem;

// In plain code, a stretch of 65536 squares of 255 sums to 4261478400, which still fits the 32-bit
// partial sum.
void NormPl_8U(const void* a, const void* b, const unsigned char* mask, int aStep, int bStep,
               int maskStep, int aPlaneStep, int bPlaneStep, int planes, int coiA, int coiB,
               int width, int height, int normType, double* out1, double* out2) {
  NormPl<uint8_t>(ZEM_DEPTH_8U, a, b, mask, aStep, bStep, maskStep, aPlaneStep, bPlaneStep, planes,
                  coiA, coiB, width, height, normType, out1, out2);
}

// Distances are taken as unsigned, so -128 and 127 lie 255 apart instead of wrapping.
void NormPl_8S(const void* a, const void* b, const unsigned char* mask, int aStep, int bStep,
               int maskStep, int aPlaneStep, int bPlaneStep, int planes, int coiA, int coiB,
               int width, int height, int normType, double* out1, double* out2) {
  NormPl<int8_t>(ZEM_DEPTH_8S, a, b, mask, aStep, bStep, maskStep, aPlaneStep, bPlaneStep, planes,
                 coiA, coiB, width, height, normType, out1, out2);
}

// Squares go straight into 64-bit sums in plain code, as two squares of 65535 already overflow 32
// bits.
void NormPl_16U(const void* a, const void* b, const unsigned char* mask, int aStep, int bStep,
                int maskStep, int aPlaneStep, int bPlaneStep, int planes, int coiA, int coiB,
                int width, int height, int normType, double* out1, double* out2) {
  NormPl<uint16_t>(ZEM_DEPTH_16U, a, b, mask, aStep, bStep, maskStep, aPlaneStep, bPlaneStep,
                   planes, coiA, coiB, width, height, normType, out1, out2);
}

void NormPl_16S(const void* a, const void* b, const unsigned char* mask, int aStep, int bStep,
                int maskStep, int aPlaneStep, int bPlaneStep, int planes, int coiA, int coiB,
                int width, int height, int normType, double* out1, double* out2) {
  NormPl<int16_t>(ZEM_DEPTH_16S, a, b, mask, aStep, bStep, maskStep, aPlaneStep, bPlaneStep, planes,
                  coiA, coiB, width, height, normType, out1, out2);
}

// Plain sums are gathered in long double, since a single distance can take up all 32 bits.
void NormPl_32S(const void* a, const void* b, const unsigned char* mask, int aStep, int bStep,
                int maskStep, int aPlaneStep, int bPlaneStep, int planes, int coiA, int coiB,
                int width, int height, int normType, double* out1, double* out2) {
  NormPl<int32_t>(ZEM_DEPTH_32S, a, b, mask, aStep, bStep, maskStep, aPlaneStep, bPlaneStep, planes,
                  coiA, coiB, width, height, normType, out1, out2);
}

void NormPl_32F(const void* a, const void* b, const unsigned char* mask, int aStep, int bStep,
                int maskStep, int aPlaneStep, int bPlaneStep, int planes, int coiA, int coiB,
                int width, int height, int normType, double* out1, double* out2) {
  NormPl<float>(ZEM_DEPTH_32F, a, b, mask, aStep, bStep, maskStep, aPlaneStep, bPlaneStep, planes,
                coiA, coiB, width, height, normType, out1, out2);
}
