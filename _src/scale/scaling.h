// The linear map between an integer depth and a range of floats, and its use on pixels in memory.
#pragma once

#include "views.h"

namespace zem {

// result = sample * scale + offset. Both have 24-bit significands, but may exceed a float's range.
struct Scaling {
  int integerDepth;
  bool toFloat;
  float minVal;
  float maxVal;
  double scale;
  double offset;
};

Scaling scalingFor(int srcDepth, int dstDepth, float minVal, float maxVal);

// Pixels in memory. Each view starts at the first processed channel.
struct ScaleBlock {
  View src;
  View dst;
  Size size;
  int channels;
};

// Converts a block sample by sample: the reference for every build.
void scaleSamples(const Scaling& scaling, const ScaleBlock& block);

// Converts a block in the linked build's way.
void scaleBlock(const Scaling& scaling, const ScaleBlock& block);

}  // namespace zem
