// The 16-bit path of the cosine transform, for sides of 4, 8, 16 and 32.
#include "../kernels.h"
#include "cosine.h"
#include "zem/transform.h"

using namespace zem;

namespace {

using ShortCore = decltype(own_short_dct_2d_frw);
// Bounds the sides that are served and also sizes the stack matrices in transformChannel, 32 * 32
// samples or 2048 bytes each. Raising it enlarges both.
constexpr int kLongest = 32;

// The lower bound is tested first, so zero and negative lengths never reach the unsigned cast. A
// side of 12 fails for having two bits set, and 64 for its length.
bool servesSide(int length) {
  return length > 2 && length <= kLongest && std::has_single_bit(static_cast<unsigned>(length));
}

// 16U samples and results do not fit 16 signed bits.
bool servesDepth(int depth) { return bytesPerSample(depth) == 1 || depth == ZEM_DEPTH_16S; }

// A channel whose samples lie together is converted in its own rows; any other sample by sample,
// which on rows of at most kLongest samples costs less than gathering each row for the vector
// conversion first.
void loadMatrix(int depth, View src, Size size, int16_t* matrix) {
  // The matrix has no padding: row y starts at y * size.width, whatever the image's own row step
  // is.
  if (src.isPacked(1, bytesPerSample(depth))) {
    for (int y = 0; y < size.height; ++y)
      own_convert_integer_to_short_tz(src.at(0, y).data, matrix + y * size.width, size.width,
                                      depth);
    return;
  }
  // The cast to 16 bits loses nothing, because transform lets through only one-byte depths and
  // 16S.
  withIntegerType(depth, [&]<Sample T>() {
    for (int y = 0; y < size.height; ++y) {
      const T* from = src.row<T>(y);
      for (int x = 0; x < size.width; ++x)
        matrix[y * size.width + x] = static_cast<int16_t>(from[x * src.stride<T>()]);
    }
  });
}

// The inverse of loadMatrix, with the same two routes. Here the depth is the destination's, which
// may be narrower than the 16-bit results.
void saveMatrix(const int16_t* matrix, Size size, int depth, View dst) {
  if (dst.isPacked(1, bytesPerSample(depth))) {
    for (int y = 0; y < size.height; ++y)
      own_convert_short_to_integer_tz(matrix + y * size.width, dst.at(0, y).data, size.width,
                                      depth);
    return;
  }
  withIntegerType(depth, [&]<Sample T>() {
    for (int y = 0; y < size.height; ++y) {
      T* to = dst.row<T>(y);
      // Results can lie outside the range of T, so they are clamped rather than cut: for 8U, 300
      // becomes 255, where a plain cast would give 44.
      for (int x = 0; x < size.width; ++x)
        to[x * dst.stride<T>()] = saturate<T>(matrix[y * size.width + x]);
    }
  });
}

// Reads the whole channel into a matrix before writing any of it back, so source and destination
// may be the same samples. The core takes the height before the width.
void transformChannel(ShortCore* core, Size size, int srcDepth, View src, int dstDepth, View dst) {
  int16_t in[kLongest * kLongest]{}, out[kLongest * kLongest];
  loadMatrix(srcDepth, src, size, in);
  core(in, out, size.height, size.width);
  saveMatrix(out, size, dstDepth, dst);
}

// All refusals come before the first write, which is what lets a return of 0 mean that the
// destination is untouched. The destination's size is not compared here, so it must already have
// room for the source's region.
int transform(ShortCore* core, const ZemImage& src, const ZemImage& dst, int flags = 0) {
  const Size size = regionOf(src).size();
  if (!servesSide(size.width) || !servesSide(size.height) || !servesDepth(src.depth) ||
      !servesDepth(dst.depth))
    return 0;
  // Rows must follow each other without a gap, as the core is given no row step. At width 8 that
  // means a widthStep of 16 bytes; padded rows, or a region narrower than its image, fail the
  // test.
  const auto isMatrix = [&](const ZemImage& image) {
    return image.depth == ZEM_DEPTH_16S && image.widthStep == 2 * size.width;
  };
  // Needs the caller's flag as well as the layout, since the core then works on the image memory
  // itself, without the stack matrices between.
  const bool direct = (flags & ZEM_DCT_DIRECT) != 0 && isMatrix(src) && isMatrix(dst);
  for (int c = 0; c < processedChannels(src); ++c) {
    const View from = viewOfRegion(src).channel(c);
    // cosineDestination already stands at the source's first processed channel, so c counts on
    // from there and not from channel 0.
    const View to = cosineDestination(src, dst).channel(c);
    if (direct) {
      core(from.row<int16_t>(0), to.row<int16_t>(0), size.height, size.width);
    } else {
      transformChannel(core, size, src.depth, from, dst.depth, to);
    }
  }
  return 1;
}

}  // namespace

// Each returns 1 if it has done the whole transform, and 0 if it has written nothing.
extern "C" {

// Of the forward entry points, only this one passes the flags on. The others use the default of 0
// and therefore go through the stack matrices.
int own_Dct2D_frw_whole_plane_xr(const ZemImage* src, ZemImage* dst, int flags) {
  return transform(own_short_dct_2d_frw, *src, *dst, flags);
}

int own_Dct2D_frw_whole_pixel_xr(const ZemImage* src, ZemImage* dst) {
  return transform(own_short_dct_2d_frw, *src, *dst);
}

int own_Dct2D_frw_roi_plane_xr(const ZemImage* src, ZemImage* dst) {
  return transform(own_short_dct_2d_frw, *src, *dst);
}

int own_Dct2D_frw_roi_pixel_xr(const ZemImage* src, ZemImage* dst) {
  return transform(own_short_dct_2d_frw, *src, *dst);
}

int own_Dct2D_inv_whole_plane_xr(const ZemImage* src, ZemImage* dst, int flags) {
  return transform(own_short_dct_2d_inv, *src, *dst, flags);
}

int own_Dct2D_inv_whole_pixel_xr(const ZemImage* src, ZemImage* dst) {
  return transform(own_short_dct_2d_inv, *src, *dst);
}

int own_Dct2D_inv_roi_plane_xr(const ZemImage* src, ZemImage* dst) {
  return transform(own_short_dct_2d_inv, *src, *dst);
}

int own_Dct2D_inv_roi_pixel_xr(const ZemImage* src, ZemImage* dst) {
  return transform(own_short_dct_2d_inv, *src, *dst);
}

}  // extern "C"

// Chooses the entry point by direction, by whether the source has a region of interest, and by its
// data order. Without ZEM_DCT_FORWARD the transform is the inverse. The 1 or 0 that comes back
// converts to the bool result.
bool zem::transformShortCosine(const ZemImage& src, ZemImage& dst, int flags) {
  const bool forward = (flags & ZEM_DCT_FORWARD) != 0;
  if (!src.roi && isPlanar(src))
    return (forward ? own_Dct2D_frw_whole_plane_xr : own_Dct2D_inv_whole_plane_xr)(&src, &dst,
                                                                                   flags);
  if (!src.roi)
    return (forward ? own_Dct2D_frw_whole_pixel_xr : own_Dct2D_inv_whole_pixel_xr)(&src, &dst);
  if (isPlanar(src))
    return (forward ? own_Dct2D_frw_roi_plane_xr : own_Dct2D_inv_roi_plane_xr)(&src, &dst);
  return (forward ? own_Dct2D_frw_roi_pixel_xr : own_Dct2D_inv_roi_pixel_xr)(&src, &dst);
}

void zem::freeShortCosineTables() { own_short_factors_table_destroy(); }
