// The integer path of compositing, and the scaled products, in vectors.
#include "compositelines.h"
#include "compositerules.h"
#include "vector.h"

namespace zem::simd {
namespace {

// Colours or alphas, as the rules combine them. Their sums saturate.
template <Lane T>
struct Shares {
  Vec<T> lanes;

  // Nothing widens here, unlike the unary plus of a small integer, so a rule written with + keeps
  // its lanes as they are.
  Shares operator+() const { return *this; }
  // A sum beyond the lane's range stops at its top: for bytes 200 + 100 gives 255, not 44.
  Shares operator+(Shares other) const { return {addSaturated(lanes, other.lanes)}; }
};

// Both are scaledProduct: (p + (p >> bits) + 1) >> bits for the product p. For bytes that equals
// (p + 1) * 257 >> 16, which takes one instruction where an unsigned high product is one.
// Without one, the even and the odd bytes multiply where they lie, as words, which spares unpacking
// and packing: p + (p >> 8) + 1 is at most 65280, and its high byte is the result.
struct BytesInWords {
  // The result is left in the high byte. For 128 * 255, p is 32640, and 32640 + 127 + 1 = 32768,
  // whose high byte is 128, so a factor of 255 changes nothing.
  static Vec<uint16_t> roundedUp(Vec<uint16_t> p) { return p + (p >> 8) + Vec<uint16_t>::splat(1); }
  static Vec<uint16_t> even(Vec<uint16_t> words) { return words & Vec<uint16_t>::splat(0xFF); }
  static Vec<uint16_t> odd(Vec<uint16_t> words) { return words >> 8; }
  // The odd bytes' results from their words as roundedUp gives them, beside the even ones'.
  static Vec<uint8_t> join(Vec<uint16_t> evenResults, Vec<uint16_t> oddRounded) {
    // The even results must be shifted down already and be at most 255, as they are not masked and
    // a higher bit would spill into the odd byte beside them. The mask drops the low byte of the
    // odd words, which is only the remainder.
    return (evenResults | (oddRounded & Vec<uint16_t>::splat(0xFF00))).as<uint8_t>();
  }
};

// Both branches give the same bytes, so which one is built affects speed and not results. The
// choice is made at compile time.
Vec<uint8_t> scaledProducts(Vec<uint8_t> x, Vec<uint8_t> y) {
  if constexpr (raw::kUnsignedMultiplyHigh) {
    const auto scaled = [](Vec<int16_t> products) {
      // The words are multiplied as signed ones, but the low 16 bits are the same either way: 255
      // * 255 wraps to -511, which reads as 65025 again here.
      const auto p = products.as<uint16_t>();
      // The largest p is 65025, so adding 1 cannot wrap. Then 65026 * 257 >> 16 is 255, as 255 *
      // 255 should give.
      return multiplyHigh(p + Vec<uint16_t>::splat(1), Vec<uint16_t>::splat(257)).as<int16_t>();
    };
    // The scaled words lie between 0 and 255, so the narrowing's saturation alters none of them;
    // it only packs the two halves back in order.
    return narrowSaturated<uint8_t>(scaled(widenLow(x) * widenLow(y)),
                                    scaled(widenHigh(x) * widenHigh(y)));
  } else {
    using W = BytesInWords;
    const Vec<uint16_t> a = x.as<uint16_t>(), b = y.as<uint16_t>();
    // The even results are shifted down to the low bytes, while the odd ones stay unshifted, since
    // their high byte is already where join wants it.
    return W::join(W::roundedUp(W::even(a) * W::even(b)) >> 8, W::roundedUp(W::odd(a) * W::odd(b)));
  }
}

// scaledProducts(scaledProducts(x, y), z), whose first results stay apart, as words.
Vec<uint8_t> scaledProducts(Vec<uint8_t> x, Vec<uint8_t> y, Vec<uint8_t> z) {
  if constexpr (raw::kUnsignedMultiplyHigh) {
    // The first product is rounded to a byte before the second is taken; the other branch does the
    // same, so the two agree bit for bit.
    return scaledProducts(scaledProducts(x, y), z);
  } else {
    using W = BytesInWords;
    const Vec<uint16_t> a = x.as<uint16_t>(), b = y.as<uint16_t>(), c = z.as<uint16_t>();
    // Each first result is a word of at most 255, so its product with a byte of z again fits 16
    // bits, and no join and split is needed between the two steps.
    const Vec<uint16_t> even = W::roundedUp(W::even(a) * W::even(b)) >> 8;
    const Vec<uint16_t> odd = W::roundedUp(W::odd(a) * W::odd(b)) >> 8;
    return W::join(W::roundedUp(even * W::even(c)) >> 8, W::roundedUp(odd * W::odd(c)));
  }
}

// Computes (p + (p >> 16) + 1) >> 16 without 32-bit lanes. The result is the high word of p, plus
// 1 where low + high + 1 carries out of 16 bits, which is where low + high reaches 65535.
Vec<uint16_t> scaledProducts(Vec<uint16_t> x, Vec<uint16_t> y) {
  const Vec<uint16_t> high = multiplyHigh(x, y);
  // The saturated sum equals 0xFFFF exactly where the carry occurs. For 65535 * 65535 the high
  // word is 65534 and the low one 1, which add up to 65535, so there is a carry.
  const Vec<uint16_t> carries = equal(addSaturated(x * y, high), Vec<uint16_t>::splat(0xFFFF));
  // A lane that compares equal is all ones, that is -1, so subtracting it adds the carry: 65534
  // becomes 65535.
  return high - carries;
}

// The arithmetic that ruleColour and ruleAlpha are given, so that one statement of each rule
// serves whole vectors. Their products round as scaledProducts does.
template <Lane T>
struct VectorPath {
  static Shares<T> times(Shares<T> x, Shares<T> y) { return {scaledProducts(x.lanes, y.lanes)}; }
  // Flipping the bits of an unsigned lane subtracts it from the lane's maximum: an alpha of 200
  // leaves 55.
  static Shares<T> rest(Shares<T> alpha) { return {~alpha.lanes}; }
};

// Blends one vector of colours. The alphas must already be spread so that each lane holds the
// alpha of the colour in the same lane.
template <int kType, Lane T>
Vec<T> blend(Vec<T> a, Vec<T> b, Vec<T> alphaA, Vec<T> alphaB, bool premultiplied) {
  // These two scale A's colour by its alpha and then by B's, or by what B's leaves.
  constexpr bool kScalesTwice = kType == ZEM_COMPOSITE_IN || kType == ZEM_COMPOSITE_OUT;
  if constexpr (kScalesTwice && std::is_same_v<T, uint8_t>) {
    if (!premultiplied) {
      // B's colour plays no part in these two rules, so its scaling is skipped. With a = 200 and
      // both alphas 128, IN gives 200 -> 100 -> 50; OUT scales the 100 by 127 instead and gives
      // 49.
      return scaledProducts(a, alphaA, kType == ZEM_COMPOSITE_IN ? alphaB : ~alphaB);
    }
  }
  // The rule below expects colours already multiplied by their own alphas, so straight ones are
  // scaled first.
  if (!premultiplied) {
    a = scaledProducts(a, alphaA);
    b = scaledProducts(b, alphaB);
  }
  return ruleColour<kType, VectorPath<T>, Shares<T>>({a}, {b}, {alphaA}, {alphaB}).lanes;
}

// Stores result(i, lanes) for each vector of a row, two at a pass, which share the loop's cost.
// Each vector is stored before the next one is loaded, as dst may be a source.
template <Lane T, class Result>
[[gnu::noinline, gnu::flatten]] void fillRow(T* dst, ptrdiff_t count, Result result) {
  runMmx<true>([=] {
    constexpr int kLanes = Vec<T>::kLanes;
    ptrdiff_t i = 0;
    // The bound is signed, so a row shorter than two vectors makes it negative and skips the loop.
    // With 16 lanes and 40 elements, one pass stores 0 to 31 and leaves 8.
    for (; i <= count - 2 * kLanes; i += 2 * kLanes) {
      result(i, Whole<kLanes>{}).store(dst + i);
      result(i + kLanes, Whole<kLanes>{}).store(dst + i + kLanes);
    }
    // Fewer than two vectors remain. The same `lanes` goes to the loads inside result and to the
    // store, so both cover the same elements; j counts from i, hence the i + j.
    forEachBlock<kLanes>(count - i, [=](ptrdiff_t j, auto lanes) {
      result(i + j, lanes).store(dst + i + j, lanes);
    });
  });
}

template <Lane T>
void scaleByConstant(const T* src, T* dst, int value, int count) {
  fillRow(dst, count, [=](ptrdiff_t i, auto lanes) {
    // The cast keeps only the low bits of value, so it must lie within T: for bytes 255 leaves the
    // samples unchanged, and 256 would act as 0.
    return scaledProducts(Vec<T>::load(src + i, lanes), Vec<T>::splat(static_cast<T>(value)));
  });
}

// Multiplies element by element, so it takes two rows of samples or two of alphas alike. dst may
// be a or b itself, since each vector is loaded before its place is stored.
template <Lane T>
void scale(const T* a, const T* b, T* dst, int count) {
  fillRow(dst, count, [=](ptrdiff_t i, auto lanes) {
    return scaledProducts(Vec<T>::load(a + i, lanes), Vec<T>::load(b + i, lanes));
  });
}

// A null alphaB means that B's alpha is what A's leaves, ~alphaA. alphaA has no such default and
// is loaded in every case, even for premultiplied colours. count is in samples, and both alpha
// rows hold one entry for each sample.
template <int kType, Lane T>
void blendColours(const T* a, const T* alphaA, const T* b, const T* alphaB, T* dst, int count,
                  int premulAlpha) {
  // A loop for each case, which then tests nothing at each vector.
  const auto fill = [=](auto premultiplied, auto withB) {
    fillRow(dst, count, [=](ptrdiff_t i, auto lanes) {
      const auto load = [=](const T* row) { return Vec<T>::load(row + i, lanes); };
      // withB is a constant type, so in the loops made for a null alphaB the load from it is not
      // evaluated.
      return blend<kType>(load(a), load(b), load(alphaA), withB ? load(alphaB) : ~load(alphaA),
                          premultiplied);
    });
  };
  using Yes = std::true_type;
  using No = std::false_type;
  // The flags are tested once for a row and turned into types here; any nonzero premulAlpha counts
  // as set.
  if (premulAlpha) {
    alphaB ? fill(Yes{}, Yes{}) : fill(Yes{}, No{});
  } else {
    alphaB ? fill(No{}, Yes{}) : fill(No{}, No{});
  }
}

template <int kType, Lane T>
void blendAlphas(const T* alphaA, const T* alphaB, T* dst, int count) {
  fillRow(dst, count, [=](ptrdiff_t i, auto lanes) {
    const auto load = [=](const T* row) { return Vec<T>::load(row + i, lanes); };
    // a is initialised before b, which may therefore use its lanes. With a null alphaB, an alpha
    // of 200 in A gives 55 for B.
    const Shares<T> a{load(alphaA)}, b{alphaB ? load(alphaB) : ~a.lanes};
    return ruleAlpha<kType, VectorPath<T>>(a, b).lanes;
  });
}

using Bytes = Vec<uint8_t>;

// The alpha of each pixel in all four of its bytes.
Bytes spreadAlphas(Bytes pixels) {
  // The alpha is the top byte of each 32-bit pixel, and the logical shift leaves it alone in the
  // lowest: 0x80 in the top byte becomes 0x00000080.
  const Vec<uint32_t> alphas = pixels.as<uint32_t>() >> 24;
  // The shift binds before the or, giving 0x00008080; the next line doubles that to 0x80808080.
  const Vec<uint32_t> pairs = alphas | alphas << 8;
  return (pairs | pairs << 16).as<uint8_t>();
}

// The alpha lanes go through the colours' rule, as the colour of a white pixel.
template <int kType, bool kPremultiplied, bool kWithAlpha>
void blendPixels(const uint8_t* a, const uint8_t* b, uint8_t* dst, int width) {
  // The row is counted in bytes, four to a pixel. The widening comes before the multiplication,
  // which is then done in ptrdiff_t and not in int.
  fillRow(dst, ptrdiff_t{4} * width, [=](ptrdiff_t i, auto lanes) {
    // The mask is 0xFF000000 in each pixel, which selects the same byte that spreadAlphas reads.
    const Bytes alphaLanes = Vec<int32_t>::splat(~0xFFFFFF).as<uint8_t>();
    const Bytes x = Bytes::load(a + i, lanes), y = Bytes::load(b + i, lanes);
    // A straight pixel's alpha byte is set to 255, which blend then scales by the alpha back to
    // the alpha itself. In a premultiplied pixel that byte already is white times alpha, so
    // nothing is set.
    const Bytes white = kPremultiplied ? Bytes::zero() : alphaLanes;
    const Bytes result =
        blend<kType>(x | white, y | white, spreadAlphas(x), spreadAlphas(y), kPremultiplied);
    // Where alpha is not to be written, dst's own is read back and stored again, so dst must hold
    // valid pixels beforehand.
    if (!kWithAlpha) return select(alphaLanes, Bytes::load(dst + i, lanes), result);
    // ATOP leaves B's alpha as it is, but two rounded products may add up to less: with alphas 128
    // for A and 1 for B both round to 0. Taking the byte from y avoids that loss.
    return kType == ZEM_COMPOSITE_ATOP ? select(alphaLanes, y, result) : result;
  });
}

// The kernels of one rule, by whether the colours are premultiplied and whether alpha is written.
using PixelKernel = void(const uint8_t* a, const uint8_t* b, uint8_t* dst, int width);

// The order is that of the index 2 * premultiplied + withAlpha used in ownAlpha_Pixels_XR_8U; the
// two must change together.
template <int kType>
constexpr std::array<PixelKernel*, 4> kPixelKernels{
    blendPixels<kType, false, false>, blendPixels<kType, false, true>,
    blendPixels<kType, true, false>, blendPixels<kType, true, true>};

}  // namespace
}  // namespace zem::simd

