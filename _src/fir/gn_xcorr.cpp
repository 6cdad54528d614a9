// The generic build's correlation, which reads a template as it is.
#include "correlation.h"

// The same depth goes to correlate twice because the template is not converted beforehand, and the
// last argument has no effect here.
void zem::correlateInBuild(int depth, const CorrBlock& block, int channels, bool /*wholePixels*/) {
  correlate(depth, depth, block, channels);
}

// Slot 0, the bit depth in the FIR tables, holds null; the other six share one hook.
const TemplateHook tcnvEntry[ZEM_DEPTH_SLOTS] = {nullptr,
                                                 NoPreProcessTemplate,
                                                 NoPreProcessTemplate,
                                                 NoPreProcessTemplate,
                                                 NoPreProcessTemplate,
                                                 NoPreProcessTemplate,
                                                 NoPreProcessTemplate};
