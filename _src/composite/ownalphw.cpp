// The compositing walkers of 16-bit images.
#include "walkers.h"

using namespace zem;

// Gives the compositing templates plain function names for uint16_t samples. The functions keep no
// state and check nothing themselves: they pack width and height into a Size, fix the compositing
// rule as a template argument where there is one, and forward the rest. The ownAlphaC functions
// take alphas as integers and the ownAlpha functions take them as images. The sample type follows
// from the function called, not from the depth of the image, so the caller has to pick the
// matching one.
void ownMultiplySScale_16U(const ZemImage* src, ZemImage* dst, int value, int width, int height,
                           const ZemImage* mask) {
  multiplyByConstant<uint16_t>(*src, *dst, value, {width, height}, mask);
}

// The images are dereferenced here and must not be null; the mask stays a pointer.
void ownMultiplyScale_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int width,
                          int height, const ZemImage* mask) {
  multiplyImages<uint16_t>(*a, *b, *dst, {width, height}, mask);
}

// Works in place: `image` is read and overwritten. By the argument checks, an alphaValue from 0 to
// 65535 is a constant, and one outside that range, such as -1, calls for the image's own alpha
// channel.
void ownPreMultiplyAlpha_16U(ZemImage* image, int alphaValue, int width, int height,
                             const ZemImage* mask) {
  premultiply<uint16_t>(*image, alphaValue, {width, height}, mask);
}

// In the Porter-Duff rule OVER, a covers b, and b shows through by one minus the alpha of a.
// Swapping a and b would compile but change the picture.
void ownAlphaC_OVER_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                        int premulAlpha, int divideMode, int width, int height,
                        const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_OVER, uint16_t>(a, b, dst, aA, aB, premulAlpha, divideMode,
                                          {width, height}, mask);
}

// IN keeps a where b is opaque; the colour of b does not contribute, but its alpha does.
void ownAlphaC_IN_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                      int premulAlpha, int divideMode, int width, int height,
                      const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_IN, uint16_t>(a, b, dst, aA, aB, premulAlpha, divideMode, {width, height},
                                        mask);
}

// OUT is the counterpart of IN: a is weighted by one minus the alpha of b.
void ownAlphaC_OUT_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                       int premulAlpha, int divideMode, int width, int height,
                       const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_OUT, uint16_t>(a, b, dst, aA, aB, premulAlpha, divideMode,
                                         {width, height}, mask);
}

// ATOP weights a by the alpha of b, and b by one minus the alpha of a, so the result has the
// coverage of b.
void ownAlphaC_ATOP_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                        int premulAlpha, int divideMode, int width, int height,
                        const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_ATOP, uint16_t>(a, b, dst, aA, aB, premulAlpha, divideMode,
                                          {width, height}, mask);
}

// XOR weights each source by one minus the alpha of the other, so two opaque sources cancel out.
void ownAlphaC_XOR_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                       int premulAlpha, int divideMode, int width, int height,
                       const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_XOR, uint16_t>(a, b, dst, aA, aB, premulAlpha, divideMode,
                                         {width, height}, mask);
}

// PLUS adds both sources at full weight, so a sum can exceed the range of a sample.
void ownAlphaC_PLUS_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                        int premulAlpha, int divideMode, int width, int height,
                        const ZemImage* mask) {
  ownAlphaC<ZEM_COMPOSITE_PLUS, uint16_t>(a, b, dst, aA, aB, premulAlpha, divideMode,
                                          {width, height}, mask);
}

// The alphas are passed in the order A, B, destination, whereas CompositeImages lists the
// destination first. alphaA and alphaB have the same type, so the compiler would not notice an
// exchange.
void ownAlpha_OVER_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                       const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                       int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_OVER, uint16_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha,
                                         divideMode, {width, height}, mask);
}

// alphaB matters most here, as it scales what remains of a.
void ownAlpha_IN_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                     const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                     int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_IN, uint16_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha, divideMode,
                                       {width, height}, mask);
}

// alphaB may be null according to the argument checks, even though OUT depends on the alpha of b.
void ownAlpha_OUT_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                      const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                      int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_OUT, uint16_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha,
                                        divideMode, {width, height}, mask);
}

// Both alphas take part in the colours, but the resulting alpha is that of b.
void ownAlpha_ATOP_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                       const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                       int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_ATOP, uint16_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha,
                                         divideMode, {width, height}, mask);
}

// Symmetric in its sources, provided that the alphas are exchanged together with the images.
void ownAlpha_XOR_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                      const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                      int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_XOR, uint16_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha,
                                        divideMode, {width, height}, mask);
}

// Last of the six rules; checkModes refuses type numbers above this one.
void ownAlpha_PLUS_16U(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                       const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                       int width, int height, const ZemImage* mask) {
  ownAlpha<ZEM_COMPOSITE_PLUS, uint16_t>(a, b, dst, alphaA, alphaB, alphaDst, premulAlpha,
                                         divideMode, {width, height}, mask);
}