using namespace zem::simd;

void ownAlpha_Pixels_XR_8U(int type, const uint8_t* a, const uint8_t* b, uint8_t* dst, int width,
                           int premulAlpha, int withAlpha) {
  // type is used directly as an index, so the rules must stand here in the order of their
  // ZEM_COMPOSITE values, counted from 0, and the caller must pass one of these six.
  static constexpr std::array kByType{
      kPixelKernels<ZEM_COMPOSITE_OVER>, kPixelKernels<ZEM_COMPOSITE_IN>,
      kPixelKernels<ZEM_COMPOSITE_OUT>,  kPixelKernels<ZEM_COMPOSITE_ATOP>,
      kPixelKernels<ZEM_COMPOSITE_XOR>,  kPixelKernels<ZEM_COMPOSITE_PLUS>};
  // Comparing with 0 turns any nonzero flag into 1: premulAlpha 5 with withAlpha 0 selects kernel
  // 2.
  kByType[type][2 * (premulAlpha != 0) + (withAlpha != 0)](a, b, dst, width);
}

void ownMpySScale_XR_8U(const uint8_t* src, uint8_t* dst, int value, int count) {
  scaleByConstant(src, dst, value, count);
}

void ownMpyScale_XR_8U(const uint8_t* a, const uint8_t* b, uint8_t* dst, int count) {
  scale(a, b, dst, count);
}

