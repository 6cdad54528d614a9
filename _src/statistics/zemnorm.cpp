// zemNorm: its checks, the walk over tiles, the choice of a kernel and the final value.
#include <cmath>

#include "masks.h"
#include "normkernels.h"
#include "tiles.h"
#include "x87control.h"

namespace zem {
namespace {

// Measures the norm of one image or of a pair, as one kernel result per piece gathered into a
// single value. zemNorm checks its arguments and combines the masks, then NormSum takes the region
// whole, or copies it piece by piece if an image is tiled. Each piece adds to a running value and
// divisor, and only value() takes the root or the quotient at the end. A reported failure returns
// 0, except that a vanishing divisor returns -1 and a lack of memory -3.
constexpr Reporter report{"zemNorm", "zemNorm"};

// The results that stand for failures.
constexpr double kZeroDivisor = -1.0;
constexpr double kNoMemory = -3.0;

// planes runs along rows of adjacent samples; pixels steps from pixel to pixel and can pass over
// channels. The first row of the table is null and addSamples does not test for that, so 1-bit
// images go to addBits instead.
struct NormKernels {
  OwnNormPixels* pixels;
  OwnNormPlanes* planes;
};

// By depthSlot.
constexpr NormKernels kKernels[] = {{},
                                    {NormPx_8U, NormPl_8U},
                                    {NormPx_8S, NormPl_8S},
                                    {NormPx_16U, NormPl_16U},
                                    {NormPx_16S, NormPl_16S},
                                    {NormPx_32S, NormPl_32S},
                                    {NormPx_32F, NormPl_32F}};

int colourChannels(const ZemImage& image) { return image.nChannels - (hasAlpha(image) ? 1 : 0); }

bool checkChannels(const ZemImage& image, const char* coiMessage, const char* alphaMessage) {
  // 0 selects no single channel. Alpha, if there is one, must be the last channel; colourChannels
  // just takes one off the count.
  return report.require(coiOf(image) >= 0 && coiOf(image) <= image.nChannels, ZEM_ERR_BAD_COI,
                        coiMessage) &&
         report.require(image.alphaChannel == 0 || image.alphaChannel == image.nChannels,
                        ZEM_ERR_BAD_ALPHA, alphaMessage);
}

bool checkSameSamples(const ZemImage& a, const ZemImage& b) {
  if (!report.require(a.dataOrder == b.dataOrder, ZEM_ERR_BAD_ORDER, "DataOrder_A!=DataOrder_B")) {
    return false;
  }
  if (a.depth == b.depth) return true;
  // If the header of b is itself bad, the report from checkHeaders stands and the depths are not
  // mentioned. The result is false either way.
  if (checkHeaders(report, {&b})) report(ZEM_ERR_BAD_ARG, "(srcImageA->depth!=srcImageB->depth)");
  return false;
}

bool checkSameChannels(const ZemImage& a, const ZemImage& b) {
  // The channels of interest may differ, such as 1 in a and 3 in b, but both images must select
  // one or neither.
  return checkHeaders(report, {&b}) &&
         checkChannels(b, "srcImageB-roi->coi", "srcImageB->alphaChannel") &&
         report.require(a.nChannels == b.nChannels, ZEM_ERR_BAD_CHANNELS, "") &&
         report.require(
             (coiOf(a) == 0) == (coiOf(b) == 0), ZEM_ERR_BAD_COI,
             "COI should be defined for second image if COI is defined for the first one");
}

bool checkArguments(const ZemImage* a, const ZemImage* b, int normType) {
  // The header of a comes first because the later checks read its fields, and each && stops at the
  // first failure.
  return checkHeaders(report, {a}) && (!b || checkSameSamples(*a, *b)) &&
         report.require(isKnownNorm(normType), ZEM_ERR_BAD_ARG, "Unknown normType") &&
         checkChannels(*a, "srcImageA-roi->coi", "srcImageA->alphaChannel") &&
         (!b || checkSameChannels(*a, *b)) && checkAccess(report, {a, b});
}

// Channel 0 of a rectangle of each image, and its mask, in memory. Absent ones have no data.
struct Piece {
  Size size;
  View a;
  View b;
  View mask;
};

// The norm of two checked images (b may be null), gathered piece by piece.
class NormSum {
 public:
  // Keeps a reference and a pointer, so both images must outlive the sum.
  NormSum(const ZemImage& a, const ZemImage* b, int normType) : a_{a}, b_{b}, type_{normType} {}

