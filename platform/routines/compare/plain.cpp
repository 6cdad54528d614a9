// The comparison kernels in plain code.
#include <array>
#include <cmath>

#include "comparison.h"
#include "masks.h"
#include "pointwise.h"

namespace zem {
namespace {

// Pixels are judged a stretch at a time, channel by channel, which a compiler can vectorise.
constexpr int kStretch = 256;

// Eight flags, each 0 or 1, as the bits of a byte. The product gathers four in its top byte.
uint8_t packFlags(const uint8_t* flags) {
  std::array<uint32_t, 2> halves;
  std::memcpy(halves.data(), flags, sizeof halves);
  return static_cast<uint8_t>(((halves[0] << 4 | halves[1]) * 0x08040201) >> 24);
}

// A short run in a loop that the compiler keeps scalar, where its vectors' tests and tails take
// longer than the comparisons. Every argument travels in a register: a closure of the same
// pointers went through the stack, in vectors built from narrower stores, and each call waited for
// them.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunknown-attributes"
#endif
template <Sample T, class Holds>
[[gnu::optimize("no-tree-vectorize", "no-tree-slp-vectorize")]] void judgeShortRun(
    uint8_t* flags, ptrdiff_t count, const T* first, ptrdiff_t aStride, const T* second,
    ptrdiff_t bStride, Holds holds) {
#ifdef __clang__
#pragma clang loop vectorize(disable)
#endif
  for (ptrdiff_t i = 0; i < count; ++i) flags[i] &= holds(first[i * aStride], second[i * bStride]);
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

template <Sample T, class Holds>
void judge(uint8_t* flags, int count, View a, View b, Holds holds) {
  const T* const first = a.row<T>(0);
  const T* const second = b.row<T>(0);
  const ptrdiff_t aStride = a.stride<T>();
  const ptrdiff_t bStride = b.stride<T>();
  if (kPlainCodeHasVectors && count < kShortRun) {
    judgeShortRun(flags, count, first, aStride, second, bStride, holds);
  } else if (aStride == 1 && bStride == 1) {
    for (int i = 0; i < count; ++i) flags[i] &= holds(first[i], second[i]);
  } else {
    for (int i = 0; i < count; ++i) flags[i] &= holds(first[i * aStride], second[i * bStride]);
  }
}

// `holds` takes a sample of each source, or the only source's twice.
template <Sample T, class Holds>
void compareSamples(const Comparison& block, Holds holds) {
  const View a = viewOfRegion(*block.img1);
  const View b = block.img2 ? viewOfRegion(*block.img2) : a;
  const View res = viewOfResult(block);
  const MaskView mask = viewOfMask(block.mask);
  const int channels = processedChannels(*block.img1);
  for (int y = 0; y < block.size.height; ++y) {
    for (int x = 0, count; x < block.size.width; x += count) {
      count = std::min(block.size.width - x, kStretch);
      std::array<uint8_t, kStretch> flags;
      flags.fill(1);
      for (int c = 0; c < channels; ++c) {
        judge<T>(flags.data(), count, a.at(x, y).channel(c), b.at(x, y).channel(c), holds);
      }
      std::array<uint8_t, kStretch / 8> bits;
      for (int i = 0; 8 * i < count; ++i) bits[i] = packFlags(flags.data() + ptrdiff_t{8} * i);
      copyBits(res.bits(y).at(x), {bits.data()}, count, mask.at(x, y).first);
    }
  }
}

// A relation between bits is its truth table, applied to whole words.
template <class Holds>
void compareBits(const Comparison& block, Holds holds) {
  const auto row = [&](int a, int b) {
    return holds(a, block.img2 ? b : block.value.integer) ? ~BitWord{0} : 0;
  };
  const std::array<BitWord, 4> table{row(0, 0), row(0, 1), row(1, 0), row(1, 1)};
  const auto op = [table](BitWord a, BitWord b) {
    return (~a & ((~b & table[0]) | (b & table[1]))) | (a & ((~b & table[2]) | (b & table[3])));
  };
  const View a = viewOfFirstPlane(*block.img1);
  const View b = block.img2 ? viewOfFirstPlane(*block.img2) : a;
  const View res = viewOfResult(block);
  const MaskView mask = viewOfMask(block.mask);
  for (int y = 0; y < block.size.height; ++y) {
    combineBitsMasked(res.bits(y), mask.row(y), block.size.width, op, a.bits(y), b.bits(y));
  }
}

void fillResult(const Comparison& block, bool value) {
  const View res = viewOfResult(block);
  const MaskView mask = viewOfMask(block.mask);
  for (int y = 0; y < block.size.height; ++y)
    fillBits(res.bits(y), value, block.size.width, mask.row(y));
}

template <class Holds>
void compareExactly(const Comparison& block, Holds holds) {
  if (block.img1->depth == ZEM_DEPTH_1U) return compareBits(block, holds);
  withSampleType(block.img1->depth, [&]<Sample T>() {
    if (block.img2) return compareSamples<T>(block, holds);
    // A constant outside the samples' range stands in the same relation to all of them.
    if (!isInRange(block.value, block.img1->depth))
      return fillResult(block, holds(0, block.value.integer));
    compareSamples<T>(block, [=, value = block.value.as<T>()](T a, T) { return holds(a, value); });
  });
}

void compareWithinEps(const Comparison& block) {
  const auto near = [eps = block.eps](long double a, long double b) {
    return !(eps <= std::abs(a - b));
  };
  if (block.img2) return compareSamples<float>(block, near);
  compareSamples<float>(block,
                        [=, value = block.value.real](float a, float) { return near(a, value); });
}

}  // namespace

void compareInPlainCode(const Comparison& block) {
  switch (block.relation) {
    case Relation::kLess: return compareExactly(block, [](auto a, auto b) { return a < b; });
    case Relation::kGreater: return compareExactly(block, [](auto a, auto b) { return a > b; });
    case Relation::kEqual: return compareExactly(block, [](auto a, auto b) { return a == b; });
    case Relation::kWithinEps: return compareWithinEps(block);
  }
}

}  // namespace zem
