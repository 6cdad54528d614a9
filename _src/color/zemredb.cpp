// Reducing the bits per sample: the checks, the work memory and the walks over tiles and bands.
#include <cmath>
#include <cstdlib>

#include "pieces.h"
#include "reducers.h"
#include "x87control.h"

namespace zem {
namespace {

// Reduces the bits per sample, with or without dithering. zemReduceBits() checks the arguments,
// prepares one Ditherer and lets a Reduction walk the images with it. The Ditherer owns the noise
// tables and the error rows and picks the kernel for a pair of depths. Because diffused errors
// pass from block to block, blocks must reach it from top to bottom, and prepare() must have
// succeeded before the first. Untiled images go through as one block, tiled ones by tile or, for
// error diffusion, by bands of tiles.
constexpr char kModule[] = "zemredb";
constexpr int kMaxNoise = 100;
// A fixed seed gives the same noise on every call, so equal input gives equal output.
constexpr unsigned kNoiseSeed = 1999;

// The dithering kernels are type parameters because those for levels take more arguments than
// those for bits; the plain kernel has one signature for both.
template <class Fs, class ThreeRow, class Bayer>
struct Kernels {
  int srcDepth;
  int dstDepth;
  void (*plain)(const ReduceBlock&);
  Fs* fs;
  ThreeRow* threeRow;
  Bayer* bayer;
};
using LevelKernels = Kernels<ZemReduceFS, ZemReduceSTJJ, ZemReduceBayer>;
using BitKernels = Kernels<ZemReduceFSBits, ZemReduceSTJJBits, ZemReduceBayerBits>;

// The depth code of an unsigned type is its number of bits, as 8 * sizeof(uint16_t) = 16. The
// signed 32-bit entries in the tables below have to name their code instead.
template <class Src, class Dst>
constexpr LevelKernels kUnsignedKernels{8 * sizeof(Src),
                                        8 * sizeof(Dst),
                                        zem_reduce_NN<Src, Dst>,
                                        zem_reduce_FS<Src, Dst>,
                                        zem_reduce_ST_JJ<Src, Dst>,
                                        zem_reduce_BAYER<Src, Dst>};
template <class Src>
constexpr BitKernels kUnsignedBitKernels{8 * sizeof(Src),          ZEM_DEPTH_1U,
                                         zem_reduce_NN<Src, Bit>,  zem_reduce_FS_1u<Src>,
                                         zem_reduce_ST_JJ_1u<Src>, zem_reduce_BAYER_1u<Src>};

// The pairs of equal depth are needed even when the destination is shallower: diffuseBands() first
// dithers within the source's depth.
constexpr LevelKernels kLevelKernels[] = {
    kUnsignedKernels<uint8_t, uint8_t>,
    kUnsignedKernels<uint16_t, uint16_t>,
    kUnsignedKernels<uint16_t, uint8_t>,
    {ZEM_DEPTH_32S, ZEM_DEPTH_32S, zem_reduce_NN<int32_t, int32_t>, zem_reduce_FS_32s_32s,
     zem_reduce_ST_JJ_32s_32s, zem_reduce_BAYER_32s_32s},
    {ZEM_DEPTH_32S, ZEM_DEPTH_16U, zem_reduce_NN<int32_t, uint16_t>, zem_reduce_FS_32s_16u,
     zem_reduce_ST_JJ_32s_16u, zem_reduce_BAYER_32s_16u},
    {ZEM_DEPTH_32S, ZEM_DEPTH_8U, zem_reduce_NN<int32_t, uint8_t>, zem_reduce_FS_32s_8u,
     zem_reduce_ST_JJ_32s_8u, zem_reduce_BAYER_32s_8u},
};
constexpr BitKernels kBitKernels[] = {
    kUnsignedBitKernels<uint8_t>,
    kUnsignedBitKernels<uint16_t>,
    {ZEM_DEPTH_32S, ZEM_DEPTH_1U, zem_reduce_NN<int32_t, Bit>, zem_reduce_FS_32s_1u,
     zem_reduce_ST_JJ_32s_1u, zem_reduce_BAYER_32s_1u},
};

// The checks leave only pairs that the tables have.
template <class Table>
const auto& kernelsFor(const Table& table, int srcDepth, int dstDepth) {
  // The result is used without a test for the end, so a pair newly admitted by the checks needs
  // its entry in a table first.
  return *std::find_if(std::begin(table), std::end(table), [=](const auto& kernels) {
    return kernels.srcDepth == srcDepth && kernels.dstDepth == dstDepth;
  });
}

// One dithering method with its work memory, whose errors carry on from block to block.
class Ditherer : NonCopyable {
 public:
  explicit Ditherer(int type, int steps = 1, int noise = 0)
      : type_{type}, steps_{steps}, amplitude_{roundedTo<double>(noise * 0.01)} {}

