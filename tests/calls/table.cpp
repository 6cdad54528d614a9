// The table of calls: every public operation, with arguments drawn from a scene.
#include "filters.h"
#include "geometry.h"
#include "internal.h"
#include "pixels.h"
#include "records.h"

namespace zem::test {
namespace {

// These lists say which depths an entry is run on. `Call::depths` is a span, which owns nothing,
// so an entry only points at its list: the lists have to be arrays of static storage, as here, and
// can't be temporaries. A depth added to a list is at once drawn for every entry that names it, so
// look those up first. This one serves the wavelets, the byte dither and the saturating rows.
constexpr int kBytes[] = {ZEM_DEPTH_8U};
// Goes with `ditherInPlace<unsigned short, ...>`, as `kBytes` goes with the `unsigned char` form:
// the list and the template's sample type must change together.
constexpr int kWords[] = {ZEM_DEPTH_16U};
constexpr int kFloat[] = {ZEM_DEPTH_32F};
constexpr int kUnsigned[] = {ZEM_DEPTH_8U, ZEM_DEPTH_16U};
// `kUnsigned` and the 1-bit depth, for the histogram and both bitmap entries. The level mappings,
// zemContrastStretch and zemHistoEqualize, stay on `kUnsigned` and so never get a 1-bit scene.
constexpr int kCountable[] = {ZEM_DEPTH_1U, ZEM_DEPTH_8U, ZEM_DEPTH_16U};
constexpr int kReducible[] = {ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32S};
// For the entries that resample or warp an image. Those that only map or fit a region's corners,
// such as zemGetAffineQuad, take `kAllDepths` instead.
constexpr int kGeometric[] = {ZEM_DEPTH_1U, ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32F};
constexpr int kColor[] = {ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32S, ZEM_DEPTH_32F};
constexpr int kSigned[] = {ZEM_DEPTH_8S, ZEM_DEPTH_16S, ZEM_DEPTH_32S, ZEM_DEPTH_32F};
// Wider than the list of the other median, which is held to the integer depths: this one has
// floats, but neither 1-bit nor 32-bit integer samples.
constexpr int kColorMedian[] = {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S,
                                ZEM_DEPTH_32F};
// Integer samples of at least 8 bits. Neither 1U nor 32F belongs here: zemUserProcess, for one,
// hands its callback an int and gets an int back.
constexpr int kWholeSamples[] = {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S,
                                 ZEM_DEPTH_32S};

// Indexed by the filter's code, because zemFixedFilter's choice starts at 0: code 6 is "Gaussian
// 3x3" and code 10 "sharpen 3x3". The order must follow the codes, and a higher top code in that
// entry needs a further name here.
constexpr const char* kFilterNames[] = {
    "Prewitt V",    "Prewitt H",    "Sobel V",    "Sobel H",    "Laplacian 3x3", "Laplacian 5x5",
    "Gaussian 3x3", "Gaussian 5x5", "hipass 3x3", "hipass 5x5", "sharpen 3x3"};
// Matched by position, not by value, with the codes listed in the zemNorm entry: 1, 2, 4, 9, 10,
// 12. The last three are the first three plus 8, so 9 = 1 + 8 stands fourth and is "C relative".
// Change both lists together.
constexpr const char* kNormNames[] = {"C", "L1", "L2", "C relative", "L1 relative", "L2 relative"};

// `run` is a plain function pointer, so a lambda here can't capture anything: whatever a call
// needs must come from its Scene, which also keeps the images alive until the call is over. An
// entry that passes no result to `status` can still fail, since Scene::failed reads the library's
// error status as well. A name that lists several functions marks one entry that covers them all.
const Call kCalls[] = {
    // Records, copying and logic
    {"zemCreateImageHeader, zemAllocateImage, zemAllocateImageFP", kAllDepths, createImage},
    {"zemCreateROI, zemSetROI, zemCreateTileInfo", kAllDepths, createAttachments},
    {"zemCheckImageHeader", kAllDepths, [](Scene& s) { s.status(zemCheckImageHeader(s.src())); }},
    {"ownGetRect", kAllDepths, getRect},
    {"zemCopy", kAllDepths, unary<zemCopy>},
    {"zemExchange", kAllDepths, unary<zemExchange>},
    {"zemSet", kIntegerDepths, [](Scene& s) { zemSet(s.dst(), s.number(-9, 200)); }},
    {"zemSetFP", kFloat, [](Scene& s) { zemSetFP(s.dst(), s.single(-9, 9)); }},
    {"zemAnd", kIntegerDepths, binary<zemAnd>},
    {"zemOr", kIntegerDepths, binary<zemOr>},
    {"zemXor", kIntegerDepths, binary<zemXor>},
    {"zemAndS", kAllDepths, withConstant<zemAndS>},
    {"zemOrS", kAllDepths, withConstant<zemOrS>},
    {"zemXorS", kAllDepths, withConstant<zemXorS>},

    // Arithmetic and comparison
    {"zemAdd", kAllDepths, binary<zemAdd>},
    {"zemSubtract", kAllDepths, binary<zemSubtract>},
    {"zemMultiply", kAllDepths, binary<zemMultiply>},
    {"zemSquare", kAllDepths, unary<zemSquare>},
    {"zemAbs", kAllDepths, unary<zemAbs>},
    {"zemMultiplyS", kIntegerDepths, withConstant<zemMultiplyS>},
    {"zemSubtractS", kIntegerDepths,
     [](Scene& s) { zemSubtractS(s.src(), s.dstOrSrc(), s.number(-9, 200), s.number(0, 1)); }},
    {"zemRShiftS", kIntegerDepths,
     [](Scene& s) { zemRShiftS(s.src(), s.dstOrSrc(), s.number(0, 33)); }},
    {"zemLess", kAllDepths, compare<zemLess>},
    {"zemGreater", kAllDepths, compare<zemGreater>},
    {"zemEqual", kAllDepths, compare<zemEqual>},
    {"zemLessS", kIntegerDepths, compareWithInt<zemLessS>},
    {"zemGreaterS", kIntegerDepths, compareWithInt<zemGreaterS>},
    {"zemEqualS", kIntegerDepths, compareWithInt<zemEqualS>},
    {"zemLessSFP", kFloat, compareWithFloat<zemLessSFP>},
    {"zemGreaterSFP", kFloat, compareWithFloat<zemGreaterSFP>},
    {"zemEqualSFP", kFloat, compareWithFloat<zemEqualSFP>},
    {"zemEqualFPEps", kFloat,
     [](Scene& s) {
       // `src()` gives the same image each time, while `image()` makes a new one of the scene's
       // shape, so two separate images are compared. The result goes to a 1-bit image of one
       // channel, whatever the depth of the sources.
       s.status(zemEqualFPEps(s.src(), s.image(), s.plane(ZEM_DEPTH_1U), s.single(1, 900)));
     }},
    {"zemEqualSFPEps", kFloat,
     [](Scene& s) {
       s.status(zemEqualSFPEps(s.src(), s.single(-9, 9), s.plane(ZEM_DEPTH_1U), s.single(1, 900)));
     }},

    // Compositing, noise, scaling and the caller's functions
    {"zemMultiplyScale", kUnsigned, binary<zemMultiplyScale>},
    {"zemMultiplySScale", kUnsigned, withConstant<zemMultiplySScale>},
    {"zemPreMultiplyAlpha", kUnsigned, preMultiply},
    {"zemAlphaCompositeC", kUnsigned, compositeWithConstants},
    {"zemAlphaComposite", kUnsigned, composite},
    {"zemNoiseImage", kSampleDepths, addNoise},
    {"zemScaleFP", kWholeSamples, scale},
    {"zemUserProcess", kWholeSamples,
     [](Scene& s) { zemUserProcess(s.src(), s.dstOrSrc(), [](int sample) { return ~sample; }); }},
    {"zemUserProcessFP", kSampleDepths,
     [](Scene& s) {
       // Tripling can push a sample past the range of an integer depth: 100 would become 300,
       // above the 255 that 8 unsigned bits hold. The destination is sometimes the source itself,
       // so the call is also run in place.
       zemUserProcessFP(s.src(), s.dstOrSrc(), [](float sample) { return sample * 3; });
     }},
    {"zemUserProcessPixel", kSampleDepths,
     [](Scene& s) { zemUserProcessPixel(s.src(), s.dstOrSrc(), copyFirstByte); }},

    // Filters
    {"zemConvolve2D", kIntegerDepths, convolve<IntKernel, zemConvolve2D>},
    {"zemConvolve2DFP", kFloat, convolve<FloatKernel, zemConvolve2DFP>},
    {"zemCreateConvKernelChar, zemGetConvKernel, zemGetConvKernelChar, zemGetConvKernelFP",
     kAllDepths, readKernels},
    {"zemBlur", kAllDepths, windowed<zemBlur, true>},
    {"zemMaxFilter", kIntegerDepths, windowed<zemMaxFilter>},
    {"zemMinFilter", kIntegerDepths, windowed<zemMinFilter>},
    {"zemMedianFilter", kIntegerDepths, windowed<zemMedianFilter>},
    {"zemColorMedianFilter", kColorMedian, windowed<zemColorMedianFilter>},
    {"zemFixedFilter", kAllDepths,
     [](Scene& s) {
       // Kept as the first result, for the tests that treat the filters apart.
       const int filter = s.kind(0, ZEM_FILTER_SHARPEN_3X3, kFilterNames);
       // Must come before any other `keep`: results are stored in the order of these calls and
       // stand ahead of the image samples in `Outcome::values`, so the code is found at index 0.
       s.keep(filter);
       // A negative return marks the scene as failed, and a later good status doesn't undo that.
       s.status(zemFixedFilter(s.src(), s.dst(), filter));
     }},
    {"RowFir, RowFirTile", kAllDepths, fir<Direction::kRows>},
    {"ColFir, ColFirTile", kAllDepths, fir<Direction::kColumns>},
    {"SepFir, SepFirTile", kAllDepths, fir<Direction::kBoth>},
    {"NormCrossCorr, NormCrossCorrTile", kSampleDepths, correlate},

    // Resampling and warps
    {"zemZoom", kGeometric, resample<zemZoom>},
    {"zemResize", kGeometric, resample<zemResize>},
    {"zemDecimate", kGeometric, resample<zemDecimate>},
    {"zemDecimateBlur", kGeometric, decimateBlur},
    {"zemWarpAffine", kGeometric, warpAffine},
    {"zemShear", kGeometric,
     [](Scene& s) {
       zemShear(s.src(), s.dst(), s.real(-1, 1), s.real(-1, 1), s.real(-6, 6), s.real(-6, 6),
                interpolation(s));
     }},
    {"zemRotate", kGeometric, rotate},
    {"zemRemap", kGeometric, remap},
    {"zemWarpBilinear", kGeometric, warp<bilinear, zemWarpBilinear>},
    {"zemWarpPerspective", kGeometric, warp<perspective, zemWarpPerspective>},
    {"zemWarpBilinearQ", kGeometric, warp<quadrangle, zemWarpBilinearQ>},
    {"zemWarpPerspectiveQ", kGeometric, warp<quadrangle, zemWarpPerspectiveQ>},
    {"zemGetAffineQuad", kAllDepths, mapRegion<affine, 4, zemGetAffineQuad, zemGetAffineQuadROI>},
    {"zemGetAffineBound", kAllDepths,
     mapRegion<affine, 2, zemGetAffineBound, zemGetAffineBoundROI>},
    {"zemGetAffineTransform", kAllDepths,
     fitRegion<affine, zemGetAffineTransform, zemGetAffineTransformROI>},
    {"zemGetBilinearQuad", kAllDepths,
     mapRegion<bilinear, 4, zemGetBilinearQuad, zemGetBilinearQuadROI>},
    {"zemGetBilinearBound", kAllDepths,
     mapRegion<bilinear, 2, zemGetBilinearBound, zemGetBilinearBoundROI>},
    {"zemGetBilinearTransform", kAllDepths,
     fitRegion<bilinear, zemGetBilinearTransform, zemGetBilinearTransformROI>},
    {"zemGetPerspectiveQuad", kAllDepths,
     mapRegion<perspective, 4, zemGetPerspectiveQuad, zemGetPerspectiveQuadROI>},
    {"zemGetPerspectiveBound", kAllDepths,
     mapRegion<perspective, 2, zemGetPerspectiveBound, zemGetPerspectiveBoundROI>},
    {"zemGetPerspectiveTransform", kAllDepths,
     fitRegion<perspective, zemGetPerspectiveTransform, zemGetPerspectiveTransformROI>},

    // Statistics
    {"zemMoments", kAllDepths, moments},
    {"zemSpatialMoment", kAllDepths, moment<zemSpatialMoment>},
    {"zemNormalizedSpatialMoment", kAllDepths, moment<zemNormalizedSpatialMoment>},
    {"zemCentralMoment", kAllDepths, moment<zemCentralMoment>},
    {"zemNormalizedCentralMoment", kAllDepths, moment<zemNormalizedCentralMoment>},
    {"zemNorm", kAllDepths,
     [](Scene& s) {
       // One time in three there is no second image, and then none is made, as only the chosen arm
       // is evaluated. `recordOf` gives that arm a pointer type that can stand beside `nullptr`.
       // The returned norm is a result to compare, not a status, so it goes to `keep`.
       s.keep(zemNorm(s.src(), s.oneIn(3) ? nullptr : recordOf(s.image()),
                      s.kind({1, 2, 4, 9, 10, 12}, kNormNames)));
     }},
    {"zemComputeHisto", kCountable,
     [](Scene& s) {
       // The temporary `Tables` lives until the whole expression ends, thus until zemComputeHisto
       // has returned; taking `pointers` in a statement of its own would leave them dangling. The
       // null is tried only when parameters are spoiled, and `&&` stops before `oneIn` otherwise,
       // so an ordinary scene draws no bytes for it.
       zemComputeHisto(s.src(), s.spoilsParameters() && s.oneIn(4) ? nullptr : Tables{s}.pointers);
     }},
    {"zemContrastStretch", kUnsigned, mapLevels<zemContrastStretch>},
    {"zemHistoEqualize", kUnsigned, mapLevels<zemHistoEqualize>},
    {"zemThreshold", kWholeSamples,
     [](Scene& s) {
       // Half of the time the destination has the scene's depth and may be the source; otherwise
       // it is a new image of any integer depth, so the two depths can differ. Both arms are
       // references, so no image is copied. A tame threshold stops at 127, the largest value that
       // a signed 8-bit sample can hold.
       s.status(zemThreshold(s.src(), s.oneIn(2) ? s.dstOrSrc() : s.imageOf(s.pick(kIntegerDepths)),
                             s.number(0, 127)));
     }},

    // Transforms
    {"zemRealFft2D", kSampleDepths, fourier<zemRealFft2D>},
    {"zemCcsFft2D", kSampleDepths, fourier<zemCcsFft2D>},
    {"zemMpyRCPack2D", kSigned, multiplySpectra},
    {"zemDCT2D", kSampleDepths, cosine},
    {"zemWtDecompose", kBytes, wavelet<false>},
    {"zemWtReconstruct", kBytes, wavelet<true>},

    // Colour and bitmaps
    {"zemColorToGray", kColor, [](Scene& s) { zemColorToGray(s.src(), s.plane(s.shape.depth)); }},
    {"zemGrayToColor", kColor,
     [](Scene& s) {
       // The source is a one-channel image made for this call, not `src()`. Giving it
       // `shape.depth` keeps it at the depth that `dst()` starts from.
       zemGrayToColor(s.plane(s.shape.depth), s.dst(), s.single(0, 2), s.single(0, 2),
                      s.single(0, 2));
     }},
    {"zemRGB2HSV", kColor, unary<zemRGB2HSV>},
    {"zemRGB2HLS", kColor, unary<zemRGB2HLS>},
    {"zemRGB2XYZ", kColor, unary<zemRGB2XYZ>},
    {"zemRGB2YCrCb", kColor, unary<zemRGB2YCrCb>},
    {"zemRGB2YUV", kColor, unary<zemRGB2YUV>},
    {"zemRGB2LUV", kColor, unary<zemRGB2LUV>},
    {"zemHSV2RGB", kColor, [](Scene& s) { toRgb(s, "HSV", zemHSV2RGB); }},
    {"zemHLS2RGB", kColor, [](Scene& s) { toRgb(s, "HLS", zemHLS2RGB); }},
    {"zemXYZ2RGB", kColor, [](Scene& s) { toRgb(s, "XYZ", zemXYZ2RGB); }},
    {"zemYCrCb2RGB", kColor, [](Scene& s) { toRgb(s, "YCr", zemYCrCb2RGB); }},
    {"zemYUV2RGB", kColor, [](Scene& s) { toRgb(s, "YUV", zemYUV2RGB); }},
    {"zemYCC2RGB", kColor, [](Scene& s) { toRgb(s, "YCC", zemYCC2RGB); }},
    {"zemLUV2RGB", kColor, [](Scene& s) { toRgb(s, "LUV", zemLUV2RGB); }},
    {"zemApplyColorTwist", kUnsigned, twist},
    {"zemConvert", kIntegerDepths, convert},
    {"zemReduceBits", kReducible, reduceBits},
    {"zemConvertToDIB, zemConvertFromDIB, zemTranslateDIB", kCountable, bitmap<false>},
    {"zemConvertToDIBSep, zemConvertFromDIBSep", kCountable, bitmap<true>},

    // Entries that other parts of the library call
    {"ownResize", kGeometric, resample<ownResize>},
    {"ownZoom", kGeometric, zoomDirectly},
    {"ownLimitsTile", kGeometric, limitTiles},
    {"Variance8u, Variance8s, Variance16u, Variance16s, Variance32s, Variance32f", kSampleDepths,
     sumSquares},
    {"AloneNormXCorr*, NormXCorr*", kTemplatesAsTheyAre, correlateBlock},
    {"rowFirEntry, colFirEntry, sepColEntry, sepRowEntry", kFloat, filterLines},
    {"Plane_8US, Plane_16US, Plane_32S, Plane_32F", kSampleDepths, mirror},
    {"owncbDither_*, owncbDitherTiles*", kBytes, ditherInPlace<unsigned char, kByteDither>},
    {"ownwbDither_*, ownwbDitherTiles*", kWords, ditherInPlace<unsigned short, kWordDither>},
    {"owniSatRow*, ownwSatRow*", kBytes,
     [](Scene& s) {
       // `pick` stays within its range even in a wild scene, where `number` may not, so `default`
       // means exactly 9. Each run tries one of the ten functions. The sample type comes from that
       // function and not from the scene's depth, which is why a list of one depth is enough.
       switch (s.pick(0, 9)) {
         // The last argument is true just for the two 1U functions, here and in case 6. A function
         // added to the switch needs the right flag and a wider range in `pick`.
         case 0: return saturateRow(s, owniSatRow1U, true);
         case 1: return saturateRow(s, owniSatRow8U, false);
         case 2: return saturateRow(s, owniSatRow8S, false);
         case 3: return saturateRow(s, owniSatRow16U, false);
         case 4: return saturateRow(s, owniSatRow16S, false);
         case 5: return saturateRow(s, owniSatRow32F, false);
         case 6: return saturateRow(s, ownwSatRow1U, true);
         case 7: return saturateRow(s, ownwSatRow8U, false);
         case 8: return saturateRow(s, ownwSatRow8S, false);
         default: return saturateRow(s, ownwSatRow32F, false);
       }
     }},
};

}  // namespace

// The only way to the table from other sources, as `kCalls` has internal linkage. The span takes
// its length from the array, so a new entry needs no count changed, and it stays valid because the
// array is static.
std::span<const Call> allCalls() { return kCalls; }

}  // namespace zem::test
