// The cases of the norms and of thresholding that the MMX and SSE builds hand to core routines.
#include "../normrows.h"
#include "../thresholdrows.h"
#include "statisticslines.h"

namespace zem {
namespace {

// The sums are by whether they are of squares. A kernel that a depth lacks is null.
struct NormKernels {
  OwnNormLargest* largest = nullptr;
  OwnNormLargestPair* largestPair = nullptr;
  std::array<OwnNormSum*, 2> sum{};
  std::array<OwnNormSumPair*, 2> sumPair{};
};

NormKernels normKernelsFor(int depth) {
  switch (depth) {
    case ZEM_DEPTH_8U:
      return {
          MMxNorm8UpC, MMxNorm8UpRC, {MMxNorm8UpL1, MMxNorm8UpL2}, {MMxNorm8UpR1, MMxNorm8UpR2}};
    case ZEM_DEPTH_8S:
      return {
          MMxNorm8SpC, MMxNorm8SpRC, {MMxNorm8SpL1, MMxNorm8SpL2}, {MMxNorm8SpR1, MMxNorm8SpR2}};
    case ZEM_DEPTH_16U: return {MMxNorm16UpC, MMxNorm16UpRC, {MMxNorm16UpL1}, {MMxNorm16UpR1}};
    case ZEM_DEPTH_16S: return {MMxNorm16SpC, MMxNorm16SpRC, {MMxNorm16SpL1}, {MMxNorm16SpR1}};
#ifdef _ZEM_XR2
    case ZEM_DEPTH_32S: return {VajNorm32SpC, VajNorm32SpRC};
    case ZEM_DEPTH_32F: return {VajNorm32FpC, VajNorm32FpRC};
#endif
    default: return {};
  }
}

}  // namespace

bool measurePlanesInVectors(int depth, const NormRequest& request, double* out1, double* out2) {
  const View &a = request.a, &b = request.b;
  if (request.mask || !isServedNorm(request.normType, b.data != nullptr)) return false;
  const auto call = [&](auto* kernel, auto*... outputs) {
    return kernel(a.data, b.data, int(a.rowStep), int(b.rowStep), int(a.channelStep),
                  int(b.channelStep), request.channels, request.size.width, request.size.height,
                  outputs...);
  };
  const NormKernels kernels = normKernelsFor(depth);
  const bool relative = isRelativeNorm(request.normType);

  if (plainNormOf(request.normType) == ZEM_NORM_C) {
    if (!kernels.largest) return false;
    if (relative) {
      call(kernels.largestPair, out1, out2);
    } else {
      *out1 = static_cast<double>(call(kernels.largest));
    }
    return true;
  }

  const bool squares = plainNormOf(request.normType) == ZEM_NORM_L2;
  if (!kernels.sum[squares]) return false;
  uint64_t first = 0, second = 0;
  if (relative) {
    call(kernels.sumPair[squares], &first, &second);
    *out2 = static_cast<double>(second);
  } else {
    call(kernels.sum[squares], &first);
  }
  *out1 = static_cast<double>(first);
  return true;
}

// On x86-64, the samples of a row below which thresholded samples take the plain code, unless the
// rows follow one another in both images and make one run: timed on five such rows of 16-bit
// samples, the vectors took 1.05 to 1.35 times as long up to 255 samples, and 0.9 from 1023.
constexpr ptrdiff_t kShortRow = 256;

bool thresholdInVectors(const ThresholdBlock& block) {
  const bool bytes = block.srcDepth == ZEM_DEPTH_8U;
  if (block.mask || (!bytes && block.srcDepth != ZEM_DEPTH_16U)) return false;
  // Short rows cost the vector walk more to enter and leave than they take in the plain code
  // that the compiler vectorises.
  const View &src = block.src, &dst = block.dst;
  const int sampleBytes = bytesPerSample(block.srcDepth);
  if constexpr (kPlainCodeHasVectors) {
    const ptrdiff_t samples = ptrdiff_t{block.size.width} * block.channels;
    const auto follow = [&](const View& view) {
      return view.rowStep == samples * sampleBytes && view.isPacked(block.channels, sampleBytes);
    };
    if (samples < kShortRun) return false;
    const bool toSamples = block.dstDepth == block.srcDepth;
    if (toSamples && samples < kShortRow && !(follow(src) && follow(dst))) return false;
  }

  if (block.dstDepth == ZEM_DEPTH_1U) {
    for (int c = 0; c < block.channels; ++c) {
      (bytes ? ownThreshold8U1U : ownThreshold16U1U)(
          src.channel(c).data, dst.channel(c).data, dst.bit, int(src.rowStep), int(dst.rowStep),
          int(src.pixelStep), block.size.width, block.size.height, block.threshold,
          src.pixelStep == sampleBytes);
    }
    return true;
  }
  if (block.dstDepth != block.srcDepth) return false;
  (bytes ? ownThreshold8U : ownThreshold16U)(
      src.data, dst.data, int(src.rowStep), int(dst.rowStep), int(src.pixelStep / sampleBytes),
      int(dst.pixelStep / sampleBytes), block.channels, block.size.width, block.size.height,
      int(src.channelStep / src.rowStep), int(dst.channelStep / dst.rowStep), block.threshold,
      src.pixelStep == sampleBytes && dst.pixelStep == sampleBytes);
  return true;
}

}  // namespace zem
