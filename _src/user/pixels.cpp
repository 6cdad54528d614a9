// The block processor that calls a function for each pixel.
#include "processors.h"

namespace zem {
namespace {

// Calls a caller's function for each pixel that the mask lets through, row by row, and stops at
// the first call after which an error status is set. Images in pixel order are passed in place.
// For plane order, rows go through two buffers with the channels of a pixel side by side.
constexpr Fault kFunctionFailed{ZEM_ERR_NESTED, "in cbFunc call"};

// One row of a plane-order image, with the samples of each pixel side by side.
class InterleavedRow {
 public:
  InterleavedRow(const ZemImage& image, int width)
      : depth_{image.depth},
        channels_{image.nChannels},
        width_{width},
        bytes_{width, channels_, bytesPerSample(depth_)} {}

  explicit operator bool() const { return bool(bytes_); }

  View view() const {
    const int sampleBytes = bytesPerSample(depth_);
    // The row step is 0 because the buffer holds a single row.
    return viewOfBytes(bytes_.data(), channels_ * sampleBytes, sampleBytes, 0);
  }

  void gather(View planes) const { copy(view(), planes); }
  void scatter(View planes) const { copy(planes, view()); }

 private:
  void copy(View to, View from) const {
    withRawType(depth_, [&]<Sample T>() {
      // Moves one plane at a time; the strides of the two views do the interleaving or undo it.
      for (int c = 0; c < channels_; ++c) {
        storeRowMasked(to.channel(c).row<T>(0), to.stride<T>(), from.channel(c).row<T>(0),
                       from.stride<T>(), 1, width_, {});
      }
    });
  }

  int depth_;
  int channels_;
  int width_;
  Buffer<uint8_t> bytes_;
};

}  // namespace

Fault processPixel(const Block& block, const ZemImage& src, ZemImage& dst,
                   ZemUserFuncPixel cbFunc) {
  const int width = block.size.width;
  const auto processRow = [&](View from, View to, ConstBitRow mask) {
    for (int x = 0; x < width; ++x) {
      // Without mask bytes every pixel is processed.
      if (mask.bytes && !mask[x]) continue;
      cbFunc(&src, from.data + x * from.pixelStep, &dst, to.data + x * to.pixelStep);
      if (zemGetErrStatus() != ZEM_OK) return false;
    }
    return true;
  };

  // The layout of the destination alone decides the path for both images.
  if (!isPlanar(dst)) {
    for (int y = 0; y < block.size.height; ++y) {
      if (!processRow(block.a.at(0, y), block.dst.at(0, y), block.mask.row(y))) {
        return kFunctionFailed;
      }
    }
    return {};
  }

  const InterleavedRow srcRow{src, width}, dstRow{dst, width};
  if (!srcRow || !dstRow) return {ZEM_ERR_NO_MEMORY, "No memory for temporal array"};
  for (int y = 0; y < block.size.height; ++y) {
    srcRow.gather(block.a.at(0, y));
    // The destination row is read first because scatter writes the whole row back: masked pixels,
    // and samples that the function leaves alone, keep their values that way.
    dstRow.gather(block.dst.at(0, y));
    // After a failure the buffered row is not written back, whereas in pixel order the pixels
    // before the failing one have already been changed in place.
    if (!processRow(srcRow.view(), dstRow.view(), block.mask.row(y))) return kFunctionFailed;
    dstRow.scatter(block.dst.at(0, y));
  }
  return {};
}

}  // namespace zem
