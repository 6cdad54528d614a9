// The rank and fixed filters: the checks, the channel passes and the order of reads and writes.
#include <cfenv>

#include "kernels.h"
#include "x87control.h"
#include "zem/filter.h"

namespace zem {
namespace {

constexpr const char* kModule = "zemnlf";

// ---- The frame ----

Fault walkImages(const WindowWalk& walk) {
  const WindowJob& job = walk.job();
  // An image without imageData is held in tiles.
  const bool srcTiled = !job.src.imageData;
  if (srcTiled && !job.dstTiled) {
    // Blocks of a tile's size, counted from the region and not aligned to the tiles.
    return walkPieces(job.size, {tileSizeOf(job.src)},
                      [&](Rect piece) { return walk.readThenWrite(piece); });
  }
  // The other cases follow the destination's own pieces. A tiled source is filtered from a copy,
  // and a plain one in strips.
  return walk.forEachTarget(walk.whole(), [&](Rect piece, View target) {
    return srcTiled ? walk.filterCopy(piece, target, piece.size())
                    : walk.filterInStrips(piece, target);
  });
}

// Channels that one walk each processes, starting with `first` and moving on by one channel.
struct Passes {
  // The channels of the first walk; walkPasses moves both of its starts on for the later ones.
  ChannelPlan first;
  int count = 1;
};

Passes passesOf(const ZemImage& src, const ZemImage& dst) {
  // With a channel of interest in the destination, one walk filters a single channel, whose
  // position may differ between the two images.
  if (coiOf(dst) != 0) return {planChannels(src, firstChannel(src), dst, firstChannel(dst), 1)};
  const ChannelPlan all = planChannels(src, 0, dst, 0, processedChannels(dst));
  // Without alpha a single walk takes all channels together.
  if (!hasAlpha(dst)) return {all};
  // With alpha, each processed channel gets a walk of its own, so that the kernels' whole rows
  // never include the alpha. The product is the number of channels in the full plan, however it
  // splits them into planes and blocks: 3 planes of 1 and 1 plane of 3 both give 3 walks.
  return {planChannels(src, 0, dst, 0, 1), all.planes * all.perBlock};
}

Fault walkPasses(const ZemImage& src, const ZemImage& dst, Window window, Passes passes,
                 WindowKernel kernel) {
  const Size size = commonMaskedSize({&src, &dst});
  // An empty common region is a success that writes nothing.
  if (size.empty()) return {};
  CombinedMask mask;
  // Both images' masks are merged once, before any pixel is written, and every pass uses the
  // result.
  if (!mask.combine({src.maskROI, dst.maskROI}, size)) return kAllocationFault;
  WindowJob job{src, dst, !dst.imageData, size, window, passes.first, mask.view()};
  for (int pass = 0; pass < passes.count; ++pass) {
    // The first fault ends the call; channels of earlier passes stay written.
    if (const Fault fault = walkImages({job, kernel})) return fault;
    // Source and destination advance together, which keeps the distance between their channels as
    // passesOf planned it.
    ++job.channels.firstSrc;
    ++job.channels.firstDst;
  }
  return {};
}

// Filters two images that have passed their operation's own checks, and gives the status.
int ownNLFT(const Reporter& report, const ZemImage& src, const ZemImage& dst, Window window,
            Passes passes, WindowKernel kernel) {
  // A refused access has its status pending already, so that is what is returned.
  if (!checkAccess(report, {&src, &dst})) return zemGetErrStatus();
  const Fault fault = walkPasses(src, dst, window, passes, kernel);
  return fault ? report.status(fault) : ZEM_OK;
}

// ---- Checks ----

// A condition under which a call is refused with ZEM_ERR_BAD_ARG.
struct Refusal {
  // Computed when the list is built, so every condition is evaluated even if an earlier one
  // applies. None may rely on an earlier one having passed.
  bool applies;
  const char* message;
  int returned = ZEM_ERR_BAD_ARG;  // by zemFixedFilter
};

// Reports the first that applies, and gives the status to return for it; otherwise ZEM_OK.
int refuse(const Reporter& report, std::initializer_list<Refusal> refusals) {
  // The order of the list decides which message is given when several conditions apply.
  for (const Refusal& refusal : refusals) {
    if (!refusal.applies) continue;
    // The reported status is the same for all refusals, while the returned one may differ: images
    // of different depths report ZEM_ERR_BAD_ARG and return ZEM_ERR_BAD_DEPTH.
    report(ZEM_ERR_BAD_ARG, refusal.message);
    return refusal.returned;
  }
  return ZEM_OK;
}

// This refuses empty windows too: with no columns, or a negative number, no anchor is both at
// least 0 and below the width.
Refusal anchorXOutside(Window window) {
  return {window.anchor.x >= window.size.width || window.anchor.x < 0,
          "(anchorX>=nCols)||(anchorX<0)"};
}

// The same for rows. A window that passes both has at least one cell.
Refusal anchorYOutside(Window window) {
  return {window.anchor.y >= window.size.height || window.anchor.y < 0,
          "(anchorY>=nRows)||(anchorY<0)"};
}

// The ways in which two images may not go together.
struct Pair {
  // Bound by reference, so the headers must have passed checkHeaders first.
  const ZemImage& src;
  const ZemImage& dst;

