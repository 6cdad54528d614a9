// The weights of gray, and the build's faster way to apply them to 8-bit samples.
#pragma once

#include "colorrows.h"

namespace zem {

// Y of CIE XYZ in millionths, which keep integer samples exact.
constexpr Triple<uint32_t> kGrayWeights{212671, 715160, 72169};
constexpr uint32_t kGrayWhole = kGrayWeights[0] + kGrayWeights[1] + kGrayWeights[2];

// Converts some columns at the left of the block, and returns their number.
int grayInVectors(const ColorBlock& block);

}  // namespace zem
