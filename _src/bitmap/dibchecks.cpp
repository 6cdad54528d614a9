// The checks of bitmap headers, and of the images that go with them.
#include <bit>

#include "dibconvert.h"

namespace zem {
namespace {

// The limit itself is still accepted: 0x8000 colours pass and 0x8001 are refused.
constexpr uint32_t kMostColors = 0x8000;

Fault badArg(const char* message) { return {ZEM_ERR_BAD_ARG, message}; }

// The record may still lack its pixels, so the image core is not asked.
Fault findDestinationFault(const ZemImage& image) {
  // The tests run in a fixed order and the first failure is the one reported. An alphaChannel of 0
  // passes, as does one equal to nChannels.
  if (image.alphaChannel < 0) return {ZEM_ERR_BAD_ALPHA, "( image->alphaChannel < 0 )"};
  if (image.alphaChannel > image.nChannels) {
    return {ZEM_ERR_BAD_ALPHA, "( image->nChannels < image->alphaChannel )"};
  }
  if (image.dataOrder != ZEM_ORDER_PIXEL && image.dataOrder != ZEM_ORDER_PLANE) {
    return {ZEM_ERR_BAD_ORDER, "( (image->dataOrder != 0) && (image->dataOrder != 1) )"};
  }
  if (image.origin != ZEM_ORIGIN_TOP_LEFT && image.origin != ZEM_ORIGIN_BOTTOM_LEFT) {
    return {ZEM_ERR_BAD_ORIGIN, "( (image->origin != 0) && (image->origin != 1) )"};
  }
  if (!isKnownAlign(image.align)) {
    return {ZEM_ERR_BAD_ALIGN,
            "( (image->align != 4) && (image->align != 8) && (image->align != 16) && "
            "(image->align != 32) )"};
  }
  if (image.height <= 0) return {ZEM_ERR_BAD_SIZE, "(image->height <= 0)"};
  if (image.width <= 0) return {ZEM_ERR_BAD_SIZE, "(image->width <= 0)"};
  // imageSize and widthStep must be filled in even while imageData is null, since
  // prepareDestination allocates the pixels only after these checks.
  if (image.imageSize <= 0) return {ZEM_ERR_BAD_SIZE, "(image->imageSize <= 0)"};
  if (image.widthStep <= 0) return {ZEM_ERR_BAD_STEP, "(image->widthStep <= 0)"};
  // An empty Fault tests as false, which is how the callers' "if (const Fault fault = ...)"
  // recognises success.
  return {};
}

// The image core has accepted the record, and with it the range of nChannels.
Fault findSourceFault(const ZemImage& image) {
  if (image.depth != ZEM_DEPTH_1U && image.depth != ZEM_DEPTH_8U && image.depth != ZEM_DEPTH_16U) {
    return {ZEM_ERR_BAD_DEPTH,
            "( (image->depth != 1) && (image->depth != 8) && (image->depth != 16) )"};
  }
  // Channels are counted from one here, so alpha can only be the last of four. copyAlpha relies on
  // this when it takes channel index 3.
  if (image.alphaChannel != 0 && image.alphaChannel != 4) {
    return {ZEM_ERR_BAD_ALPHA, "(image->alphaChannel != 0 && image->alphaChannel != 4)"};
  }
  // Together with the next test this admits one or three channels without alpha and four with it;
  // four channels without alpha are refused.
  if (!hasAlpha(image) && image.nChannels != 3 && image.nChannels != 1) {
    return {ZEM_ERR_BAD_CHANNELS, "(image->nChannels != 3 && image->nChannels != 1)"};
  }
  if (hasAlpha(image) && image.nChannels != 4)
    return {ZEM_ERR_BAD_CHANNELS, "(image->nChannels != 4)"};
  return {};
}

}  // namespace

Fault findHeaderFault(const BITMAPINFOHEADER& dib, const HeaderMessages& messages) {
  // The size must match exactly, so the longer header versions, which begin with the same fields,
  // are refused too.
  if (dib.biSize != sizeof dib) return badArg(messages.size);
  if (dib.biPlanes != 1) return badArg(messages.planes);
  // BI_BITFIELDS is 3, the highest of the four accepted codes 0 to 3. The field is unsigned, so
  // one comparison covers the whole range.
  if (dib.biCompression > BI_BITFIELDS) return badArg(messages.compression);
  if (dib.biCompression == BI_RLE8 && dib.biBitCount != 8) return badArg(messages.rle8);
  if (dib.biCompression == BI_RLE4 && dib.biBitCount != 4) return badArg(messages.rle4);
  if (dib.biHeight < 0 && isRunLength(dib)) return badArg(messages.topDown);
  // A biClrUsed of 0 passes this and the next two tests.
  if (dib.biClrUsed > kMostColors) return badArg(messages.colors);
  if (dib.biBitCount == 8 && dib.biClrUsed > 256) return badArg(messages.colors8);
  if (dib.biBitCount == 4 && dib.biClrUsed > 16) return badArg(messages.colors4);
  return {};
}

Fault findReaderFault(const BITMAPINFOHEADER& dib, const ZemImage& image,
                      const HeaderMessages& messages) {
  // The image is judged before the bitmap, so when both are bad it is the image's fault that is
  // reported.
  if (const Fault fault = findDestinationFault(image)) return fault;
  return findHeaderFault(dib, messages);
}

Fault findWriterFault(const ZemImage& image, const BITMAPINFOHEADER& dib, WriterOptions options,
                      const WriterMessages& messages) {
  if (const Fault fault = findSourceFault(image)) return fault;
  // The row count is compared rather than biHeight, because a top-down bitmap has a negative
  // height: -480 goes with an image of 480 rows.
  if (image.width != dib.biWidth || image.height != rowCountOf(dib)) {
    return {ZEM_ERR_BAD_SIZE, messages.size};
  }
  if (const Fault fault = findHeaderFault(dib, messages.header)) return fault;
  const auto dither = static_cast<unsigned>(options.dither);
  // The cast turns a negative dither into a huge number, which the upper limit catches. The
  // single-bit test then refuses 0 and mixtures such as 3, leaving the powers of two up to
  // ZEM_DITHER_BAYER.
  if (dither > ZEM_DITHER_BAYER || !std::has_single_bit(dither)) return badArg(messages.dither);
  if (options.paletteConversion < ZEM_PALETTE_KEEP ||
      options.paletteConversion > ZEM_PALETTE_MEDIAN_CUT) {
    return badArg(messages.palette);
  }
  return {};
}

}  // namespace zem
