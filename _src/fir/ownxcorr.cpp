// The cross-correlation driver. It hands the region, part by part, to a kernel of corrEntry.
#include "correlation.h"
#include "dispatch.h"
#include "windows.h"
#include "x87control.h"

namespace zem {
namespace {

// The floats of scratch memory that a kernel may use for each sample of a pixel.
constexpr int kScratchPerChannel = 20;

// The order must follow depthSlot. Slot 0 has no function, so it must be refused before
// TemplateVariance makes its call.
constexpr VarianceFunction* varEntry[ZEM_DEPTH_SLOTS] = {
    nullptr, Variance8u, Variance8s, Variance16u, Variance16s, Variance32s, Variance32f};

// Fills one energy if a channel of interest is set, and otherwise one for each channel, so the
// caller's array needs room for nChannels floats.
void TemplateVariance(const ZemImage& tpl, float* energies) {
  const Size size = regionOf(tpl).size();
  for (int c = 0; c < (coiOf(tpl) != 0 ? 1 : tpl.nChannels); ++c) {
    energies[c] = static_cast<float>(
        varEntry[depthSlot(tpl.depth)](viewOfRegion(tpl).channel(c).data, tpl.widthStep, size.width,
                                       size.height, NumberOfChannels(tpl)));
  }
}

bool canCorrelate(const ZemImage* tpl, const ZemImage* src, const ZemImage* dst,
                  Delivery delivery) {
  // The headers come first because the checks after this loop dereference all three images.
  for (const ZemImage* image : {src, tpl, dst}) {
    if (zemCheckImageHeader(image) != ZEM_OK) return false;
  }
  if (findCorrelationFault(*tpl, *src, *dst)) return false;
  const bool canDeliver =
      delivery == Delivery::kByTiles ? dst->tileInfo != nullptr : src->imageData && dst->imageData;
  // An empty template is an error here, while an empty source region later counts as success with
  // nothing to do.
  return canDeliver && src->depth != ZEM_DEPTH_1U && !regionOf(*tpl).empty();
}

void runTableKernel(const ZemImage& src, const CorrBlock& whole, float* scratch) {
  // Each depth takes eight entries, four for one channel alone and four for the other kinds of
  // processing. Slot 1 with image kind 2 gives entry 10 for the first and 14 for the second.
  const CorrLineKernel kernel =
      corrEntry[depthSlot(src.depth) * 8 + ProcessingIdx(&src) * 4 + KindOfImage(src)];
  for (int plane = 0; plane < passCount(src); ++plane) {
    const CorrBlock block = whole.channel(plane);
    kernel(block.tpl.data, int(block.tpl.rowStep), block.tplSize.width, block.tplSize.height,
           block.src.data, int(block.src.rowStep), block.dst.data, int(block.dst.rowStep),
           block.size.width, block.size.height, NumberOfChannels(src), block.mask.first.bytes,
           block.mask.first.bit, int(block.mask.rowStep), block.colEnergy, scratch, block.tplEnergy,
           src.alphaChannel);
  }
}

// Unlike the FIR drivers, this one returns its status to the caller. All checks and allocations
// come before the walk, so a refusal leaves the destination untouched.
int correlateImages(ZemImage* tpl, const ZemImage* src, ZemImage* dst, Delivery delivery) {
  if (!canCorrelate(tpl, src, dst, delivery)) return ZEM_ERR_BAD_ARG;
  const Size size = commonSize({src, dst, maskOf(*src)});
  if (size.empty() || passCount(*src) == 0) return ZEM_OK;

  const Size tplSize = regionOf(*tpl).size();
  // The anchor is the middle, rounded up for even sizes: a template 5 wide reaches 2 samples to
  // either side, and one 4 wide reaches 2 to the left and 1 to the right.
  const Window window{tplSize, {tplSize.width / 2, tplSize.height / 2}};
  PartWalk walk{*src, *dst, rectAt(regionOf(*src).origin(), size), window, OnFailure::kSkipPart};
  const int stride = NumberOfChannels(*src);
  // Sized once for the widest part, then reused by all parts. With 3 channels, a widest part of
  // 100 and a template 8 wide, it holds 2 * 3 * 108 = 648 floats.
  const Buffer<float> colEnergy{2, stride, int64_t{walk.widestPart(delivery)} + tplSize.width};
  if (!colEnergy) return ZEM_ERR_NO_MEMORY;
  alignas(32) float scratch[kScratchPerChannel * kMaxChannels];
  float tplEnergy[kMaxChannels];
  // The energies have to be taken before the tcnvEntry call below, which receives the template as
  // writable and may convert its samples.
  TemplateVariance(*tpl, tplEnergy);

  // The table's kernels write the source's type, so floats from integers take the generic code,
  // which reads the template as it is.
  const bool useTable = dst->depth == src->depth;
  if (useTable && tcnvEntry[depthSlot(tpl->depth)](tpl) != 0) return ZEM_ERR_NO_MEMORY;

  const MaskView mask = viewOfMask(maskOf(*src));
  const WalkEnd end = walk.run(delivery, [&](const WindowPart& part) {
    const CorrBlock block{viewOfRegion(*tpl), tplSize,          part.src,
                          part.dst,           part.area.size(), mask.at(part.area.origin()),
                          colEnergy.data(),   tplEnergy};
    if (useTable) return runTableKernel(*src, block, scratch);
    correlate(src->depth, dst->depth, block, processedChannels(*src));
  });
  // Any end other than kDone is reported as lack of memory, whichever image's part could not be
  // had.
  return end == WalkEnd::kDone ? ZEM_OK : ZEM_ERR_NO_MEMORY;
}

}  // namespace
}  // namespace zem

using namespace zem;

// The 0 is what correlateImages takes as success from a tcnvEntry function.
int NoPreProcessTemplate(ZemImage*) { return 0; }

// Folds the kinds of processing into the two halves of a depth's block in corrEntry. Kernels of
// the second half learn about alpha from the alphaChannel argument.
int ProcessingIdx(const ZemImage* image) { return KindOfProcessing(*image) == kAlone ? 0 : 1; }

int NormCrossCorr(ZemImage* tplImage, const ZemImage* srcImage, ZemImage* dstImage) {
  // Has to live until the return, so that the template's energies and all the parts are computed
  // under the same setting.
  const FullPrecision precision;
  return correlateImages(tplImage, srcImage, dstImage, Delivery::kInMemory);
}

int NormCrossCorrTile(ZemImage* tplImage, const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  return correlateImages(tplImage, srcImage, dstImage, Delivery::kByTiles);
}
