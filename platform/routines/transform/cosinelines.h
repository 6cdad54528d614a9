// The cosine transform of a matrix in memory that the caller provides.
#pragma once

#include "views.h"

namespace zem {

// Floats for each sample of a line: in its table, and in the work memory for the longer side.
constexpr int kCosineTableFloats = 4;
constexpr int kCosineWorkFloats = 24;

void fillCosineTable(float* table, int length);

struct CosinePlan {
  Size size;
  const float* rowTable;
  const float* columnTable;
  float* work;  // aligned to 16 bytes
};

void transformCosine(const float* src, float* dst, const CosinePlan& plan, bool forward);

}  // namespace zem
