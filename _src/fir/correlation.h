// What the modules of the cross-correlation share.
#pragma once

#include "masks.h"
#include "zem/correlate.h"
#include "zem/fir.h"

extern "C" {

// Rebuilds a copy of the template into the form that the linked kernels read; nonzero on failure.
// PostProcessTemplate frees the pixels that it attaches.
using TemplateHook = int (*)(ZemImage* templateCopy);
int NoPreProcessTemplate(ZemImage* templateCopy);

// By depth slot. The module that defines corrEntry defines the hooks to go with it.
extern const TemplateHook tcnvEntry[ZEM_DEPTH_SLOTS];
}

namespace zem {

// Outputs in memory with their windows. Each view starts at the first channel to correlate.
struct CorrBlock {
  View tpl;
  Size tplSize;
  View src;  // the top left corner of the first window
  View dst;
  Size size;
  MaskView mask;
  float* colEnergy;        // room for size.width + tplSize.width - 1
  const float* tplEnergy;  // one for each channel

  CorrBlock channel(int c) const {
    return {tpl.channel(c), tplSize, src.channel(c), dst.channel(c),
            size,           mask,    colEnergy,      tplEnergy + c};
  }
};

// The generic correlation of some channels. dstDepth is srcDepth or 32F.
void correlate(int srcDepth, int dstDepth, const CorrBlock& block, int channels);

// The same in the linked build's way, with the template as its tcnvEntry left it. `wholePixels`
// says that the template still has all the source's channels.
void correlateInBuild(int depth, const CorrBlock& block, int channels, bool wholePixels);

// Why three images with valid headers cannot be correlated.
Fault findCorrelationFault(const ZemImage& tpl, const ZemImage& src, const ZemImage& dst);

}  // namespace zem