  // `mask` is null or has no region.
  Fault addRegion(Size size, const ZemImage* mask) {
    // If both images are tiled, the grid of a alone cuts the pieces, and the matching rectangle of
    // b is copied for each.
    if (a_.tileInfo) return addTiles(size, mask, gridOf(a_));
    if (b_ && b_->tileInfo) return addTiles(size, mask, gridOf(*b_));
    const auto start = [](const ZemImage* image) {
      return image ? viewOfImage(*image).at(regionOf(*image).origin()) : View{};
    };
    addPiece({size, start(&a_), start(b_), start(mask)});
    return {};
  }

  // kZeroDivisor if there is nothing to divide by.
  double value() const {
    // L2 parts stay squared until here: pieces of 9 and 16 give the root of 25, which is 5, where
    // adding their roots would give 7. Rounding to double comes both before and after the root, so
    // the wider running sums do not show in the result.
    const auto finished = [&](long double part) {
      const double sum = roundedTo<double>(part);
      return plainNormOf(type_) == ZEM_NORM_L2 ? roundedTo<double>(std::sqrt(sum)) : sum;
    };
    if (!isRelativeNorm(type_)) return finished(value_);
    const double divisor = finished(divisor_);
    return divisor <= DBL_MIN ? kZeroDivisor : roundedTo<double>(finished(value_) / divisor);
  }

 private:
  Fault addTiles(Size size, const ZemImage* mask, TileGrid grid) {
    Fault fault;
    forEachPiece(size, grid, [&](Rect piece) {
      const auto read = [&](BorderedRect& copy, const ZemImage* image) {
        // After one failed read the others are skipped, so the first fault is the one returned.
        if (!image || fault) return View{};
        // Each image adds its own region origin: a piece at (64, 0) in a region that starts at
        // (10, 5) is read from (74, 5).
        if (copy.read(*image, rectAt(regionOf(*image).origin() + piece.origin(), piece.size()))) {
          return copy.view();
        }
        fault = copy.lackedTile()
                    ? kNestedNoTileToRead
                    : Fault{ZEM_ERR_NO_MEMORY, "No memory for create intermediate image"};
        return View{};
      };
      BorderedRect a, b, bits;
      // The views point into a, b and bits, which must live until addPiece returns. The braces fix
      // the order of the reads.
      const Piece copies{piece.size(), read(a, &a_), read(b, b_), read(bits, mask)};
      if (!fault) addPiece(copies);
      return !fault;
    });
    return fault;
  }

  void addPiece(const Piece& piece) {
    a_.depth == ZEM_DEPTH_1U ? addBits(piece) : addSamples(piece);
  }

  void addBits(const Piece& piece) {
    for (int c = 0; c < std::min(processedChannels(a_), planeCount(a_)); ++c) {
      const View a = piece.a.channel(firstChannel(a_) + c);
      const View b = b_ ? piece.b.channel(firstChannel(*b_) + c) : View{};
      double out1 = 0, out2 = 0;
      // Steps are in bytes here, unlike in addSamples. a and b pass the bit at which they start
      // but the mask has no such argument, so it must start at a whole byte.
      Norm_1U(a.data, b.data, piece.mask.data, int(a.rowStep), int(b.rowStep),
              int(piece.mask.rowStep), a.bit, b.bit, piece.size.width, piece.size.height, type_,
              &out1, &out2);
      add(out1, out2);
    }
  }

