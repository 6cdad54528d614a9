// The entry points of the Fourier transform: their checks, and the work record that they fill.
#include <cstdlib>

#include "fft.h"
#include "x87control.h"
#include "zem/transform.h"

using namespace zem;

namespace {

// Checks the arguments of the two Fourier entry points, describes both images in a work record and
// runs a core on it. The entry points share one function and differ in the name they report under
// and in the member pointer that selects the core. The two message tables let a single image check
// serve source and destination. The order of the checks matters, since later ones follow pointers
// that earlier ones have tested. Fixed-point arithmetic is used only on request and if the samples
// are small enough; otherwise the float cores do the work.
struct ImageMessages {
  const char* null;
  const char* alphaNotLast;
  const char* onlyAlpha;
  const char* onlyAlphaNotChosen;
  const char* bits;
  const char* noData;
};

constexpr ImageMessages kSource{
    "srcImage==0",
    "srcImage->alphaChannel > 0 && srcImage->alphaChannel != srcImage->nChannels",
    "srcImage->alphaChannel == 1 && srcImage->roi == 0",
    "srcImage->alphaChannel == 1 && srcImage->roi->coi != 1",
    "srcImage->depth == 1",
    "srcImage->imageData == 0"};
constexpr ImageMessages kDestination{
    "dstImage==0",
    "dstImage->alphaChannel > 0 && dstImage->alphaChannel != dstImage->nChannels",
    "dstImage->alphaChannel == 1 && dstImage->roi == 0",
    "dstImage->alphaChannel == 1 && dstImage->roi->coi != 1",
    "dstImage->depth == 1",
    "dstImage->imageData == 0"};

bool checkFlags(const Reporter& report, int flags) {
  constexpr int kDirections = ZEM_FFT_FORWARD | ZEM_FFT_INVERSE;
  constexpr int kArithmetics = ZEM_FFT_INTEGER | ZEM_FFT_FLOAT;
  // Exactly one direction has to be given. Of the arithmetic flags only the pair is refused: with
  // neither of them, describe takes the float cores.
  return report.require((flags & kDirections) != 0, ZEM_ERR_BAD_ARG,
                        "(flags & 1) == 0 && (flags & 2 ) == 0") &&
         report.require((flags & kDirections) != kDirections, ZEM_ERR_BAD_ARG,
                        "(flags & 1) != 0 && (flags & 2 ) != 0") &&
         report.require((flags & kArithmetics) != kArithmetics, ZEM_ERR_BAD_ARG,
                        "(flags & 32) != 0 && (flags & 16 ) != 0");
}

bool checkImage(const Reporter& report, const ZemImage* image, const ImageMessages& messages) {
  const auto require = [&](bool holds, const char* message) {
    return report.require(holds, ZEM_ERR_BAD_ARG, message);
  };
  // The null test has to stay first and the header check second, because the rest reads the
  // header. An alphaChannel of 1 gets past the test for the last channel only in an image of one
  // channel, which is then all alpha; it is accepted only if its region chooses channel 1
  // explicitly.
  return require(image != nullptr, messages.null) && checkHeaders(report, {image}) &&
         require(!hasAlpha(*image) || image->alphaChannel == image->nChannels,
                 messages.alphaNotLast) &&
         require(image->alphaChannel != 1 || coiOf(*image) == 1,
                 image->roi ? messages.onlyAlphaNotChosen : messages.onlyAlpha) &&
         require(image->depth != ZEM_DEPTH_1U, messages.bits) &&
         require(image->imageData != nullptr, messages.noData);
}

const char* findChannelMismatch(const ZemImage& src, const ZemImage& dst) {
  const auto colours = [](const ZemImage& image) {
    return image.nChannels - (image.alphaChannel != 0);
  };
  // A chosen channel counts as one colour, since the comparison turns into 1. With channel 2
  // chosen in the source, a destination of four channels with alpha has three colours and is
  // refused, while one with a single colour channel is accepted.
  if (coiOf(src) != 0 && coiOf(dst) == 0 && colours(dst) != (coiOf(src) > 0)) {
    return "(dstImage->nChannels - (dstImage->alphaChannel != 0)) != (srcImage->roi->coi > 0)";
  }
  if (coiOf(src) == 0 && coiOf(dst) != 0 && colours(src) != (coiOf(dst) > 0)) {
    return "(srcImage->nChannels - (srcImage->alphaChannel != 0)) != (dstImage->roi->coi > 0)";
  }
  if (coiOf(src) == 0 && coiOf(dst) == 0 && colours(src) != colours(dst)) {
    return "(srcImage->nChannels - (srcImage->alphaChannel != 0)) != (dstImage->nChannels - "
           "(dstImage->alphaChannel != 0))";
  }
  // Two images that both choose a channel pass by all three cases above, so this comparison of
  // counts is the one that covers them.
  return processedChannels(src) != processedChannels(dst) ? "Error in input data" : nullptr;
}

// A negative channel of interest means all channels here.
bool checkAddresses(const Reporter& report, const ZemImage* image) {
  return checkAccess(report, {image}, coiOf(*image) > 0 ? kUsesAllButMask : kUsesOffsets);
}

// No value within a transform exceeds four times the sum of the magnitudes that go in.
bool fitsFixedPoint(const ZemImage& src, Size size) {
  // The division by 4 leaves room for the growth within a transform and the shift leaves room for
  // the fraction bits. The division comes first: 2147483647 / 4 is 536870911, which is then
  // shifted.
  constexpr int64_t kLimit = kHighest<int> / 4 >> kFractionBits;
  return withIntegerType(src.depth, [&]<Sample T>() {
    // The sum starts again for each channel. An empty region skips the loop and counts as fitting.
    for (int c = 0; c < processedChannels(src) && !size.empty(); ++c) {
      const View view = viewOfRegion(src).channel(c);
      int64_t sum = 0;
      for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
          sum += std::abs(int64_t{view.row<T>(y)[x * view.stride<T>()]});
        // Testing after each row ends the scan early and also keeps the 64-bit sum from
        // overflowing, as it can pass the limit by one row at most. Samples are widened before
        // their magnitude is taken, so -32768 counts as 32768.
        if (sum > kLimit) return false;
      }
    }
    return true;
  });
}

