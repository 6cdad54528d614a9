// The frame of the per-sample operations with one or two sources.
#include "pointwise.h"

#include <array>

#include "routines.h"
#include "tiles.h"

namespace zem {
namespace {

// Runs a per-sample kernel over one or two source images and a destination. Both entry points
// check the headers, pack the images into a Call and pass it to runFrame, which compares them,
// combines their masks, refuses a depth, checks access and only then walks the pixels. The walk
// hands the kernel either the whole buffers as one flat row or the common rectangle piece by
// piece, cut along tile edges. The order of the checks decides which error is reported when
// several apply.
struct SourceMessages {
  const char* depth;
  const char* order;
  const char* channels;
  const char* tile;
};

constexpr SourceMessages kSourceA{"(srcImageA->depth != dstImage->depth)",
                                  "(srcImageA->dataOrder != dstImage->dataOrder)",
                                  "(nChSrcA != nChDst)", kTileFault<"srcImageA">.message};
constexpr SourceMessages kSourceB{"(srcImageB->depth != dstImage->depth)",
                                  "(srcImageB->dataOrder != dstImage->dataOrder)",
                                  "(nChSrcB != nChDst)", kTileFault<"srcImageB">.message};
constexpr SourceMessages kOnlySource{"(srcImage->depth != dstImage->depth)",
                                     "(srcImage->dataOrder != dstImage->dataOrder)",
                                     "(nChSrc != nChDst)", kTileFault<"srcImage">.message};

// One call of the frame. With one source, b is the destination: it passes every check and is never
// requested on its own.
struct Call {
  const ZemImage& a;
  const ZemImage& b;
  const ZemImage& dst;
  // The wording for faults of a: kSourceA with two sources, kOnlySource with one. b needs no such
  // field, since its faults can arise only with a second source and are worded by kSourceB.
  const SourceMessages& aMessages;
};

// The first mismatch wins: depth, then data order, then channels, with a before b each time.
Fault findMismatch(const Call& call) {
  const auto& [a, b, dst, aMessages] = call;
  if (a.depth != dst.depth) return {ZEM_ERR_BAD_ARG, aMessages.depth};
  if (b.depth != dst.depth) return {ZEM_ERR_BAD_ARG, kSourceB.depth};
  // Images of 1-bit depth that differ only in data order pass.
  if (dst.depth != ZEM_DEPTH_1U) {
    if (a.dataOrder != dst.dataOrder) return {ZEM_ERR_BAD_ARG, aMessages.order};
    if (b.dataOrder != dst.dataOrder) return {ZEM_ERR_BAD_ARG, kSourceB.order};
  }
  if (processedChannels(a) != processedChannels(dst)) return {ZEM_ERR_BAD_ARG, aMessages.channels};
  if (processedChannels(b) != processedChannels(dst)) return {ZEM_ERR_BAD_ARG, kSourceB.channels};
  return {};
}

// All the samples of images that ownGoodEvent accepts, as one row of one channel.
Block flatBlock(const Call& call) {
  const int sampleBytes = bytesPerSample(call.dst.depth);
  const auto flat = [&](const ZemImage& image) {
    return View{viewOfImage(image).data, sampleBytes, sampleBytes, image.imageSize};
  };
  // The width is the buffer size in samples: an imageSize of 640 with 2-byte samples gives one row
  // of 320. walk keeps 1-bit images away from here, as they have no whole byte per sample to
  // divide by.
  const Size size{call.dst.imageSize / sampleBytes, 1};
  return {call.dst.depth, size, 1, flat(call.a), flat(call.b), flat(call.dst), {}};
}

Fault walk(const Call& call, const ZemImage* mask, BlockKernel kernel) {
  const int depth = call.dst.depth;
  const int channels = processedChannels(call.dst);
  const Size size = commonSize({&call.a, &call.b, &call.dst, mask});
  // An empty common rectangle counts as success, with no kernel call and no tile request.
  if (size.empty()) return {};
  // A mask rules out the flat row, because its bits belong to x and y positions that one long row
  // no longer has.
  if (!mask && depth != ZEM_DEPTH_1U && ownGoodEvent(&call.a, &call.b, &call.dst, 0)) {
    kernel(flatBlock(call));
    return {};
  }

  // A source that is the destination is read from the tile being written.
  Operand ownA{call.a, ZEM_TILE_READ};
  Operand ownB{call.b, ZEM_TILE_READ};
  Operand dst{call.dst, ZEM_TILE_WRITE};
  // Identity goes by the address of the header, so two headers over the same samples remain two
  // operands. A null entry is skipped by walkInStep, which keeps one header from having its tile
  // requested twice.
  Operand* const a = &call.a == &call.dst ? nullptr : &ownA;
  Operand* const b = &call.b == &call.dst ? nullptr : &ownB;

  const MaskView maskView = viewOfMask(mask);
  const TileFault fault = walkInStep(size, std::array{a, b, &dst}, [&](Rect piece) {
    // Without channels the kernel is left out, but the walk goes on, so tile faults are still
    // found and reported.
    if (channels == 0) return;
    const Point at = piece.origin();
    const View dstView = dst.view(at);
    kernel({depth, piece.size(), channels, a ? a->view(at) : dstView, b ? b->view(at) : dstView,
            dstView, maskView.at(at)});
  });
  if (!fault) return {};
  // A fault carries the operand it arose on, so a null a or b cannot match here, and what remains
  // is the destination.
  if (fault.operand == a) return {ZEM_ERR_BAD_ARG, call.aMessages.tile};
  if (fault.operand == b) return {ZEM_ERR_BAD_ARG, kSourceB.tile};
  return kTileFault<"dstImage">;
}

void runFrame(const Reporter& report, const Call& call, BlockKernel kernel,
              const char* depthRefusal) {
  if (const Fault fault = findMismatch(call)) return report(fault);

  // The masks are combined before a depth is refused. Unsound ones wait for checkAccess.
  const std::initializer_list<const ZemImage*> masks{call.a.maskROI, call.b.maskROI,
                                                     call.dst.maskROI};
  CombinedMask mask;
  if (std::none_of(masks.begin(), masks.end(), findMaskFault)) {
    // An empty common mask area ends the call without an error, even when depthRefusal is set.
    if (commonSize(masks).empty()) return;
    if (!mask.combine(masks, commonSize(masks))) return report(ZEM_ERR_NO_MEMORY, "Out of memory");
  }
  if (depthRefusal) return report(ZEM_ERR_BAD_ARG, depthRefusal);
  if (!checkAccess(report, {&call.a, &call.b, &call.dst})) return;
  if (const Fault fault = walk(call, mask.image(), kernel)) report(fault);
}

}  // namespace

void combineImages(const Reporter& report, const ZemImage* srcImageA, const ZemImage* srcImageB,
                   ZemImage* dstImage, BlockKernel kernel, const char* depthRefusal) {
  // Call holds references, so the headers must pass before the pointers are dereferenced to build
  // it.
  if (!checkHeaders(report, {srcImageA, srcImageB, dstImage})) return;
  runFrame(report, {*srcImageA, *srcImageB, *dstImage, kSourceA}, kernel, depthRefusal);
}

void mapImage(const Reporter& report, const ZemImage* srcImage, ZemImage* dstImage,
              BlockKernel kernel, const char* depthRefusal) {
  if (!checkHeaders(report, {srcImage, dstImage})) return;
  // The destination also fills the place of b, so the kernel finds the destination's samples as
  // its second operand.
  runFrame(report, {*srcImage, *dstImage, *dstImage, kOnlySource}, kernel, depthRefusal);
}

}  // namespace zem
