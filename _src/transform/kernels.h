// What differs between the builds in this family, apart from the cores themselves.
#pragma once

#include "pointwise.h"
#include "waveletrows.h"

namespace zem {

// Multiplies the complex pairs along the rows of a block. False if plain code has to.
bool multiplyRowsInVectors(const Block& pairs);

// The cosine transform of checked images on the 16-bit path. False, with nothing written, if that
// does not serve them.
bool transformShortCosine(const ZemImage& src, ZemImage& dst, int flags);
void freeShortCosineTables();

struct WaveletKernels {
  OwnWtConvert* convert;
  OwnWtCopy* copy;
  OwnWtDown* down;
  OwnWtUp* up;
  OwnWtUp* upAndAdd;
  OwnWtColumn* column;
  OwnWtDualColumn* dualColumn;
  void (*finish)();
};

extern const WaveletKernels kWaveletKernels;

// Where a cosine transform puts the source's first processed channel: at the destination's
// offsets, in the same channel. The destination's channel of interest plays no part.
inline View cosineDestination(const ZemImage& src, const ZemImage& dst) {
  const Point origin = dst.roi ? rectOf(*dst.roi).origin() : Point{};
  return viewOfImage(dst).at(origin).channel(firstChannel(src));
}

}  // namespace zem