void ownAlpha_I_OVER_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                           const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_OVER>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_OVER_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_OVER>(alphaA, alphaB, dst, count);
}

// Straight bytes take blend's short way, where b does not affect the result, but the row is still
// loaded and must be readable.
void ownAlpha_I_IN_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                         const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_IN>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_IN_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_IN>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_OUT_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                          const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_OUT>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_OUT_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_OUT>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_ATOP_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                           const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_ATOP>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_ATOP_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_ATOP>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_XOR_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                          const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_XOR>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_XOR_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_XOR>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_PLUS_XR_8U(const uint8_t* a, const uint8_t* alphaA, const uint8_t* b,
                           const uint8_t* alphaB, uint8_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_PLUS>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

// With a null alphaB each alpha is added to its own complement, so the row becomes 255 throughout.
void ownAlpha_A_PLUS_XR_8U(const uint8_t* alphaA, const uint8_t* alphaB, uint8_t* dst, int count) {
  blendAlphas<ZEM_COMPOSITE_PLUS>(alphaA, alphaB, dst, count);
}

// The range of value is 0 to 65535 here, and 65535 leaves each sample unchanged: for a sample of 1
// the low word alone is 65535, which gives the carry.
void ownMpySScale_XR_16U(const uint16_t* src, uint16_t* dst, int value, int count) {
  scaleByConstant(src, dst, value, count);
}

void ownMpyScale_XR_16U(const uint16_t* a, const uint16_t* b, uint16_t* dst, int count) {
  scale(a, b, dst, count);
}

void ownAlpha_I_OVER_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                            const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_OVER>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_OVER_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                            int count) {
  blendAlphas<ZEM_COMPOSITE_OVER>(alphaA, alphaB, dst, count);
}