  // True for the methods that carry errors to later rows. They need error rows and may not be run
  // on tiles in isolation.
  bool diffuses() const { return type_ != ZEM_DITHER_NONE && type_ != ZEM_DITHER_BAYER; }

  // False if memory ran out.
  [[nodiscard]] bool prepare(const ZemImage& src) {
    // Only what the method uses is allocated. Without noise the tables stay empty, so a kernel
    // must not count on their contents then.
    return (!diffuses() || makeErrorRows(src.width)) && (amplitude_ == 0 || makeNoise(src.depth));
  }

  // `at` is the place of the block in its image.
  void reduce(const ReduceBlock& block, int srcDepth, int dstDepth, Point at) {
    if (dstDepth == ZEM_DEPTH_1U)
      return run(kernelsFor(kBitKernels, srcDepth, dstDepth), block, at);
    // The Table type and the extra arguments go together: run() puts them just before the
    // position, where the level kernels expect them.
    run(kernelsFor(kLevelKernels, srcDepth, dstDepth), block, at, steps_, block.channels,
        block.pixelStride, block.srcChannelOffset, block.dstChannelOffset);
  }

 private:
  // `more` are the arguments that the 1-bit kernels do not take.
  template <class Table, class... More>
  void run(const Table& kernels, const ReduceBlock& b, Point at, More... more) {
    switch (type_) {
      case ZEM_DITHER_NONE: return kernels.plain(b);
      case ZEM_DITHER_BAYER:
        return kernels.bayer(b.src, b.dst, thresholds_.data(), indices_.data(), b.width, b.height,
                             b.srcStep, b.dstStep, amplitude_, more..., at.x, at.y);
      case ZEM_DITHER_FS:
        // The kernel gets the addresses of the row pointers, not just the rows, so it can exchange
        // them and the next block finds them in their new order.
        return kernels.fs(&rows_[0], &rows_[1], b.src, b.dst, indices_.data(), thresholds_.data(),
                          b.width, b.height, b.srcStep, b.dstStep, more..., at.y);
      // Both three-row methods end up here and share a kernel, which tells them apart by type_.
      default:
        return kernels.threeRow(&rows_[0], &rows_[1], &rows_[2], b.src, b.dst, indices_.data(),
                                thresholds_.data(), b.width, b.height, b.srcStep, b.dstStep, type_,
                                more..., at.y);
    }
  }

  bool makeErrorRows(int width) {
    // The margins on both sides give errors spread past the first or last pixel a place to land.
    // The 64-bit sum cannot overflow for wide images.
    const int64_t length = int64_t{width} + 2 * ThreeRowMethod::kMargin;
    if (!errors_.allocate(length, rows_.size())) return false;
    // Zeroed rows mean that the first block starts without any error from above.
    std::fill_n(errors_.data(), length * rows_.size(), 0.0f);
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i] = errors_.data() + i * length;
    return true;
  }

