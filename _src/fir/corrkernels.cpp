// The correlation kernels by name, and their table.
#include "correlation.h"

using namespace zem;

// Defines a CorrLineKernel for pixels of `stride` samples that correlates one channel, or with
// `all` every channel but alpha.
#define ZEM_CORR_KERNEL(name, depth, stride, all)                                                  \
  void name(const void* tplData, int tplStep, int tplWidth, int tplHeight, const void* srcData,    \
            int srcStep, void* dstData, int dstStep, int width, int height,                        \
            [[maybe_unused]] int nChannels, const unsigned char* maskRow, int maskX, int maskStep, \
            float* colEnergy, float*, const float* tplEnergy, int alphaChannel) {                  \
    const ptrdiff_t bytes = bytesPerSample(depth);                                                 \
    const CorrBlock block{viewOfBytes(tplData, (stride)*bytes, bytes, tplStep),                    \
                          {tplWidth, tplHeight},                                                   \
                          viewOfBytes(srcData, (stride)*bytes, bytes, srcStep),                    \
                          viewOfBytes(dstData, (stride)*bytes, bytes, dstStep),                    \
                          {width, height},                                                         \
                          viewOfMask(maskRow, maskX, maskStep),                                    \
                          colEnergy,                                                               \
                          tplEnergy};                                                              \
    correlateInBuild(depth, block, (all) ? (stride) - (alphaChannel > 0) : 1, all);                \
  }

ZEM_CORR_KERNEL(AloneNormXCorr8uC1, ZEM_DEPTH_8U, 1, false)
ZEM_CORR_KERNEL(AloneNormXCorr8uC3, ZEM_DEPTH_8U, 3, false)
ZEM_CORR_KERNEL(AloneNormXCorr8uC4, ZEM_DEPTH_8U, 4, false)
ZEM_CORR_KERNEL(AloneNormXCorr8uCX, ZEM_DEPTH_8U, nChannels, false)
ZEM_CORR_KERNEL(NormXCorr8uC3, ZEM_DEPTH_8U, 3, true)
ZEM_CORR_KERNEL(NormXCorr8uC4, ZEM_DEPTH_8U, 4, true)
ZEM_CORR_KERNEL(NormXCorr8uCX, ZEM_DEPTH_8U, nChannels, true)

ZEM_CORR_KERNEL(AloneNormXCorr8sC1, ZEM_DEPTH_8S, 1, false)
ZEM_CORR_KERNEL(AloneNormXCorr8sC3, ZEM_DEPTH_8S, 3, false)
ZEM_CORR_KERNEL(AloneNormXCorr8sC4, ZEM_DEPTH_8S, 4, false)
ZEM_CORR_KERNEL(AloneNormXCorr8sCX, ZEM_DEPTH_8S, nChannels, false)
ZEM_CORR_KERNEL(NormXCorr8sC3, ZEM_DEPTH_8S, 3, true)
ZEM_CORR_KERNEL(NormXCorr8sC4, ZEM_DEPTH_8S, 4, true)
ZEM_CORR_KERNEL(NormXCorr8sCX, ZEM_DEPTH_8S, nChannels, true)

ZEM_CORR_KERNEL(AloneNormXCorr16uC1, ZEM_DEPTH_16U, 1, false)
ZEM_CORR_KERNEL(AloneNormXCorr16uC3, ZEM_DEPTH_16U, 3, false)
ZEM_CORR_KERNEL(AloneNormXCorr16uC4, ZEM_DEPTH_16U, 4, false)
ZEM_CORR_KERNEL(AloneNormXCorr16uCX, ZEM_DEPTH_16U, nChannels, false)
ZEM_CORR_KERNEL(NormXCorr16uC3, ZEM_DEPTH_16U, 3, true)
ZEM_CORR_KERNEL(NormXCorr16uC4, ZEM_DEPTH_16U, 4, true)
ZEM_CORR_KERNEL(NormXCorr16uCX, ZEM_DEPTH_16U, nChannels, true)

