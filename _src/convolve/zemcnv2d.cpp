// Convolution with the caller's kernels: the checks, and the order of reads and writes.
#include "chain.h"
#include "x87control.h"

namespace zem {
namespace {

constexpr const char* kModule = "zemcnv2d";

// ---- Walks ----

// In place on a tiled image, a row of tiles at a time: each band is written only once the next one
// has been read, and the first band last of all.
Fault convolveBands(const WindowWalk& walk) {
  const WindowJob& job = walk.job();
  const TileGrid tiles = gridOf(job.dst);
  const TileGrid bands{{kUnlimited.width, tiles.tile.height}, {0, tiles.origin.y}};
  // Three copies suffice: firstCopy keeps the first band to the end, while the other two alternate
  // between the band being read and the one waiting to be written.
  BorderedRect firstCopy, copies[2];
  Rect first, waiting;
  int next = 0;
  const auto writeWaiting = [&] {
    return waiting.empty() ? Fault{} : walk.write(waiting, copies[1 - next]);
  };
  // For bands 0, 1 and 2: band 0 goes into firstCopy and band 1 into copies[1], with nothing
  // written yet; band 2 goes into copies[0], and then band 1 is written. After the walk come band
  // 2 and, last, band 0.
  Fault fault = walkPieces(job.size, bands, [&](Rect band) -> Fault {
    const bool isFirst = band.y == 0;
    if (const Fault unread = walk.read(isFirst ? firstCopy : copies[next], band)) return unread;
    // Must follow the read: the windows of this band reach into the waiting one and need its
    // original pixels.
    if (const Fault unwritten = writeWaiting()) return unwritten;
    (isFirst ? first : waiting) = band;
    next = 1 - next;
    return {};
  });
  // Empty when the very first read failed, which leaves no copy to write from.
  if (first.empty()) return fault;
  if (!fault) fault = writeWaiting();
  // Written even after a fault further down, as its copy is complete; the earlier fault is the one
  // returned.
  const Fault firstFault = walk.write(first, firstCopy);
  return fault ? fault : firstFault;
}

Fault walkImages(const WindowWalk& walk, bool inPlace) {
  const WindowJob& job = walk.job();
  const bool srcTiled = job.src.tileInfo != nullptr;
  if (inPlace && srcTiled && walk.staysNearItsTile()) return convolveBands(walk);
  // In place, windows that reach far or wrap around need the whole source read before the first
  // write. A tiled source with an untiled destination takes the same route, with one read for the
  // whole area.
  if (inPlace || (srcTiled && !job.dstTiled)) return walk.readThenWrite(walk.whole());
  return walk.forEachTarget(walk.whole(), [&](Rect piece, View target) {
    // The read has the size of a full destination tile even where the region cuts the piece short;
    // filter still covers just the piece.
    return srcTiled ? walk.filterCopy(piece, target, tileSizeOf(job.dst))
                    : walk.filterInStrips(piece, target);
  });
}

// ---- The frame ----

int ownCnv2DImgChans(const ZemImage& image) {
  // A selected channel counts as one. Otherwise alpha is left out, so four channels with alpha
  // give 3, and a lone alpha channel gives 0, which ownWhatToDo2D refuses.
  return coiOf(image) != 0 ? 1 : image.nChannels - (image.alphaChannel != 0 ? 1 : 0);
}

Fault ownWhatToDo2D(const ZemImage& src, const ZemImage& dst) {
  if ((coiOf(src) != 0) != (coiOf(dst) != 0)) {
    return {ZEM_ERR_BAD_ARG, "One of the COI is not defined"};
  }
  const int srcChannels = ownCnv2DImgChans(src), dstChannels = ownCnv2DImgChans(dst);
  if (srcChannels == 0 || dstChannels == 0) return {ZEM_ERR_BAD_ARG, "No channel to operate"};
  if (srcChannels != dstChannels) return {ZEM_ERR_BAD_ARG, "Uncompatible images"};
  return {};
}

// A copy of the record whose border constants are limited to its depth.
ZemImage ownSatBorderConst(ZemImage image) {
  if (image.depth == ZEM_DEPTH_32F) return image;
  // Keeps the border within what real pixels can hold: 300 becomes 255 at a depth of 8U.
  for (int& constant : image.borderConst) constant = saturateToDepth(constant, image.depth);
  return image;
}

Fault ownConvolve2D(const ZemImage& srcImage, const ZemImage& dstImage, Size size,
                    std::span<const OwnConvKernel> kernels, int combineMethod) {
  const ZemImage src = ownSatBorderConst(srcImage), dst = ownSatBorderConst(dstImage);
  const bool interleaved = !isPlanar(src) && coiOf(src) == 0 && src.depth != ZEM_DEPTH_1U;
  CombinedMask mask;
  Chain chain;
  // The order counts: prepare is told whether there is a mask, which is known once combine has
  // run, and || keeps them in that order and stops at a failure.
  if (!mask.combine({src.maskROI, dst.maskROI}, size) ||
      !chain.prepare(kernels, combineMethod, src.depth, interleaved ? src.nChannels : 1,
                     mask.image() != nullptr)) {
    return kAllocationFault;
  }
  const ChannelPlan channels =
      planChannels(src, firstChannel(src), dst, firstChannel(dst), ownCnv2DImgChans(src));
  const WindowJob job{src,      dst,        dst.tileInfo != nullptr, size, chain.window(),
                      channels, mask.view()};
  const auto kernel = [&](const WindowBlock& block) {
    return convolveBlock(block, chain.record());
  };
  // src and dst are copies here, so the images are compared by the addresses of the caller's
  // records.
  return walkImages({job, kernel}, &srcImage == &dstImage);
}

// ---- Checks ----

bool startsInside(const ZemImage& image) {
  const ZemROI* roi = image.roi;
  return !roi || (roi->xOffset >= 0 && roi->yOffset >= 0 && roi->xOffset < image.width &&
                  roi->yOffset < image.height);
}

// Checks the caller's kernels and puts them into `kernels`.
template <class Kernel>
Fault gatherKernels(Kernel** kernel, int nKernels, int combineMethod, OwnConvKernel* kernels) {
  if (!kernel) return {ZEM_ERR_BAD_ARG, "kernel==0"};
  // The upper limit also protects the array behind kernels, which convolve declares with
  // kMaxKernels entries.
  if (nKernels <= 0 || nKernels > kMaxKernels) {
    return {ZEM_ERR_BAD_ARG, "(nKernels<=0 || nKernels>10)"};
  }
  // With a single kernel there is nothing to combine, so its combineMethod is not checked.
  if (nKernels > 1 && (combineMethod < ZEM_COMBINE_SUM || combineMethod > ZEM_COMBINE_MIN)) {
    return {ZEM_ERR_BAD_ARG, "Inadmissible method"};
  }
  for (int i = 0; i < nKernels; ++i) {
    if (!kernel[i]) return {ZEM_ERR_BAD_ARG, "kernel[i]==0"};
    kernels[i] = commonForm(*kernel[i]);
    if (ownBadKernel(&kernels[i]) || !kernels[i].values) {
      return {ZEM_ERR_BAD_ARG, "Bad kernel structure"};
    }
  }
  return {};
}

Fault findDepthFault(const ZemImage& src, const ZemImage& dst, bool floatKernels) {
  if (src.depth != dst.depth || src.dataOrder != dst.dataOrder) {
    return {ZEM_ERR_BAD_ARG, "Uncompatible images"};
  }
  // Passes when both sides agree: float kernels with 32F, or integer kernels with another depth.
  if (floatKernels == (src.depth == ZEM_DEPTH_32F)) return {};
  return {ZEM_ERR_BAD_ARG, floatKernels ? "FP kernel can be used only for 32F images"
                                        : "32F images can be processed only with FP kernel"};
}

template <class Kernel>
void convolve(const Reporter& report, const ZemImage* src, const ZemImage* dst, Kernel** kernel,
              int nKernels, int combineMethod) {
  if (!checkHeaders(report, {src, dst})) return;
  if (!startsInside(*src) || !startsInside(*dst)) {
    return report(ZEM_ERR_BAD_OFFSET, "Bad ROI offsets");
  }
  OwnConvKernel kernels[kMaxKernels];
  const Size size = commonMaskedSize({src, dst});
  Fault fault = gatherKernels(kernel, nKernels, combineMethod, kernels);
  if (!fault) fault = findDepthFault(*src, *dst, std::is_same_v<Kernel, ZemConvKernelFP>);
  // Skipped for an empty region, which then ends quietly at the return below; faults in its
  // kernels or depths are still reported.
  if (!fault && !size.empty()) fault = ownWhatToDo2D(*src, *dst);
  if (!fault) {
    if (!checkAccess(report, {src, dst}) || size.empty()) return;
    fault = ownConvolve2D(*src, *dst, size, {kernels, size_t(nKernels)}, combineMethod);
  }
  if (fault) report(fault);
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemConvolve2D(const ZemImage* srcImage, ZemImage* dstImage, ZemConvKernel** kernel,
                   int nKernels, int combineMethod) {
  const FullPrecision precision;
  convolve({"zemConvolve2D", kModule}, srcImage, dstImage, kernel, nKernels, combineMethod);
}

void zemConvolve2DFP(const ZemImage* srcImage, ZemImage* dstImage, ZemConvKernelFP** kernel,
                     int nKernels, int combineMethod) {
  const FullPrecision precision;
  convolve({"zemConvolve2DFP", kModule}, srcImage, dstImage, kernel, nKernels, combineMethod);
}
