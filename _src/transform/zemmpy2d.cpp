// The product of two packed spectra.
#include "kernels.h"
#include "spectrumproduct.h"
#include "x87control.h"
#include "zem/transform.h"

using namespace zem;

namespace {

// Multiplies two packed spectra into a third image after checking that depths, sizes and channels
// agree. The checks return faults, and the entry point reports the first and stops. Sizes are
// compared on the regions as the headers store them, and a later check refuses a region that
// differs from its clipped form. In the product, the first column, and the last one if the width
// is even, are handled as packed columns, while the columns between hold complex numbers whose two
// parts lie side by side.
Rect storedRegion(const ZemImage& image) {
  return image.roi ? rectOf(*image.roi) : boundsOf(image);
}

Fault findChannelFault(const ZemImage& image, const char* coiMessage, const char* alphaMessage) {
  // Negative channels of interest are refused here, and 0 stands for no choice.
  if (coiOf(image) < 0 || coiOf(image) > image.nChannels) return {ZEM_ERR_BAD_COI, coiMessage};
  if (image.alphaChannel != 0 && image.alphaChannel != image.nChannels)
    return {ZEM_ERR_BAD_ALPHA, alphaMessage};
  return {};
}

Fault findMismatch(const ZemImage& a, const ZemImage& b, const ZemImage& dst) {
  // An unsigned 16-bit srcA gets past its own half of this test but no further: srcB is either
  // unsigned too and refused here, or of another depth and refused by the next comparison.
  if (a.depth == ZEM_DEPTH_8U || a.depth == ZEM_DEPTH_1U ||
      (!isSigned(b.depth) && b.depth != ZEM_DEPTH_32F)) {
    return {ZEM_ERR_BAD_DEPTH, "srcA->depth || srcB->depth == 8U||16U||1U"};
  }
  if (a.depth != b.depth) return {ZEM_ERR_BAD_ARG, "(srcA->depth != srcB->depth)"};
  if (a.depth != dst.depth) return {ZEM_ERR_BAD_ARG, "(srcA->depth != dst->depth)"};
  const Size size = storedRegion(a).size();
  if (size.width != storedRegion(b).width) return {ZEM_ERR_BAD_ARG, "(width_srcA != width_srcB)"};
  if (size.height != storedRegion(b).height)
    return {ZEM_ERR_BAD_ARG, "(height_srcA != height_srcB)"};
  if (size.width != storedRegion(dst).width) return {ZEM_ERR_BAD_ARG, "(width_srcA != width_dst)"};
  if (size.height != storedRegion(dst).height)
    return {ZEM_ERR_BAD_ARG, "(height_srcA != height_dst)"};
  if (const Fault fault = findChannelFault(a, "srcA-roi->coi", "srcA->alphaChannel")) return fault;
  if (const Fault fault = findChannelFault(b, "srcB-roi->coi", "srcB->alphaChannel")) return fault;
  if (const Fault fault = findChannelFault(dst, "dst-roi->coi", "dst->alphaChannel")) return fault;
  // The counts are compared last, once the channel choice of each image is known to be within
  // range.
  if (processedChannels(a) != processedChannels(b) ||
      processedChannels(a) != processedChannels(dst))
    return {ZEM_ERR_BAD_CHANNELS, ""};
  return {};
}

// Clipping a spectrum would change what its samples mean.
Fault findAddressFault(const ZemImage& image) {
  if (const Fault fault = findAccessFault(image, kUsesOffsets)) return fault;
  if (!image.imageData) return {ZEM_ERR_BAD_ARG, "Image has no data in memory"};
  const Rect region = storedRegion(image);
  // A region at 60 with a width of 8 in an image 64 wide is clipped to 4 and so refused. An empty
  // region passes, and the entry point then returns without work.
  if (!region.empty() && region != regionOf(image))
    return {ZEM_ERR_BAD_ROI, "Region leaves its image"};
  return {};
}

// The values from pixel (x, y) on, with their parts the given step of each view apart.
template <Sample T>
ComplexPlaces<T> placesAt(const Block& block, Point pixel, int channel, ptrdiff_t View::*step) {
  const auto start = [&](const View& view) { return view.at(pixel).channel(channel).row<T>(0); };
  // Steps are in bytes and become steps in samples: 256 bytes are 128 samples of 2 bytes. Without
  // the cast to ptrdiff_t the unsigned sizeof would turn a negative step into a huge positive one.
  const auto samples = [&](const View& view) { return view.*step / ptrdiff_t{sizeof(T)}; };
  return {start(block.a),   start(block.b),   start(block.dst),
          samples(block.a), samples(block.b), samples(block.dst)};
}

// Row 0 holds a real value, the rows after it hold pairs of real and imaginary parts one above the
// other, and an even height ends with another real value. A height of 8 gives row 0, the pairs (1,
// 2), (3, 4) and (5, 6), and row 7; a height of 5 gives row 0 and two pairs.
template <Sample T>
void multiplyPackedColumn(const Block& block, int x, int channel) {
  const int height = block.size.height;
  const auto multiplyReal = [&](int y) {
    const ComplexPlaces<T> p = placesAt<T>(block, {x, y}, channel, &View::rowStep);
    *p.dst = storedProduct<T>(static_cast<ExactProduct<T>>(*p.a) * *p.b);
  };
  multiplyReal(0);
  if (height > 2)
    multiplyPairs(placesAt<T>(block, {x, 1}, channel, &View::rowStep), (height - 1) / 2);
  if (height % 2 == 0) multiplyReal(height - 1);
}

template <Sample T>
void multiplySpectra(const Block& block) {
  const auto [width, height] = block.size;
  // A width of 8 gives 3 pairs in columns 1 to 6, between the packed columns 0 and 7. A width of 5
  // gives 2 pairs in columns 1 to 4 and no last packed column.
  const int pairs = (width - 1) / 2;
  // True if there are no pairs or the vector code has done them for all rows and channels at once.
  // If it declines, the loop below does them row by row. The packed columns are done here in
  // either case, as the views passed on start at column 1.
  const bool rowsDone = pairs == 0 || multiplyRowsInVectors({block.depth,
                                                             {2 * pairs, height},
                                                             block.channels,
                                                             block.a.at(1, 0),
                                                             block.b.at(1, 0),
                                                             block.dst.at(1, 0),
                                                             {}});
  for (int c = 0; c < block.channels; ++c) {
    multiplyPackedColumn<T>(block, 0, c);
    if (width % 2 == 0) multiplyPackedColumn<T>(block, width - 1, c);
    for (int y = 0; y < height && !rowsDone; ++y)
      multiplyPairs(placesAt<T>(block, {1, y}, c, &View::pixelStep), pairs);
  }
}

}  // namespace

void zemMpyRCPack2D(const ZemImage* srcA, const ZemImage* srcB, ZemImage* dst) {
  const FullPrecision precision;
  const Reporter report{"zemMpyRCPack2D", "zemMpy2D"};
  if (!checkHeaders(report, {srcA, srcB, dst})) return;
  // All four searches run while the list is built, before the first result is looked at, so each
  // of them has to cope with images that another one refuses. The order of the list decides which
  // fault is reported.
  for (const Fault fault : {findMismatch(*srcA, *srcB, *dst), findAddressFault(*srcA),
                            findAddressFault(*srcB), findAddressFault(*dst)}) {
    if (fault) return report(fault);
  }
  const Size size = regionOf(*dst).size();
  if (size.empty()) return;
  const Block block{
      dst->depth,         size, processedChannels(*dst), viewOfRegion(*srcA), viewOfRegion(*srcB),
      viewOfRegion(*dst), {}};
  withSampleType(block.depth, [&]<Sample T>() {
    // The dispatch creates this body for unsigned types too, and the condition leaves the product
    // out there. Floats count as signed in this trait, and findMismatch has already refused
    // unsigned depths.
    if constexpr (std::is_signed_v<T>) multiplySpectra<T>(block);
  });
}
