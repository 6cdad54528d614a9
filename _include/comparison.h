// A comparison of one rectangle in memory, as the frame hands it to the kernels of any build.
#pragma once

#include "views.h"
#include "zem/types.h"

namespace zem {

enum class Relation { kLess, kGreater, kEqual, kWithinEps };

// The rectangle starts at the region of each record.
struct Comparison {
  Relation relation;
  const ZemImage* img1;
  const ZemImage* img2;  // null for a comparison with `value`
  ZemImage* res;
  double value = 0;  // an int or a float
  float eps = 0;
  const ZemImage* mask = nullptr;
  Size size{};
};

// The region of a 1-bit image, whose channels play no part in a comparison.
inline View viewOfFirstPlane(const ZemImage& image) {
  return viewOfImage(image).at(regionOf(image).origin());
}

inline View viewOfResult(const Comparison& block) { return viewOfFirstPlane(*block.res); }

// Whether a sample of this depth can have the value of a constant.
inline bool isInRange(double value, int depth) {
  return depth == ZEM_DEPTH_32F || saturateToDepth(static_cast<int64_t>(value), depth) == value;
}

// Serves any comparison.
void compareInPlainCode(const Comparison& block);

}  // namespace zem

// The region of an image, clipped on the right and at the bottom, and its processed channels,
// counted from 1. Returns 0 if there is no channel of interest and alpha is the only channel or
// not the last.
extern "C" int GetRoi(const ZemImage* image, int* x, int* y, int* width, int* height,
                      int* firstChannel, int* lastChannel);
