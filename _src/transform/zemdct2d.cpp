// The cosine transform: its checks, and the way of each channel through the float cores.
#include "cosine.h"
#include "kernels.h"
#include "x87control.h"
#include "zem/transform.h"

using namespace zem;

namespace {

// Checks a pair of images and runs the forward or inverse cosine transform over each processed
// channel. With the free flag a call only releases tables. Otherwise transformShortCosine gets the
// checked images first, and the float cores run only if it returns false. On that path each
// channel is loaded into a matrix of floats, transformed into a second one and saved, and either
// copy is left out where the image's own memory will serve.
constexpr Reporter kReport{"zemDCT2D", "zemdct2d"};

bool blockFits(const ZemImage& image, const ZemROI& size) {
  // The sums are made in 64 bits, so a large offset plus a large width cannot overflow an int. In
  // an image 100 wide, an offset of 60 goes with a width of 40 but not 41. The image must have a
  // region.
  return int64_t{image.roi->xOffset} + size.width <= image.width &&
         int64_t{image.roi->yOffset} + size.height <= image.height;
}

bool ImagesAreCompatible(const ZemImage& src, const ZemImage& dst) {
  if (src.nChannels != dst.nChannels || sizeOf(src) != sizeOf(dst) ||
      src.dataOrder != dst.dataOrder)
    return false;
  if (!src.imageData || !dst.imageData) return false;
  // Either both images have a region or neither has.
  if (!src.roi || !dst.roi) return !src.roi && !dst.roi;
  // The last test lays the source's size at the destination's offset, because the transform writes
  // a block of the source's size there.
  return blockFits(src, *src.roi) && blockFits(dst, *dst.roi) && blockFits(dst, *src.roi);
}

// One channel as a packed matrix of floats: the image's own memory if it is one, or else a copy.
class Matrix {
 public:
  Matrix(int depth, View first, Size size) : depth_{depth}, first_{first}, size_{size} {}

  bool allocate() { return isPacked() || copy_.allocate(size_.width, size_.height); }

  // For a packed image this points into the image itself, so the core reads or writes it directly,
  // and load and save do nothing. Otherwise allocate must have succeeded before.
  float* data(int channel) const {
    return isPacked() ? first_.channel(channel).row<float>(0) : copy_.data();
  }

  void load(int channel) const {
    forEachCopiedRow(channel, [&]<Sample T>(T* samples, ptrdiff_t stride, float* row) {
      for (int x = 0; x < size_.width; ++x) row[x] = static_cast<float>(samples[x * stride]);
    });
  }

  void save(int channel) const {
    forEachCopiedRow(channel, [&]<Sample T>(T* samples, ptrdiff_t stride, const float* row) {
      for (int x = 0; x < size_.width; ++x) samples[x * stride] = saturateRounded<T>(row[x]);
    });
  }

 private:
  bool isPacked() const {
    // Rows must follow each other without a gap, as the core is given no row step. With 4-byte
    // pixels a width of 5 needs a row step of exactly 20 bytes; 24 would lead to a copy.
    return depth_ == ZEM_DEPTH_32F && first_.isPacked(1, sizeof(float)) &&
           first_.rowStep == size_.width * first_.pixelStep;
  }

  template <class Visit>
  void forEachCopiedRow(int channel, Visit visit) const {
    if (isPacked()) return;
    withSampleType(depth_, [&]<Sample T>() {
      for (ptrdiff_t y = 0; y < size_.height; ++y)
        visit(first_.channel(channel).row<T>(y), first_.stride<T>(),
              copy_.data() + y * size_.width);
    });
  }

  int depth_;
  View first_;
  Size size_;
  Buffer<float> copy_;
};

// False without memory.
bool transform(const ZemImage& src, const ZemImage& dst, bool forward) {
  const Size size = regionOf(src).size();
  Matrix in{src.depth, viewOfRegion(src), size};
  Matrix out{dst.depth, cosineDestination(src, dst), size};
  // Both matrices are set up once and reused for every channel, so load has to come before each
  // core call and save after it.
  if (!in.allocate() || !out.allocate()) return false;
  const auto core = forward ? own_dct_2d_frw : own_dct_2d_inv;
  for (int c = 0; c < processedChannels(src); ++c) {
    in.load(c);
    // The core takes the height before the width. If it fails, channels done earlier have already
    // been written to the destination, and the caller reports any such failure as a lack of
    // memory.
    if (core(in.data(c), out.data(c), size.height, size.width) != ZEM_OK) return false;
    out.save(c);
  }
  return true;
}

const char* findRefusal(const ZemImage& src, const ZemImage& dst) {
  if (&src == &dst) return "\nFunction does not support inplace operation";
  if (src.depth == ZEM_DEPTH_1U || dst.depth == ZEM_DEPTH_1U)
    return "\nImages with 1u depth are not processed";
  if (src.alphaChannel != 0 && src.alphaChannel != src.nChannels)
    return "\nAlpha channel may be 0 or number of channels";
  return ImagesAreCompatible(src, dst) ? nullptr : "Images are not compatible";
}

}  // namespace

void zemDCT2D(const ZemImage* srcImage, ZemImage* dstImage, int flags) {
  const FullPrecision precision;
  // This comes before all other checks, so the image pointers are not looked at and may be null.
  if (flags & ZEM_DCT_FREE) {
    own_factors_table_destroy();
    own_prime_factors_table_destroy();
    return freeShortCosineTables();
  }
  const bool forward = (flags & ZEM_DCT_FORWARD) != 0;
  // The two sides are equal when both direction flags are set or neither is, so one comparison
  // refuses both cases.
  if (forward == ((flags & ZEM_DCT_INVERSE) != 0))
    return kReport(ZEM_ERR_BAD_ARG, "\n Bad value of the transform flag");
  // Each null pointer gets its own report, and the function leaves only after both have been
  // tested.
  if (!srcImage) kReport(ZEM_ERR_BAD_ARG, "src==0");
  if (!dstImage) kReport(ZEM_ERR_BAD_ARG, "dst==0");
  if (!srcImage || !dstImage || errorPending() || !checkHeaders(kReport, {srcImage, dstImage}))
    return;
  if (const char* message = findRefusal(*srcImage, *dstImage))
    return kReport(ZEM_ERR_BAD_ARG, message);
  if (!checkAccess(kReport, {srcImage, dstImage}, kUsesAllButMask) || regionOf(*srcImage).empty())
    return;
  if (transformShortCosine(*srcImage, *dstImage, flags)) return;
  if (!transform(*srcImage, *dstImage, forward)) kReport(ZEM_ERR_NO_MEMORY, "No working memory");
}
