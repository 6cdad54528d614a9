// Reading a bitmap into an image, and writing an image into a bitmap.
#include "dibconvert.h"

#include "dibpixels.h"
#include "palettes.h"

namespace zem {
namespace {

constexpr Fault kNoConversion{ZEM_ERR_INTERNAL, ""};
constexpr Fault kBadSequence{ZEM_ERR_BAD_CHANNEL_SEQ, "image->channelSeq unsupport"};
constexpr Fault kTiled{ZEM_ERR_BAD_ARG, "Tiled images are not supported"};

// A fault without words does not replace a pending one.
int fail(const Reporter& report, Fault fault, int line = __builtin_LINE()) {
  // The value returned is the status now pending, not fault.status, so an earlier error that was
  // left in place is also the one the caller gets.
  if (*fault.message != '\0' || !errorPending()) report(fault, line);
  return zemGetErrStatus();
}

Fault prepareDestination(const BITMAPINFOHEADER& dib, ZemImage& image) {
  if (!hasSoundSize(dib)) return kBadDibSize;
  // A larger image is accepted. copyBitmapToImage walks the bitmap's size, so pixels beyond it
  // keep their values.
  if (image.width < dib.biWidth || image.height < rowCountOf(dib)) {
    return {ZEM_ERR_BAD_SIZE, "Image size is too small"};
  }
  if (!hasPixelForm(dib)) return kNoConversion;
  if (sequenceOf(image) == Sequence::kUnknown) return kBadSequence;
  if (!hasPixelForm(image)) return kNoConversion;
  if (image.tileInfo) return kTiled;
  // Allocation waits until the cheaper checks have passed, so a request refused by them leaves the
  // image without pixels. The second test of imageData is what notices a failed allocation.
  if (!image.imageData) zemAllocateImage(&image, 0, 0);
  if (!image.imageData) return kNoImageData;
  // The text goes along even when the header check succeeds, so a Fault has to be judged by its
  // status and not by its words.
  return {zemCheckImageHeader(&image), "Incorrect Image"};
}

Fault makePalette(const ZemImage& image, BITMAPINFOHEADER& dib, int paletteConversion) {
  // Bitmaps of 16 bits and more store colours rather than indices, so a request for a palette is
  // ignored for them.
  if (dib.biBitCount >= 16) return {};
  if (paletteConversion == ZEM_PALETTE_POPULATE) SetPopulatePalette(&dib, image.nChannels == 1);
  // A result of 0 from ownSetMCPalette means that no table was made. ZEM_PALETTE_KEEP matches
  // neither test and leaves the caller's table in place.
  if (paletteConversion == ZEM_PALETTE_MEDIAN_CUT && !ownSetMCPalette(&dib, &image)) {
    return {ZEM_ERR_INTERNAL, "Error of creating medcut palette"};
  }
  return {};
}

// zemReduceBits leaves alpha out.
void copyAlpha(const ZemImage& image, const ZemImage& bytes) {
  constexpr int kAlpha = 3;
  const View from = viewOfImage(image).channel(kAlpha);
  const View to = viewOfImage(bytes).channel(kAlpha);
  // On a little-endian machine the high byte of a 16-bit sample comes second: 0xABCD is stored as
  // CD AB, and index 1 gives 0xAB. For 8 bits the index is 0 and the byte is copied as it is.
  const int highByte = bytesPerSample(image.depth) - 1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) *to.at(x, y).data = from.at(x, y).data[highByte];
  }
}

