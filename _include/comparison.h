// A comparison of one rectangle in memory, as the frame hands it to the kernels of any build.
#pragma once

#include "views.h"
#include "zem/types.h"

namespace zem {

enum class Relation { kLess, kGreater, kEqual, kWithinEps };

// The constant of a comparison with one source, as the caller passed it. Held as a double, it went
// back to an integer on the x87 up to four times a call, each time between two loads of the control
// word, which cost some placements of the code up to 150 ns a call.
struct Constant {
  int integer = 0;  // for integer samples
  float real = 0;   // for floats

  Constant() = default;
  Constant(int value) : integer{value} {}
  Constant(float value) : real{value} {}

  // As a sample of type T, which holds it.
  template <Sample T>
  T as() const {
    if constexpr (std::is_floating_point_v<T>) {
      return real;
    } else {
      return static_cast<T>(integer);
    }
  }
};

// The rectangle starts at the region of each record.
struct Comparison {
  Relation relation;
  const ZemImage* img1;
  const ZemImage* img2;  // null for a comparison with `value`
  ZemImage* res;
  Constant value{};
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
inline bool isInRange(Constant value, int depth) {
  return depth == ZEM_DEPTH_32F || saturateToDepth(value.integer, depth) == value.integer;
}

// Serves any comparison.
void compareInPlainCode(const Comparison& block);

}  // namespace zem

// The region of an image, clipped on the right and at the bottom, and its processed channels,
// counted from 1. Returns 0 if there is no channel of interest and alpha is the only channel or
// not the last.
extern "C" int GetRoi(const ZemImage* image, int* x, int* y, int* width, int* height,
                      int* firstChannel, int* lastChannel);