ZEM_CORR_KERNEL(AloneNormXCorr16sC1, ZEM_DEPTH_16S, 1, false)
ZEM_CORR_KERNEL(AloneNormXCorr16sC3, ZEM_DEPTH_16S, 3, false)
ZEM_CORR_KERNEL(AloneNormXCorr16sC4, ZEM_DEPTH_16S, 4, false)
ZEM_CORR_KERNEL(AloneNormXCorr16sCX, ZEM_DEPTH_16S, nChannels, false)
ZEM_CORR_KERNEL(NormXCorr16sC3, ZEM_DEPTH_16S, 3, true)
ZEM_CORR_KERNEL(NormXCorr16sC4, ZEM_DEPTH_16S, 4, true)
ZEM_CORR_KERNEL(NormXCorr16sCX, ZEM_DEPTH_16S, nChannels, true)

ZEM_CORR_KERNEL(AloneNormXCorr32sC1, ZEM_DEPTH_32S, 1, false)
ZEM_CORR_KERNEL(AloneNormXCorr32sC3, ZEM_DEPTH_32S, 3, false)
ZEM_CORR_KERNEL(AloneNormXCorr32sC4, ZEM_DEPTH_32S, 4, false)
ZEM_CORR_KERNEL(AloneNormXCorr32sCX, ZEM_DEPTH_32S, nChannels, false)
ZEM_CORR_KERNEL(NormXCorr32sC3, ZEM_DEPTH_32S, 3, true)
ZEM_CORR_KERNEL(NormXCorr32sC4, ZEM_DEPTH_32S, 4, true)
ZEM_CORR_KERNEL(NormXCorr32sCX, ZEM_DEPTH_32S, nChannels, true)

ZEM_CORR_KERNEL(AloneNormXCorr32fC1, ZEM_DEPTH_32F, 1, false)
ZEM_CORR_KERNEL(AloneNormXCorr32fC3, ZEM_DEPTH_32F, 3, false)
ZEM_CORR_KERNEL(AloneNormXCorr32fC4, ZEM_DEPTH_32F, 4, false)
ZEM_CORR_KERNEL(AloneNormXCorr32fCX, ZEM_DEPTH_32F, nChannels, false)
ZEM_CORR_KERNEL(NormXCorr32fC3, ZEM_DEPTH_32F, 3, true)
ZEM_CORR_KERNEL(NormXCorr32fC4, ZEM_DEPTH_32F, 4, true)
ZEM_CORR_KERNEL(NormXCorr32fCX, ZEM_DEPTH_32F, nChannels, true)

// clang-format off
const CorrLineKernel corrEntry[56] = {
    nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr,
    AloneNormXCorr8uC1, AloneNormXCorr8uC3, AloneNormXCorr8uC4, AloneNormXCorr8uCX,
    nullptr, NormXCorr8uC3, NormXCorr8uC4, NormXCorr8uCX,
    AloneNormXCorr8sC1, AloneNormXCorr8sC3, AloneNormXCorr8sC4, AloneNormXCorr8sCX,
    nullptr, NormXCorr8sC3, NormXCorr8sC4, NormXCorr8sCX,
    AloneNormXCorr16uC1, AloneNormXCorr16uC3, AloneNormXCorr16uC4, AloneNormXCorr16uCX,
    nullptr, NormXCorr16uC3, NormXCorr16uC4, NormXCorr16uCX,
    AloneNormXCorr16sC1, AloneNormXCorr16sC3, AloneNormXCorr16sC4, AloneNormXCorr16sCX,
    nullptr, NormXCorr16sC3, NormXCorr16sC4, NormXCorr16sCX,
    AloneNormXCorr32sC1, AloneNormXCorr32sC3, AloneNormXCorr32sC4, AloneNormXCorr32sCX,
    nullptr, NormXCorr32sC3, NormXCorr32sC4, NormXCorr32sCX,
    AloneNormXCorr32fC1, AloneNormXCorr32fC3, AloneNormXCorr32fC4, AloneNormXCorr32fCX,
    nullptr, NormXCorr32fC3, NormXCorr32fC4, NormXCorr32fCX,
};
// clang-format on
