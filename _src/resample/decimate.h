// Decimation: the source pixels behind each destination row and column, and the kernels that read
// them. The tables span the whole result, so that tiles cannot change it.
#pragma once

#include "resample.h"

namespace zem::resample {

// Rounded to a float, a value moves by at most a part in 2^24 of its size; times this factor, it
// passes every float that it can be rounded to.
constexpr double kFloatReach = 1 + 0x1p-23;

// An edge this close to that of a pixel lies on it.
constexpr double kEdgeTolerance = static_cast<float>(0.0001);

// The source pixels, in the image's coordinates, that one destination row or column is made from.
struct Footprint {
  int first;
  int last;
  double position;  // where it samples, or where its area begins
  double head;      // an area's share of the first pixel; for interpolation, the fraction
  double tail;      // an area's share of the last pixel, unless that is the first
};

struct DecimationAxis {
  float scale;  // source pixels per destination pixel
  bool whole;   // whether the scale is a whole number
  int origin;   // of the source region
  int extent;   // of the source image
};

enum class Direction { kAcross, kDown };

// Fills the table of one direction. No footprint leaves the image.
void layFootprints(std::span<Footprint> table, const DecimationAxis& axis, int interpolation,
                   int depth, Direction direction);

// A part of the result, and a block of the source that holds all of its footprints.
struct DecimationPart {
  Transfer transfer;
  Point blockOrigin;  // the pixel at transfer.src
  const Footprint* columns;
  const Footprint* rows;
};

void decimateNearest(const DecimationPart& part);

// `work` has room for tapsOf(interpolation) rows of the part.
void decimateInterpolated(const DecimationPart& part, int interpolation, double* work);

// `work` has room for the samples of one source row under the part, and of one destination row.
void decimateByArea(const DecimationPart& part, const DecimationAxis& x, const DecimationAxis& y,
                    float* work);

}  // namespace zem::resample
