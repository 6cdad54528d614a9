// The norm kernels of 8-bit and 16-bit planes.
#include "norms.h"

using namespace zem::simd;

// With a null b the distance becomes the magnitude of a, so the same kernel serves the norm of one
// image and that of a difference. The result starts from 0, which is also what an empty plane
// gives.
long double MMxNorm8UpC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                        int bPlaneStep, int planes, int width, int height) {
  return largestDistance<uint8_t>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

// out1 is the largest |a - b| and out2 the largest |b|; their ratio is left to the caller. b must
// not be null, since the second pass reads it as its first image.
void MMxNorm8UpRC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                  int bPlaneStep, int planes, int width, int height, double* out1, double* out2) {
  // The fields are filled by position and several neighbours are plain ints, so swapping a step
  // with a plane step would compile without complaint.
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *out1 = static_cast<double>(largestDistance<uint8_t>(both));
  *out2 = static_cast<double>(largestDistance<uint8_t>(both.second()));
}

// The flag false asks for the sum of |a - b|, and true for that of the squares. The sum is
// gathered in 64 bits, while the 32-bit lanes hold at most one stretch of 16384 samples.
void MMxNorm8UpL1(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                  int bPlaneStep, int planes, int width, int height, uint64_t* sum) {
  *sum = sumOfDistances<uint8_t, false>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

// second() moves b into the place of a and leaves no other image, so sum2 is the sum of |b| over
// the same planes and size.
void MMxNorm8UpR1(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                  int bPlaneStep, int planes, int width, int height, uint64_t* sum1,
                  uint64_t* sum2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *sum1 = sumOfDistances<uint8_t, false>(both);
  *sum2 = sumOfDistances<uint8_t, false>(both.second());
}

// Stores the sum of squares without its root. Even if a whole stretch met in one lane, 16384 * 255
// * 255 = 1065369600 would still fit a signed 32-bit value.
void MMxNorm8UpL2(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                  int bPlaneStep, int planes, int width, int height, uint64_t* sum) {
  *sum = sumOfDistances<uint8_t, true>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

void MMxNorm8UpR2(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                  int bPlaneStep, int planes, int width, int height, uint64_t* sum1,
                  uint64_t* sum2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *sum1 = sumOfDistances<uint8_t, true>(both);
  *sum2 = sumOfDistances<uint8_t, true>(both.second());
}

// The distance of signed bytes is found in unsigned lanes, so -128 against 127 gives 255 instead
// of wrapping.
long double MMxNorm8SpC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                        int bPlaneStep, int planes, int width, int height) {
  return largestDistance<int8_t>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

// The second pass takes magnitudes of signed values: a b of -128 counts as 128, which an unsigned
// byte can hold.
void MMxNorm8SpRC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                  int bPlaneStep, int planes, int width, int height, double* out1, double* out2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *out1 = static_cast<double>(largestDistance<int8_t>(both));
  *out2 = static_cast<double>(largestDistance<int8_t>(both.second()));
}

void MMxNorm8SpL1(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                  int bPlaneStep, int planes, int width, int height, uint64_t* sum) {
  *sum = sumOfDistances<int8_t, false>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

void MMxNorm8SpR1(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                  int bPlaneStep, int planes, int width, int height, uint64_t* sum1,
                  uint64_t* sum2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *sum1 = sumOfDistances<int8_t, false>(both);
  *sum2 = sumOfDistances<int8_t, false>(both.second());
}

// The sign is gone before squaring: -3 against 4 is a distance of 7 and adds 49.
void MMxNorm8SpL2(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                  int bPlaneStep, int planes, int width, int height, uint64_t* sum) {
  *sum = sumOfDistances<int8_t, true>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

void MMxNorm8SpR2(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                  int bPlaneStep, int planes, int width, int height, uint64_t* sum1,
                  uint64_t* sum2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *sum1 = sumOfDistances<int8_t, true>(both);
  *sum2 = sumOfDistances<int8_t, true>(both.second());
}

// The maximum is an integer of at most 65535, so turning it into a floating-point result loses
// nothing.
long double MMxNorm16UpC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                         int bPlaneStep, int planes, int width, int height) {
  return largestDistance<uint16_t>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

void MMxNorm16UpRC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                   int bPlaneStep, int planes, int width, int height, double* out1, double* out2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *out1 = static_cast<double>(largestDistance<uint16_t>(both));
  *out2 = static_cast<double>(largestDistance<uint16_t>(both.second()));
}

// Sums of 16-bit samples must keep the flag false: a stretch of distances reaches 16384 * 65535 =
// 1073725440, which fits a signed lane, but one square can be 65535 * 65535 = 4294836225, which
// does not.
void MMxNorm16UpL1(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                   int bPlaneStep, int planes, int width, int height, uint64_t* sum) {
  *sum = sumOfDistances<uint16_t, false>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

void MMxNorm16UpR1(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                   int bPlaneStep, int planes, int width, int height, uint64_t* sum1,
                   uint64_t* sum2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *sum1 = sumOfDistances<uint16_t, false>(both);
  *sum2 = sumOfDistances<uint16_t, false>(both.second());
}

// The extremes -32768 and 32767 are 65535 apart, beyond int16_t, which is why the distances are
// kept in unsigned words.
long double MMxNorm16SpC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                         int bPlaneStep, int planes, int width, int height) {
  return largestDistance<int16_t>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

// The largest |b| can be 32768, the magnitude of the lowest value, which has no positive
// counterpart in int16_t.
void MMxNorm16SpRC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                   int bPlaneStep, int planes, int width, int height, double* out1, double* out2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *out1 = static_cast<double>(largestDistance<int16_t>(both));
  *out2 = static_cast<double>(largestDistance<int16_t>(both.second()));
}

void MMxNorm16SpL1(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                   int bPlaneStep, int planes, int width, int height, uint64_t* sum) {
  *sum = sumOfDistances<int16_t, false>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

// The planes are walked twice, first for the differences and then for b alone, so the cost is that
// of two separate norms.
void MMxNorm16SpR1(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                   int bPlaneStep, int planes, int width, int height, uint64_t* sum1,
                   uint64_t* sum2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *sum1 = sumOfDistances<int16_t, false>(both);
  *sum2 = sumOfDistances<int16_t, false>(both.second());
}