// Gives the exponent of a power of two, and 0 for other lengths: 8 gives 3 and 12 gives 0. A
// length of 1 gives 0 as well, so 0 alone does not tell that a length is no power of two. The cast
// is needed because the bit functions accept only unsigned types.
int orderOf(int length) {
  const auto bits = static_cast<unsigned>(length);
  return std::has_single_bit(bits) ? std::countr_zero(bits) : 0;
}

OwnFftWork describe(const ZemImage& src, const ZemImage& dst, int flags) {
  const auto [width, height] = commonSize({&src, &dst});
  const bool forward = (flags & ZEM_FFT_FORWARD) != 0;
  OwnFftWork work{};
  work.srcWidth = src.width;
  work.srcHeight = src.height;
  work.dstWidth = dst.width;
  work.dstHeight = dst.height;
  work.srcStep = src.widthStep;
  work.srcChannels = src.nChannels;
  // The data pointers stay as the headers give them. Region offsets and first channels are kept in
  // fields of their own and are not yet added here.
  work.srcData = src.imageData;
  work.dstStep = dst.widthStep;
  work.dstChannels = dst.nChannels;
  work.dstData = dst.imageData;
  work.srcXOffset = regionOf(src).x;
  work.srcYOffset = regionOf(src).y;
  work.dstXOffset = regionOf(dst).x;
  work.dstYOffset = regionOf(dst).y;
  work.srcFirstChannel = firstChannel(src);
  work.dstFirstChannel = firstChannel(dst);
  work.nChannels = processedChannels(src);
  work.width = width;
  work.widthEven = width % 2 == 0;
  work.widthOrder = orderOf(width);
  work.height = height;
  work.heightEven = height % 2 == 0;
  work.heightOrder = orderOf(height);
  work.direction = forward ? 1 : -1;
  // Only an inverse transform is ever scaled, and ZEM_FFT_NO_SCALE turns that off.
  work.scale = !forward && (flags & ZEM_FFT_NO_SCALE) == 0;

  // fitsFixedPoint reads the samples, so it stands last and runs only when the cheaper conditions
  // hold. They also keep float images away from its dispatch on integer types. If the samples are
  // too large, the call goes on in floats without an error.
  const bool fixed = (flags & ZEM_FFT_INTEGER) != 0 && src.depth != ZEM_DEPTH_32F &&
                     dst.depth != ZEM_DEPTH_32F && fitsFixedPoint(src, {width, height});
  // Cores and movers have to follow the same flag. Both cores are set, although a call runs only
  // the one that its member pointer names.
  work.realCore = fixed ? ownRealFft2D_Int_core : ownRealFft2D_Float_core;
  work.ccsCore = fixed ? ownCcsFft2D_Int_core : ownCcsFft2D_Float_core;
  (fixed ? chooseFixedMovers : chooseFloatMovers)(src, dst, work);
  return work;
}

void transform(const char* function, OwnFftCore* OwnFftWork::*core, const ZemImage* src,
               ZemImage* dst, int flags) {
  const Reporter report{function, "zemfft2d"};
  // Releasing the work needs no images, so this comes before every check.
  if (flags & ZEM_FFT_FREE) return ownFftFreeWork();
  if (!checkFlags(report, flags) || !checkImage(report, src, kSource) ||
      !checkImage(report, dst, kDestination))
    return;
  if (const char* message = findChannelMismatch(*src, *dst))
    return report(ZEM_ERR_BAD_ARG, message);
  if (!checkAddresses(report, src) || !checkAddresses(report, dst)) return;

  // The record is stored in the context and replaces that of the previous call; the core gets a
  // pointer to the stored one, not to a temporary.
  OwnFftWork& work = fftContext().work = describe(*src, *dst, flags);
  // Only a negative result counts as a failure, and it is reported as a lack of memory.
  if ((work.*core)(&work) < 0) report(ZEM_ERR_NO_MEMORY, "No working memory");
}

}  // namespace

void zemRealFft2D(const ZemImage* srcImage, ZemImage* dstImage, int flags) {
  const FullPrecision precision;
  transform("zemRealFft2D", &OwnFftWork::realCore, srcImage, dstImage, flags);
}

void zemCcsFft2D(const ZemImage* srcImage, ZemImage* dstImage, int flags) {
  const FullPrecision precision;
  transform("zemCcsFft2D", &OwnFftWork::ccsCore, srcImage, dstImage, flags);
}
