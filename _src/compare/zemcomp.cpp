// The entry points of the comparisons, and their checks.
#include "compare.h"
#include "masks.h"
#include "x87control.h"
#include "zem/compare.h"

using namespace zem;

namespace {

// Compares an image with another image or with a constant and writes the outcome into a 1-bit
// result image. Each zem function holds a FullPrecision object while it passes a relation to
// compareImages or compareWithConstant. Those two check the arguments and stop at the first
// failure, so the order of the checks decides which error a caller sees. Both end in finish, which
// checks the result and the masks, finds the common area, combines the masks and starts the walk.
constexpr char kModule[] = "zemComp";
constexpr char kIncorrectImage[] = " Incorrect Image";
constexpr char kBadAlpha[] = "bad alpha channel's number";
constexpr char kResultNotBits[] = "(res->depth!=ZEM_DEPTH_1U)";
constexpr char kBadEps[] = "(eps<=0.)";

// Most refusals here are reported as a bad argument but return a status of their own.
int refuse(const Reporter& report, int returned, const char* message, int line = __builtin_LINE()) {
  // The reporter gets ZEM_ERR_BAD_ARG while the caller gets `returned`: a depth mismatch is
  // reported as a bad argument but returned as ZEM_ERR_BAD_DEPTH. The default __builtin_LINE() is
  // evaluated where refuse is called, so the report carries the line of the failing check.
  report(ZEM_ERR_BAD_ARG, message, line);
  return returned;
}

// Alpha must be the last channel and not the sole one. With four channels, alpha 4 passes and
// alpha 1 does not; one channel that is itself alpha is refused too. A selected channel of
// interest turns the test off. Null counts as well placed, which lets finish pass absent masks.
bool hasMisplacedAlpha(const ZemImage* image) {
  return image && coiOf(*image) == 0 && hasAlpha(*image) &&
         (image->alphaChannel != image->nChannels || image->nChannels == 1);
}

// A negative channel of interest counts as one here, and is refused later.
int channelsInRange(const ZemImage& image) {
  // Two sources that each select a channel therefore match, whatever their channel totals are.
  return coiOf(image) != 0 ? 1 : processedChannels(image);
}

// Written as !(eps > 0) so that a NaN is refused along with zero and negative values. The other
// relations skip the test, as their eps may be the default 0.
bool hasBadEps(const Comparison& call) {
  return call.relation == Relation::kWithinEps && !(call.eps > 0);
}

// What follows the checks of the sources.
int finish(const Reporter& report, Comparison call) {
  // img2 is null when comparing with a constant, so its mask is looked up conditionally.
  const std::initializer_list<const ZemImage*> masks{
      call.img1->maskROI, call.img2 ? call.img2->maskROI : nullptr, call.res->maskROI};
  if (hasMisplacedAlpha(call.res) || std::any_of(masks.begin(), masks.end(), hasMisplacedAlpha)) {
    return report.status(ZEM_ERR_BAD_ALPHA, kBadAlpha);
  }
  // checkAccess makes its own report, so the status to return is read back from the error state.
  if (!checkAccess(report, {call.img1, call.img2, call.res})) return zemGetErrStatus();
  call.size = commonMaskedSize({call.img1, call.img2, call.res});
  // Sources and result with no area in common are a success, and the result is left untouched.
  if (call.size.empty()) return ZEM_OK;

  // The result may well be a mask of the sources.
  CombinedMask mask;
  // Writing the result while it is also being read as a mask would change the mask during the
  // walk, hence the copy of a lone mask.
  if (!mask.combine(masks, call.size, CombinedMask::kCopyLone)) {
    return report.status(ZEM_ERR_NO_MEMORY, "Allocation failure");
  }
  // `mask` has to stay in scope until walkComparison returns, because the call refers to its
  // image.
  call.mask = mask.image();
  const Fault fault = walkComparison(call);
  return fault ? report.status(fault) : ZEM_OK;
}

int compareImages(const char* function, const Comparison& call) {
  const Reporter report{function, kModule};
  // Must come first: the references below dereference these pointers.
  if (!checkHeaders(report, {call.img1, call.img2, call.res}, kIncorrectImage))
    return zemGetErrStatus();
  const ZemImage& img1 = *call.img1;
  const ZemImage& img2 = *call.img2;
  if (call.res->depth != ZEM_DEPTH_1U) return refuse(report, ZEM_ERR_BAD_DEPTH, kResultNotBits);
  if (img1.depth != img2.depth)
    return refuse(report, ZEM_ERR_BAD_DEPTH, "(img1->depth!=img2->depth)");
  // Identity is judged by the address of the header, not by the pixel memory.
  if (&img1 == call.res || &img2 == call.res)
    return refuse(report, ZEM_ERR_BAD_ARG, "(img1==res || img2==res)");
  if (img1.dataOrder != img2.dataOrder)
    return refuse(report, ZEM_ERR_BAD_ORDER, "(img1->dataOrder!=img2->dataOrder)");
  if (img1.origin != img2.origin)
    return refuse(report, ZEM_ERR_BAD_ORIGIN, "(img1->origin!=img2->origin)");
  // Testing img1 is enough, since the depths are known to be equal by now.
  if (call.relation == Relation::kWithinEps && img1.depth != ZEM_DEPTH_32F) {
    return refuse(report, ZEM_ERR_BAD_DEPTH,
                  "((img1->depth!= ZEM_DEPTH_32F)|| (img2->depth!= ZEM_DEPTH_32F))");
  }
  if (hasBadEps(call)) return refuse(report, ZEM_ERR_BAD_ARG, kBadEps);
  // Reported as a bad alpha but returned as a bad argument, whereas the same refusal of img2
  // returns what the report gives.
  if (hasMisplacedAlpha(&img1)) {
    report(ZEM_ERR_BAD_ALPHA, kBadAlpha);
    return ZEM_ERR_BAD_ARG;
  }
  if (hasMisplacedAlpha(&img2)) return report.status(ZEM_ERR_BAD_ALPHA, kBadAlpha);
  if (channelsInRange(img1) != channelsInRange(img2))
    return report.status(ZEM_ERR_BAD_CHANNELS, "bad channel's number");
  return finish(report, call);
}

// The type of the constant decides which images are accepted: a float goes with ZEM_DEPTH_32F, an
// int with the other depths.
template <class Value>
int compareWithConstant(const char* function, Relation relation, const ZemImage* img, Value value,
                        ZemImage* res, float eps = 0) {
  constexpr bool kWantsFloats = std::is_floating_point_v<Value>;
  const Reporter report{function, kModule};
  // The null second source marks this as a comparison with `value`.
  const Comparison call{relation, img, nullptr, res, value, eps};
  if (!checkHeaders(report, {img, res}, kIncorrectImage)) return zemGetErrStatus();
  if (img == res) return refuse(report, ZEM_ERR_BAD_ARG, "(img==res)");
  if (res->depth != ZEM_DEPTH_1U) return refuse(report, ZEM_ERR_BAD_DEPTH, kResultNotBits);
  // Refuses both mismatches: a 32F image with an int gives true != false, and an 8-bit image with
  // a float gives false != true.
  if ((img->depth == ZEM_DEPTH_32F) != kWantsFloats) {
    return refuse(report, ZEM_ERR_BAD_DEPTH,
                  kWantsFloats ? "(img->depth!=ZEM_DEPTH_32F)" : "(img->depth==ZEM_DEPTH_32F)");
  }
  if (hasBadEps(call)) return refuse(report, ZEM_ERR_BAD_ARG, kBadEps);
  if (hasMisplacedAlpha(img)) return report.status(ZEM_ERR_BAD_ALPHA, kBadAlpha);
  return finish(report, call);
}

}  // namespace

