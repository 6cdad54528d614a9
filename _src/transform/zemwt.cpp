// The entry points of the wavelet transform, and their checks of the images.
#include <span>

#include "wavelet.h"
#include "x87control.h"

using namespace zem;

namespace {

// Checks the arguments of the two wavelet entry points and hands those that pass to decompose or
// reconstruct. Both directions list their images in the same order, the 8-bit image before its
// bands, so one set of checks serves them. The checks of formats and sizes read the headers and
// therefore run only after checkRecords has passed. Most failures are simply left in the shared
// checker, which keeps the first one, and the entry points return its status.
struct Named {
  const ZemImage* image;
  const char* name;
};

// The 8-bit image, and then its four bands.
using Images = std::array<Named, 5>;

bool checkRecords(WaveletChecks& checks, const Images& images) {
  for (const auto& [image, name] : images) {
    const int status = zemCheckImageHeader(image);
    // The status of the header check is passed on unchanged. Returning at once matters here,
    // because the next condition and the later checks read the header.
    if (!checks.require(status == ZEM_OK, status, "Incorrect image: #.", name) ||
        !checks.require(image->imageData != nullptr, ZEM_ERR_BAD_ARG,
                        "Tiled image not supported: #.", name))
      return false;
  }
  return true;
}

bool checkFormats(WaveletChecks& checks, const Images& images) {
  const auto& [whole, wholeName] = images[0];
  const std::span bands{images.begin() + 1, images.end()};
  // Results are dropped in these loops because the checker remembers the first failure, and the
  // return value at the end includes it. The order of the checks therefore decides which message
  // the caller gets.
  for (const auto& [band, name] : bands)
    checks.require(!band->roi, ZEM_ERR_BAD_ROI, "Error #->roi != NULL.", name);
  checks.require(whole->depth == ZEM_DEPTH_8U, ZEM_ERR_BAD_DEPTH, "Error #->depth != ZEM_DEPTH_8U.",
                 wholeName);
  for (const auto& [band, name] : bands)
    checks.require(band->depth == ZEM_DEPTH_32F, ZEM_ERR_BAD_DEPTH,
                   "Error #->depth != ZEM_DEPTH_32F.", name);
  for (const auto& [image, name] : images)
    checks.require(image->nChannels == 1, ZEM_ERR_BAD_CHANNELS, "Error #->nChannels != 1.", name);
  // The offset comes from the stored region, before any clipping, and is zero without a region. In
  // an image 64 wide an offset of 63 passes and 64 is refused.
  const Point offset = whole->roi ? rectOf(*whole->roi).origin() : Point{};
  const Fault fault = findAccessFault(*whole, kUsesOffsets);
  // The offsets are tested before the general access fault, so that an offset outside the image
  // gets its own message.
  return checks.require(offset.x < whole->width, ZEM_ERR_BAD_ROI,
                        "Error #->roi->xOffset >= #->width.", wholeName) &&
         checks.require(offset.y < whole->height, ZEM_ERR_BAD_ROI,
                        "Error #->roi->yOffset >= #->height.", wholeName) &&
         checks.require(!fault, fault.status, fault.message);
}

bool checkSizes(WaveletChecks& checks, const Images& images) {
  const auto [width, height] = regionOf(*images[0].image).size();
  // The message follows the parity of the size, with '#' standing for the band and '@' for the
  // 8-bit image.
  const char* const widthMessage = width % 2 != 0
                                       ? "Error actualWidth(#) != (actualWidth(@) + 1) / 2."
                                       : "Error actualWidth(#) != actualWidth(@) / 2.";
  const char* const heightMessage = height % 2 != 0
                                        ? "Error actualHeight(#) != (actualHeight(@) + 1) / 2."
                                        : "Error actualHeight(#) != actualHeight(@) / 2.";
  bool oneStep = true;
  for (const auto& [band, name] : std::span{images}.subspan<1>()) {
    // Subtracting the half rounds up without the overflow that width + 1 could cause: 9 needs
    // bands of 5, and 8 needs bands of 4.
    checks.require(band->width == width - width / 2, ZEM_ERR_BAD_SIZE, widthMessage, name,
                   images[0].name);
    checks.require(band->height == height - height / 2, ZEM_ERR_BAD_SIZE, heightMessage, name,
                   images[0].name);
    // All bands have to share the row step of the first one. The result is collected and reported
    // after the loop, so that a wrong size in any band is reported in preference.
    oneStep = oneStep && band->widthStep == images[1].image->widthStep;
  }
  return checks.require(oneStep, ZEM_ERR_BAD_STEP, "Not equal decomposed images widthStep values.");
}

bool checkImages(WaveletChecks& checks, const Images& images) {
  return checkRecords(checks, images) && checkFormats(checks, images) && checkSizes(checks, images);
}

// A lack of memory is returned, but leaves no trace in the status.
int outcome(bool done) {
  // The error status is cleared for both results, so a caller learns of a lack of memory only from
  // the returned value.
  zemSetErrStatus(ZEM_OK);
  return done ? ZEM_OK : ZEM_ERR_NO_MEMORY;
}

}  // namespace

int zemWtDecompose(const ZemWtKernel* wtKernel, const ZemImage* src, ZemImage* approxDst,
                   ZemImage* xDetailDst, ZemImage* yDetailDst, ZemImage* dDetailDst) {
  const FullPrecision precision;
  WaveletChecks checks{"zemWtDecompose"};
  const Images images{{{src, "src"},
                       {approxDst, "approxDst"},
                       {xDetailDst, "xDetailDst"},
                       {yDetailDst, "yDetailDst"},
                       {dDetailDst, "dDetailDst"}}};
  // The pointer check has to come first, since the filter checks read the kernel. Only the
  // decomposition filters are checked here, so the state of the reconstruction filters does not
  // matter for this call.
  const bool sound = checks.requirePointer(wtKernel, "wtKernel") &&
                     checks.requireFilter(wtKernel->filtDecLow, "wtKernel->filtDecLow") &&
                     checks.requireFilter(wtKernel->filtDecHigh, "wtKernel->filtDecHigh") &&
                     checkImages(checks, images);
  if (!sound) return checks.status();
  return outcome(decompose(wtKernel->filtDecLow, wtKernel->filtDecHigh, *src,
                           {approxDst, xDetailDst, yDetailDst, dDetailDst}));
}

int zemWtReconstruct(const ZemWtKernel* wtKernel, const ZemImage* approxSrc,
                     const ZemImage* xDetailSrc, const ZemImage* yDetailSrc,
                     const ZemImage* dDetailSrc, ZemImage* dst) {
  const FullPrecision precision;
  WaveletChecks checks{"zemWtReconstruct"};
  // The destination stands first because it is the 8-bit image in this direction; the checks go by
  // position and not by which image is written.
  const Images images{{{dst, "dst"},
                       {approxSrc, "approxSrc"},
                       {xDetailSrc, "xDetailSrc"},
                       {yDetailSrc, "yDetailSrc"},
                       {dDetailSrc, "dDetailSrc"}}};
  const bool sound = checks.requirePointer(wtKernel, "wtKernel") &&
                     checks.requireFilter(wtKernel->filtRecLow, "wtKernel->filtRecLow") &&
                     checks.requireFilter(wtKernel->filtRecHigh, "wtKernel->filtRecHigh") &&
                     checkImages(checks, images);
  if (!sound) return checks.status();
  return outcome(reconstruct(wtKernel->filtRecLow, wtKernel->filtRecHigh,
                             {approxSrc, xDetailSrc, yDetailSrc, dDetailSrc}, *dst));
}