  bool makeNoise(int srcDepth) {
    if (!thresholds_.allocate(kNoiseEntries) || !indices_.allocate(kNoiseEntries)) return false;
    // The distance between two output levels in source units: 8 bits and 4 levels make 3 steps, so
    // 255 / 3 = 85.
    const double quantum = roundedTo<double>((std::ldexp(1, bitsPerSample(srcDepth)) - 1) / steps_);
    std::srand(kNoiseSeed);
    for (int i = 0; i < kNoiseEntries; ++i) {
      const double jitter = double(std::rand() % kNoiseEntries) / kNoiseEntries * 2 * amplitude_;
      // For diffusion the threshold scatters around half a quantum. With an amplitude of 0.25,
      // jitter lies in [0, 0.5) and the factor in [0.25, 0.75), so a quantum of 85 gives 21.25 up
      // to 63.75. The Bayer kernels get the bare jitter and the amplitude instead.
      thresholds_[i] = float(diffuses() ? (jitter + (0.5 - amplitude_)) * quantum : jitter);
    }
    // Kept as a second loop because merging the two would change the order of the draws and with
    // it both tables.
    for (int i = 0; i < kNoiseEntries; ++i) indices_[i] = std::rand() % kNoiseEntries;
    return true;
  }

  int type_;
  int steps_;
  double amplitude_;
  Buffer<float> errors_;
  // These point into errors_ and are only valid after makeErrorRows().
  std::array<float*, 3> rows_{};
  Buffer<float> thresholds_;
  Buffer<int> indices_;
};

// One layout describes both sides, which works because the checks insist on equal data orders and
// channel counts. In a planar image the next channel lies a channelStep away, in a pixel-ordered
// one it is the next sample.
ReduceBlock blockOf(const ZemImage& layout, View src, View dst, Size size, int channels) {
  const auto offsetOf = [&](View view) { return isPlanar(layout) ? int(view.channelStep) : 1; };
  return {src.data,         dst.data,         size.width, size.height,
          int(src.rowStep), int(dst.rowStep), channels,   int(pixelStrideOf(layout)),
          offsetOf(src),    offsetOf(dst)};
}

// The walk of one call. A lack of memory ends it without a fault, leaving the allocator's status.
class Reduction : NonCopyable {
 public:
  Reduction(const ZemImage& src, const ZemImage& dst)
      : src_{src},
        dst_{dst, ZEM_TILE_WRITE, dst.tileInfo != nullptr, {}},
        channels_{src.nChannels - (hasAlpha(src) ? 1 : 0)} {}

  Fault run(Ditherer& ditherer) {
    if (channels_ == 0) return {};
    if (!src_.tileInfo && !dst_.tiled()) {
      store(ditherer, viewOfImage(src_), boundsOf(src_), 0, channels_);
    } else if (ditherer.diffuses()) {
      diffuseBands(ditherer);
    } else {
      // Without diffusion no block depends on its neighbours, so tiles can be done one by one; the
      // position passed along keeps the Bayer pattern continuous across them.
      forEachPiece(sizeOf(src_), grid(), [&](Rect piece) { return reduceTile(ditherer, piece); });
    }
    return fault_;
  }

 private:
  // The destination's tiles decide if it has any, so that a piece never spans two of them;
  // otherwise the source's do.
  TileGrid grid() const { return dst_.tiled() ? dst_.grid() : TileGrid{tileSizeOf(src_)}; }

  // Notes the fault and passes the condition on, so that calls can be chained with && and the
  // first failure is the one kept.
  bool require(bool holds, Fault fault) {
    if (!holds) fault_ = fault;
    return holds;
  }

  bool reduceTile(Ditherer& ditherer, Rect piece) {
    BorderedRect source;
    return require(dst_.reach(piece.origin()), kNoDstTile) &&
           require(source.read(src_, piece), kNoSrcRect) &&
           store(ditherer, source.view(), piece, 0, channels_);
  }