  // Compares the headers' addresses, not their pixels.
  Refusal same() const { return {&src == &dst, "(srcImage==dstImage)"}; }
  Refusal depthsDiffer() const {
    return {src.depth != dst.depth, "srcImage->depth!=dstImage->depth", ZEM_ERR_BAD_DEPTH};
  }
  Refusal channelsDiffer() const {
    return {src.nChannels != dst.nChannels, "srcImage->nChannels!=dstImage->nChannels",
            ZEM_ERR_BAD_CHANNELS};
  }
  Refusal alphasDiffer() const {
    return {src.alphaChannel != dst.alphaChannel, "srcImage->alphaChannel!=dstImage->alphaChannel",
            ZEM_ERR_BAD_ALPHA};
  }
  Refusal ordersDiffer() const {
    // Bits are exempt from the comparison of data orders.
    return {src.depth != ZEM_DEPTH_1U && src.dataOrder != dst.dataOrder,
            "srcImage->dataOrder!=dstImage->dataOrder", ZEM_ERR_NESTED};
  }
};

// A channel of interest counts as one, whatever the image holds.
int channelCount(const ZemImage& image) { return coiOf(image) != 0 ? 1 : processedChannels(image); }

// Reports every fault of the channels of interest with `status`. False if then, or already before,
// a negative status is pending.
bool checkChannels(const Reporter& report, const ZemImage& src, const ZemImage& dst, int status) {
  report.require(coiOf(src) <= src.nChannels, status,
                 "Interst Channel of input Image more number of channels.");
  report.require(coiOf(dst) <= dst.nChannels, status,
                 "Interst Channel of output Image more number of channels.");
  // A source with a channel of interest counts 1, so a destination without one passes only if it
  // has a single channel to process.
  report.require(channelCount(src) == channelCount(dst), status,
                 "Number of interset channel input and output Image is not equal.");
  return !errorPending();
}

// The common body of the three rank filters, which differ only in name and kernel. It returns
// nothing: callers learn of errors from the reported status.
void filterByRank(const char* function, const ZemImage* src, const ZemImage* dst, Window window,
                  WindowKernel kernel) {
  const Reporter report{function, kModule};
  // Must come first, as everything below reads the headers.
  if (!checkHeaders(report, {src, dst})) return;
  const Pair pair{*src, *dst};
  const std::initializer_list<Refusal> refusals{
      anchorXOutside(window),
      anchorYOutside(window),
      pair.same(),
      pair.depthsDiffer(),
      {src->depth == ZEM_DEPTH_32F, "srcImage->depth==32"},
      pair.channelsDiffer(),
      pair.alphasDiffer(),
      {src->alphaChannel != 0 && src->alphaChannel != src->nChannels,
       "(srcImage->alphaChannel!=0)&&(srcImage->alphaChannel!=srcImage->nChannels)"},
      pair.ordersDiffer()};
  if (refuse(report, refusals) != ZEM_OK) return;
  // No channel to process is no error: the call ends without writing.
  if (!checkChannels(report, *src, *dst, ZEM_ERR_BAD_ARG) || channelCount(*src) == 0) return;
  ownNLFT(report, *src, *dst, window, passesOf(*src, *dst), kernel);
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemMaxFilter(const ZemImage* srcImage, ZemImage* dstImage, int nCols, int nRows, int anchorX,
                  int anchorY) {
  // Declared first, so that it covers the checks and the whole walk until the call returns.
  const FullPrecision precision;
  filterByRank("zemMaxFilter", srcImage, dstImage, {{nCols, nRows}, {anchorX, anchorY}},
               ownMaxFilter);
}

void zemMinFilter(const ZemImage* srcImage, ZemImage* dstImage, int nCols, int nRows, int anchorX,
                  int anchorY) {
  const FullPrecision precision;
  filterByRank("zemMinFilter", srcImage, dstImage, {{nCols, nRows}, {anchorX, anchorY}},
               ownMinFilter);
}

void zemMedianFilter(const ZemImage* srcImage, ZemImage* dstImage, int nCols, int nRows,
                     int anchorX, int anchorY) {
  const FullPrecision precision;
  filterByRank("zemMedianFilter", srcImage, dstImage, {{nCols, nRows}, {anchorX, anchorY}},
               ownMedFilter);
}

void zemColorMedianFilter(const ZemImage* srcImage, ZemImage* dstImage, int nCols, int nRows,
                          int anchorX, int anchorY) {
  const FullPrecision precision;
  const Reporter report{"zemColorMedianFilter", kModule};
  if (!checkHeaders(report, {srcImage, dstImage})) return;
  const ZemImage &src = *srcImage, &dst = *dstImage;
  // Columns and rows become width and height, in that order.
  const Window window{{nCols, nRows}, {anchorX, anchorY}};
  const Pair pair{src, dst};
  const std::initializer_list<Refusal> refusals{
      anchorXOutside(window),
      anchorYOutside(window),
      pair.same(),
      pair.depthsDiffer(),
      {src.depth == ZEM_DEPTH_1U, "srcImage->depth==1"},
      {src.depth == ZEM_DEPTH_32S, "srcImage->depth==(0x80000000|32)"},
      pair.channelsDiffer(),
      {src.nChannels < 3, "srcImage->nChannels<3"},
      {src.nChannels == 3 && src.alphaChannel != 0,
       "(srcImage->nChannels==3)&&(srcImage->alphaChannel!=0)"},
      {src.nChannels == 4 && src.alphaChannel == 0,
       "(srcImage->nChannels==4)&&(srcImage->alphaChannel==0)"},
      pair.ordersDiffer(),
      {coiOf(src) != 0, "srcImage->roi->coi!=0"},
      {coiOf(dst) != 0, "dstImage->roi->coi!=0"}};
  // Past this point a three-channel image has no alpha, a four-channel one has it, and no channel
  // of interest is set, so checkChannels is not needed. Unlike the other rank filters, this one
  // accepts 32F.
  if (refuse(report, refusals) != ZEM_OK) return;
  // The three colours travel as one block in a single pass, because the median is chosen among
  // whole colours and not channel by channel. Alpha is not part of the plan.
  constexpr ChannelPlan kWholeColors{.firstSrc = 0, .firstDst = 0, .planes = 1, .perBlock = 3};
  ownNLFT(report, src, dst, window, {kWholeColors}, ownColMedFilter);
}

// Unlike the rank filters it returns its status, and a refusal may return another code than it
// reports.
int zemFixedFilter(const ZemImage* srcImage, ZemImage* dstImage, int filter) {
  const Reporter report{"zemFixedFilter", kModule};
  if (!checkHeaders(report, {srcImage, dstImage})) return zemGetErrStatus();
  const ZemImage &src = *srcImage, &dst = *dstImage;
  const Pair pair{src, dst};
  const int refused = refuse(report, {pair.same(), pair.depthsDiffer(), pair.channelsDiffer(),
                                      pair.alphasDiffer(), pair.ordersDiffer()});
  if (refused != ZEM_OK) return refused;
  // Faults in the channels of interest have a status of their own here, where the rank filters use
  // ZEM_ERR_BAD_ARG.
  if (!checkChannels(report, src, dst, ZEM_ERR_BAD_COI)) return zemGetErrStatus();
  // This precedes the check of the code, so with no channels to process even an unknown filter
  // gives ZEM_OK.
  if (channelCount(src) == 0) return ZEM_OK;
  // Sharpening is the last code. The test must come before fixedWindow and ownFixFilter, which
  // index their table with it.
  if (filter < 0 || filter > ZEM_FILTER_SHARPEN_3X3) {
    return report.status(ZEM_ERR_BAD_ARG, "Unknow filter.");
  }
  // Bits are copied instead of sharpened.
  if (filter == ZEM_FILTER_SHARPEN_3X3 && src.depth == ZEM_DEPTH_1U) {
    zemCopy(srcImage, dstImage);
    // Caps the status at ZEM_OK, so only a negative one, an error, gets through.
    return std::min(zemGetErrStatus(), ZEM_OK);
  }

  // No FullPrecision here: the float passes run at the caller's precision.
  const SavedControlWord control;
  // The kernel type takes a block alone, so the code is captured, by value.
  const auto kernel = [filter](const WindowBlock& block) { return ownFixFilter(block, filter); };
  const int status = ownNLFT(report, src, dst, fixedWindow(filter), passesOf(src, dst), kernel);
  // Clears every floating-point exception flag, including those set before the call. It runs while
  // `control` is still alive: on the x87 a flag left set would trap at a later instruction once
  // its exception is unmasked.
  std::feclearexcept(FE_ALL_EXCEPT);
  return status;
}
