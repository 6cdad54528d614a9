// The five compositing functions, their two switches, and the choice of a walker.
#include "arguments.h"
#include "compositerules.h"
#include "compositewalkers.h"
#include "frame.h"
#include "x87control.h"

namespace zem {
namespace {

constexpr char kModule[] = "zemalpha";

struct Walkers {
  OwnMultiplySScale* multiplySScale;
  OwnMultiplyScale* multiplyScale;
  OwnPreMultiplyAlpha* preMultiply;
  // Indexed directly by compositeType, so the initializers must keep the order OVER, IN, OUT,
  // ATOP, XOR, PLUS; type 3 picks ATOP.
  OwnAlphaC* constantAlphas[kCompositeTypes];
  OwnAlpha* alphaImages[kCompositeTypes];
};

// By sizeSlot.
constexpr Walkers kWalkers[] = {{ownMultiplySScale_8U,
                                 ownMultiplyScale_8U,
                                 ownPreMultiplyAlpha_8U,
                                 {ownAlphaC_OVER_8U, ownAlphaC_IN_8U, ownAlphaC_OUT_8U,
                                  ownAlphaC_ATOP_8U, ownAlphaC_XOR_8U, ownAlphaC_PLUS_8U},
                                 {ownAlpha_OVER_8U, ownAlpha_IN_8U, ownAlpha_OUT_8U,
                                  ownAlpha_ATOP_8U, ownAlpha_XOR_8U, ownAlpha_PLUS_8U}},
                                {ownMultiplySScale_16U,
                                 ownMultiplyScale_16U,
                                 ownPreMultiplyAlpha_16U,
                                 {ownAlphaC_OVER_16U, ownAlphaC_IN_16U, ownAlphaC_OUT_16U,
                                  ownAlphaC_ATOP_16U, ownAlphaC_XOR_16U, ownAlphaC_PLUS_16U},
                                 {ownAlpha_OVER_16U, ownAlpha_IN_16U, ownAlpha_OUT_16U,
                                  ownAlpha_ATOP_16U, ownAlpha_XOR_16U, ownAlpha_PLUS_16U}}};

// The destination's depth decides for all images, which works because a walker reads them all as
// the same sample type; dst is also the one image that each caller fills in.
const Walkers& walkersFor(const CompositeImages& images) {
  return kWalkers[sizeSlot(images.dst->depth)];
}

// Puts the colour images in the place of missing alpha images, where they can serve.
CompositeImages withOwnAlphas(CompositeImages images) {
  // Must precede the next line, which fills alphaA. With alphaA given alone, alphaB stays null and
  // AlphaRows uses the complement of A: an 8-bit alpha of 200 gives B 55.
  if (!images.alphaB && !images.alphaA && hasAlpha(*images.b)) images.alphaB = images.b;
  if (!images.alphaA) images.alphaA = images.a;
  // If alphaDst is still null after this, no result alpha is written.
  if (!images.alphaDst && hasAlpha(*images.dst)) images.alphaDst = images.dst;
  return images;
}

}  // namespace
}  // namespace zem

using namespace zem;

// Nonzero sends compositing and premultiplying through the float path; at 0, compositing still
// takes it when dividing. The two scale functions do not read it.
int FLOAT_RELEASE = 0;
// Nonzero lets zemAlphaComposite work plane by plane with the line kernels when all its images are
// planar, there is no mask and the integer path applies.
int PLANE_RELEASE = 1;

// The walker saturates value to the sample type, so 300 acts as 255 on 8-bit images.
void zemMultiplySScale(const ZemImage* srcImage, ZemImage* dstImage, int value) {
  // Declared first and so destroyed last, this spans the checks and the walkers.
  const FullPrecision precision;
  const Reporter report{"zemMultiplySScale", kModule};
  if (!checkMultiplySScale(report, srcImage, dstImage)) return;
  const auto walker = [&](const CompositeImages& piece, Size size, const ZemImage* mask) {
    walkersFor(piece).multiplySScale(piece.a, piece.dst, value, size.width, size.height, mask);
  };
  // CompositeImages is filled by position with the destination first, the reverse of this
  // function's parameters.
  runComposite(report, {dstImage, srcImage}, walker);
}

void zemMultiplyScale(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage) {
  const FullPrecision precision;
  const Reporter report{"zemMultiplyScale", kModule};
  const CompositeImages images{dstImage, srcImageA, srcImageB};
  if (!checkMultiplyScale(report, images)) return;
  runComposite(report, images, [](const CompositeImages& piece, Size size, const ZemImage* mask) {
    walkersFor(piece).multiplyScale(piece.a, piece.b, piece.dst, size.width, size.height, mask);
  });
}

// An alphaValue that fits the sample type scales the colours and is then stored in the alpha
// channel, if there is one. Any other, such as -1 or 256 at 8 bits, makes the image's own alpha
// the factor.
void zemPreMultiplyAlpha(ZemImage* image, int alphaValue) {
  const FullPrecision precision;
  const Reporter report{"zemPreMultiplyAlpha", kModule};
  if (!checkPreMultiply(report, image, alphaValue)) return;
  runComposite(report, {image}, [&](const CompositeImages& piece, Size size, const ZemImage* mask) {
    walkersFor(piece).preMultiply(piece.dst, alphaValue, size.width, size.height, mask);
  });
}

// Each alpha is chosen on its own: at 8 bits, aA = 128 with aB = -1 blends A at a constant 128 and
// B by its own alpha channel. No result alpha is written here.
void zemAlphaCompositeC(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage,
                        int compositeType, int aA, int aB, int premulAlpha, int divideMode) {
  const FullPrecision precision;
  const Reporter report{"zemAlphaCompositeC", kModule};
  const CompositeImages images{dstImage, srcImageA, srcImageB};
  // checkModes has to pass before runComposite, since the walker table is then indexed by
  // compositeType.
  if (!checkColourImages(report, images) || !checkConstantAlphas(report, images, aA, aB) ||
      !checkModes(report, compositeType, premulAlpha, divideMode)) {
    return;
  }
  runComposite(report, images, [&](const CompositeImages& piece, Size size, const ZemImage* mask) {
    walkersFor(piece).constantAlphas[compositeType](piece.a, piece.b, piece.dst, aA, aB,
                                                    premulAlpha, divideMode, size.width,
                                                    size.height, mask);
  });
}

void zemAlphaComposite(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage,
                       int compositeType, const ZemImage* alphaImageA, const ZemImage* alphaImageB,
                       ZemImage* alphaImageDst, int premulAlpha, int divideMode) {
  const FullPrecision precision;
  const Reporter report{"zemAlphaComposite", kModule};
  const CompositeImages images{dstImage,      srcImageA,   srcImageB,
                               alphaImageDst, alphaImageA, alphaImageB};
  // The checks see the alpha images as the caller gave them; withOwnAlphas runs later, so a null
  // one can still be told apart here.
  if (!checkColourImages(report, images) || !checkAlphaImages(report, images) ||
      !checkModes(report, compositeType, premulAlpha, divideMode)) {
    return;
  }
  const auto walker = [&](const CompositeImages& piece, Size size, const ZemImage* mask) {
    walkersFor(piece).alphaImages[compositeType](piece.a, piece.b, piece.dst, piece.alphaA,
                                                 piece.alphaB, piece.alphaDst, premulAlpha,
                                                 divideMode, size.width, size.height, mask);
  };
  runComposite(report, images, withOwnAlphas(images), walker);
}
