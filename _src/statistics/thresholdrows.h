// Thresholding one rectangle in memory.
#pragma once

#include "masks.h"

namespace zem {

// Each view starts at the first processed channel. The threshold lies in the source's range.
struct ThresholdBlock {
  int srcDepth;
  int dstDepth;
  Size size;
  int channels;
  View src;
  View dst;
  MaskView mask;
  int threshold;
};

void thresholdBlock(const ThresholdBlock& block);

// Processes the block and returns true, or leaves it to the plain code.
bool thresholdInVectors(const ThresholdBlock& block);

}  // namespace zem