  // Errors cross tile edges, so each band of tiles is dithered whole, in the source's depth.
  void diffuseBands(Ditherer& ditherer) {
    // The unlimited width makes a band span the whole image, while its height is that of one row
    // of tiles.
    const TileGrid bands{{kUnlimited.width, grid().tile.height}};
    bool going = true;
    // Channels form the outer loop so that the error rows pass from band to band within one
    // channel and never mix two.
    for (int channel = 0; going && channel < channels_; ++channel) {
      going = forEachPiece(sizeOf(src_), bands, [&](Rect rect) {
        BorderedRect copy;
        if (!require(copy.read(src_, rect), kNoSrcRect)) return false;
        const View band = copy.view().channel(channel);
        // Source and destination are the same view: the band is dithered in place, and storeBand()
        // then needs only a plain reduction.
        ditherer.reduce(blockOf(src_, band, band, rect.size(), 1), src_.depth, src_.depth,
                        rect.origin());
        return storeBand(band, rect, channel);
      });
    }
  }

  bool storeBand(View band, Rect rect, int channel) {
    // Needs no prepare(), because this type without noise uses neither error rows nor tables.
    Ditherer topBits{ZEM_DITHER_NONE};
    return forEachPiece(rect.size(), dst_.grid(), [&](Rect part) {
      // The parts are relative to the band. They still match the destination's tiles because each
      // band starts on a tile edge: with tiles of 64 rows, part row 0 of the second band is image
      // row 64.
      const Rect piece = rectAt(rect.origin() + part.origin(), part.size());
      return require(dst_.reach(piece.origin()), kNoDstTile) &&
             store(topBits, band.at(part.origin()), piece, channel, 1);
    });
  }

  // Writes `count` channels of a piece that is in reach, and gives its tile back.
  bool store(Ditherer& ditherer, View from, Rect piece, int channel, int count) {
    const ZemImage& image = dst_.image();
    const View to = dst_.pixelView(piece.origin()).channel(channel);
    const auto reduceInto = [&](View view) {
      ditherer.reduce(blockOf(src_, from, view, piece.size(), count), src_.depth, image.depth,
                      piece.origin());
    };
    // The 1-bit kernels write whole bytes, which must not hold other pixels.
    const bool endsInByte = piece.width % 8 != 0 && piece.x + piece.width < image.width;
    // Such a piece is reduced into a temporary image first, and copyBits() moves just its own
    // bits. At the right edge of the image the spare bits belong to no pixel, so the direct way
    // will do.
    if (image.depth == ZEM_DEPTH_1U && (to.bit != 0 || endsInByte)) {
      TempImage bits;
      if (!bits.allocate(image, piece.size())) return false;
      reduceInto(bits.view());
      for (int y = 0; y < piece.height; ++y) copyBits(to.bits(y), bits.view().bits(y), piece.width);
    } else {
      reduceInto(to);
    }
    dst_.release();
    return true;
  }