Fault makeDithered(const ZemImage& image, const BITMAPINFOHEADER& dib, int dither,
                   ImagePointer& dithered) {
  if (!hasPixelForm(dib)) {
    return {ZEM_ERR_BAD_ARG, "Parameter biBitCount of DIB-image have illegal value"};
  }
  const int depth = dib.biBitCount == 1 ? ZEM_DEPTH_1U : ZEM_DEPTH_8U;
  // Everything but the depth and the pixels is taken from the source, so the copy can stand in for
  // it in copyImageToBitmap with the same channel sequence and origin.
  dithered.reset(zemCreateImageHeader(image.nChannels, image.alphaChannel, depth, image.colorSpace,
                                      image.channelSeq, image.dataOrder, image.origin, image.align,
                                      image.width, image.height, nullptr, nullptr, nullptr,
                                      nullptr));
  if (!dithered) {
    return {ZEM_ERR_NO_MEMORY, "Not enough memory to allocate header for temporal image"};
  }
  zemAllocateImage(dithered.get(), 0, 0);
  // The last argument is the number of levels: 16 for a 4-bit bitmap, and 256 from 8 bits up,
  // since the intermediate samples have no more than 8 bits.
  zemReduceBits(&image, dithered.get(), 0, dither, 1 << std::min(int{dib.biBitCount}, 8));
  // Neither the allocation nor the reduction is checked on its own; this one look at the status
  // covers both.
  if (zemGetErrStatus() != ZEM_OK) return {ZEM_ERR_INTERNAL, "Dithering can't be produced"};
  if (hasAlpha(image)) copyAlpha(image, *dithered);
  return {};
}

// Gives `dithered` an image if the options ask for one.
Fault prepareSource(const ZemImage& image, BITMAPINFOHEADER& dib, WriterOptions options,
                    const WriterMessages& messages, ImagePointer& dithered) {
  if (!hasSoundSize(dib)) return kBadDibSize;
  if (image.tileInfo) return kTiled;
  if (const Fault fault = findAccessFault(image, kUsesPixels)) return fault;
  // The palette is made from the original image, before dithering. It can change biClrUsed, and
  // therefore where packed bits begin, so writeBitmap asks for the bits only after this function
  // has returned.
  if (const Fault fault = makePalette(image, dib, options.paletteConversion)) return fault;
  if (options.dither != ZEM_DITHER_NONE) {
    if (const Fault fault = makeDithered(image, dib, options.dither, dithered)) return fault;
  }
  if (sequenceOf(image) == Sequence::kUnknown) return kBadSequence;
  if (!hasPixelForm(dib)) return {ZEM_ERR_BAD_ARG, messages.bitCount};
  return hasPixelForm(image) ? Fault{} : kNoConversion;
}

// Lets the unique_ptr in readBitmap release decoded rows with zemFree on every way out.
struct FreeBlock {
  void operator()(void* block) const { zemFree(block); }
};

// Unlike fail, this reports ZEM_ERR_BAD_ARG whatever the fault is, yet returns the fault's own
// status. The two can therefore differ, and callers that pass the result on depend on that.
int refuse(const Reporter& report, Fault fault, int line = __builtin_LINE()) {
  report(ZEM_ERR_BAD_ARG, fault.message, line);
  return fault.status;
}

}  // namespace

int readBitmap(const Reporter& report, const BITMAPINFOHEADER& dib,
               FunctionRef<const void*()> findBits, ZemImage& image, const HeaderMessages& messages,
               FunctionRef<void*()> decode) {
  // Faults in the arguments go through refuse and later ones through fail. The order matters, as
  // prepareDestination may allocate pixels and should do so only for a header that has been
  // checked.
  if (const Fault fault = findReaderFault(dib, image, messages)) return refuse(report, fault);
  if (const Fault fault = prepareDestination(dib, image)) return fail(report, fault);
  const std::unique_ptr<void, FreeBlock> decoded{isRunLength(dib) ? decode() : nullptr};
  // A null result has already been reported by the decoder, so the pending status is returned
  // without a second report.
  if (isRunLength(dib) && !decoded) return zemGetErrStatus();
  copyBitmapToImage(dib, decoded ? decoded.get() : findBits(), image);
  return ZEM_OK;
}

int writeBitmap(const Reporter& report, const ZemImage& image, BITMAPINFOHEADER& dib,
                WriterOptions options, const WriterMessages& messages,
                FunctionRef<void*()> findBits) {
  if (const Fault fault = findWriterFault(image, dib, options, messages))
    return refuse(report, fault);
  ImagePointer dithered;
  if (const Fault fault = prepareSource(image, dib, options, messages, dithered)) {
    return fail(report, fault);
  }
  // Without dithering the pointer stays empty and the caller's image is read directly. A dithered
  // copy is freed when the function returns.
  copyImageToBitmap(dithered ? *dithered : image, dib, findBits());
  return ZEM_OK;
}

}  // namespace zem