  void addSamples(const Piece& piece) {
    const auto& [size, a, b, mask] = piece;
    // The kernels count image steps in samples: a row of 640 bytes at 16 bits is 320. The mask
    // step stays in bytes.
    const auto samples = [this](ptrdiff_t bytes) { return int(bytes / bytesPerSample(a_.depth)); };
    const NormKernels kernels = kKernels[depthSlot(a_.depth)];
    const int aStep = samples(a.rowStep), bStep = samples(b.rowStep), maskStep = int(mask.rowStep);
    const int coiA = coiOf(a_), coiB = b_ ? coiOf(*b_) : 0;

    double out1 = 0, out2 = 0;
    if (isPlanar(a_)) {
      kernels.planes(a.data, b.data, mask.data, aStep, bStep, maskStep, samples(a.channelStep),
                     samples(b.channelStep), colourChannels(a_), coiA, coiB, size.width,
                     size.height, type_, &out1, &out2);
    } else if (coiA != 0 || mask.data || hasAlpha(a_)) {
      // Samples must be skipped or tested by pixel here. The channel range is that of a, and coiB
      // - coiA shifts it for b: channels 1 and 3 give 2.
      const int first = firstChannel(a_);
      kernels.pixels(a.data, b.data, mask.data, samples(a.pixelStep), samples(b.pixelStep),
                     first + processedChannels(a_), first, b_ ? coiB - coiA : 0, size.width,
                     size.height, aStep, bStep, maskStep, type_, &out1, &out2);
    } else {
      // Every sample counts alike, so a row passes as one plane: 100 pixels of 3 channels become
      // 300 samples.
      kernels.planes(a.data, b.data, nullptr, aStep, bStep, 0, 0, 0, 1, 0, 0,
                     size.width * a_.nChannels, size.height, type_, &out1, &out2);
    }
    add(out1, out2);
  }

  void add(long double value, long double divisor) {
    // Pieces of 7 and 9 give 9 for the C norm and 16 for the others.
    const bool largest = plainNormOf(type_) == ZEM_NORM_C;
    value_ = largest ? std::max(value_, value) : value_ + value;
    divisor_ = largest ? std::max(divisor_, divisor) : divisor_ + divisor;
  }

  const ZemImage& a_;
  const ZemImage* b_;
  int type_;
  long double value_ = 0;
  long double divisor_ = 0;
};

}  // namespace
}  // namespace zem

using namespace zem;

double zemNorm(const ZemImage* srcImageA, const ZemImage* srcImageB, int normType) {
  const FullPrecision precision;
  if (!checkArguments(srcImageA, srcImageB, normType)) return 0;

  const Size size = commonMaskedSize({srcImageA, srcImageB});
  // The kernels need a mask that starts at a byte, so even a lone one is copied.
  CombinedMask mask;
  const ZemImage* maskB = srcImageB ? srcImageB->maskROI : nullptr;
  if (!size.empty() &&
      !report.require(mask.combine({srcImageA->maskROI, maskB}, size, CombinedMask::kCopyLone),
                      ZEM_ERR_NULL_MASK, "Null pointer for mask")) {
    return 0;
  }
  // Equal nChannels is not enough: of two images with four channels, one with alpha has only three
  // to measure.
  if (srcImageB && !report.require(colourChannels(*srcImageA) == colourChannels(*srcImageB),
                                   ZEM_ERR_BAD_COI, "nChannelsA != nChannelsB")) {
    return 0;
  }

  NormSum sum{*srcImageA, srcImageB, normType};
  if (!size.empty()) {
    if (const Fault fault = sum.addRegion(size, mask.image())) {
      report(fault);
      return fault.status == ZEM_ERR_NO_MEMORY ? kNoMemory : 0;
    }
  }
  // A kernel refuses a norm that it cannot serve, even of nothing; but a walk over tiles that has
  // nothing to measure calls none.
  const bool tiled = srcImageA->tileInfo || (srcImageB && srcImageB->tileInfo);
  if (!(tiled && size.empty()) &&
      !report.require(isServedNorm(normType, srcImageB != nullptr), ZEM_ERR_FAILED, " ")) {
    return 0;
  }

  const double value = sum.value();
  // An empty region also ends here for a relative norm, since its divisor is still 0; a plain norm
  // of nothing is 0.
  if (value == kZeroDivisor) report(ZEM_ERR_BAD_ARG, "Zero divided");
  return value;
}