  const ZemImage& src_;
  Operand dst_;
  int channels_;
  Fault fault_;
};

// These give the condition that fails, or null.

const char* findArgumentFault(const ZemImage& src, const ZemImage& dst, int noise, int type) {
  if (src.depth == ZEM_DEPTH_1U) return "( (srcImage->depth == ZEM_DEPTH_1U ))";
  // Equal depths pass, as dithering to fewer levels makes sense within one depth too.
  if (bitsPerSample(src.depth) < bitsPerSample(dst.depth)) {
    return "((srcImage->depth& ZEM_DEPTH_MASK) < (dstImage->depth& ZEM_DEPTH_MASK))";
  }
  if (src.dataOrder != dst.dataOrder) return "(srcImage->dataOrder!=dstImage->dataOrder)";
  if (noise < 0 || noise > kMaxNoise) return "(( noise < 0 ) || ( noise > 100 ))";
  if (src.alphaChannel != dst.alphaChannel)
    return "(srcImage->alphaChannel!=dstImage->alphaChannel)";
  if (src.nChannels < dst.nChannels) return "(srcImage->nChannels < dstImage->nChannels)";
  // Valid types are single bits up to ZEM_DITHER_BAYER, so 0 and mixtures such as 3 are refused.
  if (type > ZEM_DITHER_BAYER || type < 0 || !std::has_single_bit(unsigned(type))) {
    return "ditherType != ZEM_DITHER_NONE && ditherType != ZEM_DITHER_FS && "
           "ditherType != ZEM_DITHER_JJH && ditherType != ZEM_DITHER_STUCKEY && "
           "ditherType != ZEM_DITHER_BAYER";
  }
  return nullptr;
}

bool servesLevels(int dstDepth, int levels) {
  // At least two levels are required so that levels - 1, the divisor in makeNoise(), is never
  // zero.
  return levels >= 2 &&
         (dstDepth == ZEM_DEPTH_32S || levels - 1 <= 1 << bitsPerSample(dstDepth) % 32);
}

const char* findPairFault(const ZemImage& src, const ZemImage& dst, int type, int levels) {
  if (isSigned(src.depth) && src.depth != ZEM_DEPTH_32S) {
    return "!( ( srcImage->depth == ZEM_DEPTH_32S ) || ((srcImage->depth & ZEM_DEPTH_SIGN)==0))";
  }
  if (isSigned(dst.depth) && dst.depth != ZEM_DEPTH_32S) {
    return "!( ( dstImage->depth == ZEM_DEPTH_32S ) || ((dstImage->depth & ZEM_DEPTH_SIGN)==0))";
  }
  if (&src == &dst) return "This function isn`t in-plase function";
  if (type != ZEM_DITHER_NONE && !servesLevels(dst.depth, levels)) {
    return "You incorrectly have set an amount of levels";
  }
  if (src.nChannels > 1 && dst.nChannels == 1) return " Depth 1u is for Gray, only";
  if (src.depth == ZEM_DEPTH_32F || dst.depth == ZEM_DEPTH_32F) return "Depth 32F is not supported";
  // A larger destination is accepted; the walks follow the source's size and leave the rest of it
  // alone.
  if (dst.width < src.width || dst.height < src.height) return "dstImage is smaller than srcImage";
  if (dst.nChannels < src.nChannels) return "(dstImage->nChannels < srcImage->nChannels)";
  if (dst.depth == ZEM_DEPTH_1U && dst.nChannels > 1) return " Depth 1u is for Gray, only";
  return nullptr;
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemReduceBits(const ZemImage* srcImage, ZemImage* dstImage, int noise, int ditherType,
                   int levels) {
  const FullPrecision precision;
  const Reporter report{"zemReduceBits", kModule};
  if (!checkHeaders(report, {srcImage, dstImage})) return;
  if (const char* message = findArgumentFault(*srcImage, *dstImage, noise, ditherType)) {
    return report(ZEM_ERR_BAD_ARG, message);
  }
  if (errorPending()) return;
  if (const char* message = findPairFault(*srcImage, *dstImage, ditherType, levels)) {
    return report(ZEM_ERR_BAD_ARG, message);
  }
  if (!checkAccess(report, {srcImage, dstImage}, kUsesPixels)) return;

  // Without dithering, noise and levels have no effect, which is why findPairFault() does not test
  // the levels in that case.
  Ditherer ditherer = ditherType == ZEM_DITHER_NONE ? Ditherer{ditherType}
                                                    : Ditherer{ditherType, levels - 1, noise};
  if (!ditherer.prepare(*srcImage)) return;
  // The Reduction is a temporary, so its hold on the destination ends before the fault is
  // reported.
  const Fault fault = Reduction{*srcImage, *dstImage}.run(ditherer);
  if (fault) report(fault);
}
