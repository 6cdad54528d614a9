// What the frame of zemDecimateBlur hands to its kernels.
#pragma once

#include "boxsums.h"
#include "resample.h"

namespace zem::resample {

// The source pixel of each destination row or column, increasing from 0, and for linear and cubic
// sampling the position beyond it.
struct BlurTaps {
  const int* indices;
  const float* fractions;
};

// Work memory. Each entry has room for any sum or real.
struct BlurWork {
  void* sums;     // phases.sumLength entries
  void* windows;  // as many
  void* rows;     // tapsOf(interpolation) times the piece's width
};

struct BlurPiece {
  Transfer transfer;  // whose source is the first pixel that any box covers
  bool planar;
  int dstChannel;  // the first one processed, at which transfer.dst lies
  int interpolation;
  Size box;
  float invArea;
  BoxPhases phases;
  BlurTaps columns;
  BlurTaps rows;
  BlurWork work;

  // Whether the sum of a box of integer samples fits an int.
  bool sumsFitInt() const {
    const int64_t highest = saturateToDepth(kHighest<int>, transfer.depth);
    return checkedProduct({box.width, box.height, highest}) >= 0;
  }
};

// Each build's own choice of kernel.
void blurPiece(const BlurPiece& piece);

// The kernels in plain code, for any piece. With `rounds` they convert as the MMX build does.
void blurPlainly(const BlurPiece& piece, bool rounds = false);

}  // namespace zem::resample
