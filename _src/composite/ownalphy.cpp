// The compositing walkers of 8-bit images.
#include "walkers.h"

using namespace zem;

// Gives the same templates their 8-bit names, with uint8_t as the sample type. As in the 16-bit
// set, the functions forward their arguments without checks or state of their own, and differ in
// the rule they fix and in whether alphas come as integers or as images. Signatures match the
// 16-bit ones apart from the suffix, so a caller can choose between the two sets by depth. A
// change to a parameter list therefore has to be made in both.
void ownMultiplySScale_8U(const ZemImage* src, ZemImage* dst, int value, int width, int height,
                          const ZemImage* mask) {
  multiplyByConstant<uint8_t>(*src, *dst, value, {width, height}, mask);
}

// a, b and dst may not be null, as they are turned into references on the way.
void ownMultiplyScale_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int width, int height,
                         const ZemImage* mask) {
  multiplyImages<uint8_t>(*a, *b, *dst, {width, height}, mask);
}

// The range of constants is narrower than for 16 bits: 255 is the largest, and 256, an ordinary
// constant there, here calls for the alpha channel of the image.
void ownPreMultiplyAlpha_8U(ZemImage* image, int alphaValue, int width, int height,
                            const ZemImage* mask) {
  premultiply<uint8_t>(*image, alphaValue, {width, height}, mask);
}

// aA and aB belong to a and b in that order. Both are ints, so an exchange would compile and let
// the wrong source show through.
void ownAlphaC_OVER_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                       int premulAlpha, int divideMode, int width, int height,
                       const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_OVER, uint8_t>(a, b, dst, aA, aB, premulAlpha, divideMode,
                                         {width, height}, mask);
}

// With aB at 255, which is fully opaque, IN leaves a at full weight; with aB at 0 nothing of it
// remains.
void ownAlphaC_IN_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                     int premulAlpha, int divideMode, int width, int height, const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_IN, uint8_t>(a, b, dst, aA, aB, premulAlpha, divideMode, {width, height},
                                       mask);
}

// With aB at 255 nothing of a remains, and with aB at 0 it is kept whole, the reverse of IN.
void ownAlphaC_OUT_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                      int premulAlpha, int divideMode, int width, int height,
                      const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_OUT, uint8_t>(a, b, dst, aA, aB, premulAlpha, divideMode, {width, height},
                                        mask);
}

// With aA at 255 and aB at 255 the result is a; with aA at 0 it is b.
void ownAlphaC_ATOP_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                       int premulAlpha, int divideMode, int width, int height,
                       const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_ATOP, uint8_t>(a, b, dst, aA, aB, premulAlpha, divideMode,
                                         {width, height}, mask);
}

// With aA and aB both at 255 the weights are both zero; with one of them at 0, the other source is
// kept whole.
void ownAlphaC_XOR_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                      int premulAlpha, int divideMode, int width, int height,
                      const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_XOR, uint8_t>(a, b, dst, aA, aB, premulAlpha, divideMode, {width, height},
                                        mask);
}

// The alphas do not weaken the other source here: two sources at full weight are added.
void ownAlphaC_PLUS_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                       int premulAlpha, int divideMode, int width, int height,
                       const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_PLUS, uint8_t>(a, b, dst, aA, aB, premulAlpha, divideMode,
                                         {width, height}, mask);
}

// alphaDst is the one alpha image that is written, hence its type without const. It may be null
// when the resulting alpha is not wanted as a separate image.
void ownAlpha_OVER_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                      const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                      int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_OVER, uint8_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha,
                                        divideMode, {width, height}, mask);
}

// A given alpha image must have the depth of dst, so 16-bit alphas cannot be combined with these
// 8-bit colours.
void ownAlpha_IN_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                    const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                    int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_IN, uint8_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha, divideMode,
                                      {width, height}, mask);
}

// The rule is fixed at compile time, while premulAlpha and divideMode remain run-time arguments.
void ownAlpha_OUT_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                     const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                     int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_OUT, uint8_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha, divideMode,
                                       {width, height}, mask);
}

// a and b are not interchangeable: the result takes its coverage from b.
void ownAlpha_ATOP_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                      const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                      int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_ATOP, uint8_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha,
                                        divideMode, {width, height}, mask);
}

// The mask given here is the combined one, or the view of it that belongs to the current piece.
void ownAlpha_XOR_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                     const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                     int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_XOR, uint8_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha, divideMode,
                                       {width, height}, mask);
}

// width and height are those of the current piece when the images are tiled, and of the whole
// common area otherwise.
void ownAlpha_PLUS_8U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                      const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                      int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_PLUS, uint8_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha,
                                        divideMode, {width, height}, mask);
}