// Writes its outputs even when it returns 0 for a misplaced alpha channel. Channels count from 1
// and the range is inclusive: a channel of interest 2 gives 2 to 2, and three processed channels
// give 1 to 3.
int GetRoi(const ZemImage* image, int* x, int* y, int* width, int* height, int* firstChannel,
           int* lastChannel) {
  // The stored rectangle is clipped at the right and bottom edges: in an image 100 wide, x 30 and
  // width 80 give min(80, 70) = 70. The subtraction is done in 64 bits, as a large negative offset
  // would overflow an int.
  const Rect stored = image->roi ? rectOf(*image->roi) : boundsOf(*image);
  *x = stored.x;
  *y = stored.y;
  *width = std::min(stored.width, saturate<int>(int64_t{image->width} - stored.x));
  *height = std::min(stored.height, saturate<int>(int64_t{image->height} - stored.y));
  *firstChannel = coiOf(*image) != 0 ? coiOf(*image) : 1;
  *lastChannel = *firstChannel + (channelsInRange(*image) - 1);
  return !hasMisplacedAlpha(image);
}

int zemLess(const ZemImage* img1, const ZemImage* img2, ZemImage* res) {
  // Named so that it lives until the comparison has returned; an unnamed temporary would end with
  // its own statement.
  const FullPrecision precision;
  return compareImages("zemLess", {Relation::kLess, img1, img2, res});
}

int zemGreater(const ZemImage* img1, const ZemImage* img2, ZemImage* res) {
  const FullPrecision precision;
  return compareImages("zemGreater", {Relation::kGreater, img1, img2, res});
}

int zemEqual(const ZemImage* img1, const ZemImage* img2, ZemImage* res) {
  const FullPrecision precision;
  return compareImages("zemEqual", {Relation::kEqual, img1, img2, res});
}

int zemEqualFPEps(const ZemImage* img1, const ZemImage* img2, ZemImage* res, float eps) {
  const FullPrecision precision;
  // The 0 fills the place of the constant, which comes before eps in a Comparison and is not
  // needed with two images.
  return compareImages("zemEqualFPEps", {Relation::kWithinEps, img1, img2, res, 0, eps});
}

int zemLessS(const ZemImage* img, int value, ZemImage* res) {
  const FullPrecision precision;
  // The int argument selects the integer version, so a 32F image is refused.
  return compareWithConstant("zemLessS", Relation::kLess, img, value, res);
}

int zemGreaterS(const ZemImage* img, int value, ZemImage* res) {
  const FullPrecision precision;
  return compareWithConstant("zemGreaterS", Relation::kGreater, img, value, res);
}

int zemEqualS(const ZemImage* img, int value, ZemImage* res) {
  const FullPrecision precision;
  return compareWithConstant("zemEqualS", Relation::kEqual, img, value, res);
}

int zemLessSFP(const ZemImage* img, float value, ZemImage* res) {
  const FullPrecision precision;
  // The float argument selects the version that accepts 32F images alone.
  return compareWithConstant("zemLessSFP", Relation::kLess, img, value, res);
}

int zemGreaterSFP(const ZemImage* img, float value, ZemImage* res) {
  const FullPrecision precision;
  return compareWithConstant("zemGreaterSFP", Relation::kGreater, img, value, res);
}

int zemEqualSFP(const ZemImage* img, float value, ZemImage* res) {
  const FullPrecision precision;
  return compareWithConstant("zemEqualSFP", Relation::kEqual, img, value, res);
}

int zemEqualSFPEps(const ZemImage* img, float value, ZemImage* res, float eps) {
  const FullPrecision precision;
  // The one constant comparison that passes an eps; it must be above zero.
  return compareWithConstant("zemEqualSFPEps", Relation::kWithinEps, img, value, res, eps);
}