// Unlike the byte version, this has no short way for straight colours: both rows are scaled by
// their alphas before the rule is applied.
void ownAlpha_I_IN_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                          const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_IN>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_IN_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                          int count) {
  blendAlphas<ZEM_COMPOSITE_IN>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_OUT_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                           const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_OUT>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_OUT_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                           int count) {
  blendAlphas<ZEM_COMPOSITE_OUT>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_ATOP_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                            const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_ATOP>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_ATOP_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                            int count) {
  blendAlphas<ZEM_COMPOSITE_ATOP>(alphaA, alphaB, dst, count);
}

void ownAlpha_I_XOR_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                           const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_XOR>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_XOR_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                           int count) {
  blendAlphas<ZEM_COMPOSITE_XOR>(alphaA, alphaB, dst, count);
}

// Sums stop at 65535: premultiplied samples of 40000 and 30000 give 65535 and do not wrap to 4464.
void ownAlpha_I_PLUS_XR_16U(const uint16_t* a, const uint16_t* alphaA, const uint16_t* b,
                            const uint16_t* alphaB, uint16_t* dst, int count, int premulAlpha) {
  blendColours<ZEM_COMPOSITE_PLUS>(a, alphaA, b, alphaB, dst, count, premulAlpha);
}

void ownAlpha_A_PLUS_XR_16U(const uint16_t* alphaA, const uint16_t* alphaB, uint16_t* dst,
                            int count) {
  blendAlphas<ZEM_COMPOSITE_PLUS>(alphaA, alphaB, dst, count);
}
