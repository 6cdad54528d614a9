// The common size, the mask and the walk over tiles of the compositing functions.
#include "frame.h"

#include <array>
#include <memory>

#include "arguments.h"
#include "compositetiling.h"
#include "masks.h"
#include "tiles.h"

namespace zem {
namespace {

// Runs a compositing walker over the area that the images of a call share. runComposite checks the
// masks and the access, finds the common size and merges the masks into one. walk then calls the
// walker once for whole images, or walkTiles calls it for each piece of a tiled image. Nothing is
// returned: failures go to the Reporter.
constexpr char kNoMemory[] = "No working memory";
// The destination, two sources and their three alpha images; absent ones are null entries.
constexpr int kMaxImages = 6;

using ImageList = std::array<const ZemImage*, kMaxImages>;

ImageList listOf(const CompositeImages& images) {
  return {images.dst, images.a, images.b, images.alphaDst, images.alphaA, images.alphaB};
}

// The images that write come first.
ImageList registrationOrderOf(const CompositeImages& images) {
  // Walking takes its grid from the first tiled entry, so a tiled dst takes precedence over a
  // tiled source.
  return {images.dst, images.alphaDst, images.a, images.b, images.alphaA, images.alphaB};
}

ImageList masksOf(const CompositeImages& images) {
  ImageList masks = listOf(images);
  // An absent image and an image without a mask both end up as null.
  for (const ZemImage*& entry : masks) entry = entry ? entry->maskROI : nullptr;
  return masks;
}

// Pieces follow the grid of the first tiled image alone, so that each of its tiles is requested
// once for each piece; the views of the other images may span several of theirs. Gives the status
// of the tiling context.
int walkTiles(const CompositeImages& images, Size size, const ZemImage* mask, const ZemImage& tiled,
              CompositeWalker walker) {
  const Size tile = tileSizeOf(tiled);
  // The extra slot is for the combined mask. The deleter ends the tiling on every way out of the
  // function.
  const std::unique_ptr<OwnTiling, decltype(&ownEndTiling)> context{
      ownBgnTiling(kMaxImages + 1, tile.width, tile.height), ownEndTiling};
  OwnTiling* const tiling = context.get();

  // Opening errors are not tested slot by slot; they stay in the context until ownCheckErrTiling
  // is asked.
  const auto open = [tiling](const ZemImage* image, int mode) {
    return ownOpnImageForTiling(tiling, image, mode);
  };
  const int dst = open(images.dst, ZEM_TILE_WRITE);
  const int alphaDst = open(images.alphaDst, ZEM_TILE_WRITE);
  const int a = open(images.a, ZEM_TILE_READ);
  const int b = open(images.b, ZEM_TILE_READ);
  const int alphaA = open(images.alphaA, ZEM_TILE_READ);
  const int alphaB = open(images.alphaB, ZEM_TILE_READ);
  const int bits = open(mask, ZEM_TILE_READ);

  forEachPiece(size, gridOf(tiled), [&](Rect piece) {
    ownFixRect(tiling, piece.x, piece.y, piece.width, piece.height);
    const auto view = [&](int slot) { return ownGetImageRect(tiling, slot); };
    const CompositeImages views{view(dst),      view(a),      view(b),
                                view(alphaDst), view(alphaA), view(alphaB)};
    const ZemImage* maskView = view(bits);
    // Must come between fetching the views and using them. Returning false ends the walk at the
    // failed piece.
    if (ownCheckErrTiling(tiling) != ZEM_OK) return false;
    walker(views, piece.size(), maskView);
    ownReleaseAllRect(tiling);
    return true;
  });
  // Asked once more, since the last release comes after the last test inside the loop.
  return ownCheckErrTiling(tiling);
}

void walk(const Reporter& report, const CompositeImages& images, Size size, const ZemImage* mask,
          CompositeWalker walker) {
  const ImageList list = registrationOrderOf(images);
  const auto tiled =
      std::ranges::find_if(list, [](const ZemImage* image) { return image && image->tileInfo; });
  // Without a tiled image the walker gets everything in a single call.
  if (tiled == list.end()) return walker(images, size, mask);

  switch (walkTiles(images, size, mask, **tiled, walker)) {
    case ZEM_OK: return;
    case ZEM_ERR_FAILED: return report(ZEM_ERR_FAILED, "ERROR in Tiling callBack");
    case ZEM_ERR_NO_MEMORY: return report(ZEM_ERR_NO_MEMORY, kNoMemory);
    default:
      // An error already pending is reported as nested; otherwise the fault counts as internal.
      return report(errorPending() ? ZEM_ERR_NESTED : ZEM_ERR_INTERNAL, "Internal tiling error");
  }
}

}  // namespace

void runComposite(const Reporter& report, const CompositeImages& given, const CompositeImages& used,
                  CompositeWalker walker) {
  const ImageList masks = masksOf(given);
  int maskCount = 0;
  for (const ZemImage* mask : masks) {
    if (!mask) continue;
    ++maskCount;
    if (!checkRecord(report, *mask,
                     "masks[imask]->alphaChannel > 0 && "
                     "masks[imask]->alphaChannel != masks[imask]->nChannels")) {
      return;
    }
  }
  // The names bind by position, so they must follow the order of the members of CompositeImages.
  const auto& [dst, a, b, alphaDst, alphaA, alphaB] = given;
  // The alpha images are checked with the channel of interest left out of the uses.
  if (!checkAccess(report, {dst, a, b}) ||
      !checkAccess(report, {alphaDst, alphaA, alphaB}, kUsesAll & ~kUsesCoi)) {
    return;
  }
  const Size size = commonMaskedSize({dst, a, b, alphaDst, alphaA, alphaB});
  // An empty common area ends the call without an error and without calling the walker.
  if (size.empty()) return;

  CombinedMask mask;
  if (!mask.combine(masks, size)) return report(ZEM_ERR_NO_MEMORY, kNoMemory);
  // A pending error is looked at only when there were several masks to merge.
  if (maskCount > 1 && errorPending()) return report(ZEM_ERR_NESTED, "Bad masks for images");
  walk(report, used, size, mask.image(), walker);
}

}  // namespace zem
