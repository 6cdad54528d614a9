// Counting the set pixels of 1-bit images, for their norms and histograms.
#include "levelkernels.h"
#include "masks.h"
#include "normkernels.h"

namespace zem {
namespace {

// The set bits of op(rows...), a bitwise function of BitWords.
template <class Op, class... Rows>
int countRow(int width, Op op, Rows... rows) {
  // Whole words are counted first; the pixels past the last whole word are left to the loop over
  // x.
  const int words = width / kBitsPerWord;
  int count = 0;
  for (int i = 0; i < words; ++i) count += std::popcount(op(BitWordReader{rows}[i]...));
  // The rest goes in steps of at most 8 pixels: 13 remaining pixels take one step of 8 and one of
  // 5.
  for (int x = words * kBitsPerWord, few; x < width; x += few) {
    few = std::min(width - x, 8);
    // An op may set bits beyond the few that were read, as kClear does with its complement.
    // Without leadingBits those would be counted as pixels.
    count += std::popcount(op(BitWord{readBits(rows.at(x), few)}...) & leadingBits(few));
  }
  return count;
}

// The same over the selected pixels of a rectangle.
template <class Op, class... Views>
int64_t countOnes(Size size, MaskView mask, Op op, Views... views) {
  // The mask is applied after op, so that complemented bits outside the selection drop out too.
  // Its row must therefore come first among the rows.
  const auto selected = [op](BitWord selector, auto... bits) { return selector & op(bits...); };
  int64_t count = 0;
  for (int y = 0; y < size.height; ++y) {
    // An empty mask takes the plain op and reads no selector.
    count += mask ? countRow(size.width, selected, mask.row(y), views.bits(y)...)
                  : countRow(size.width, op, views.bits(y)...);
  }
  return count;
}

constexpr auto kSet = [](BitWord bits) { return bits; };
constexpr auto kClear = [](BitWord bits) { return ~bits; };
// For 1-bit pixels the exclusive or is |a - b|.
constexpr auto kDifferent = [](BitWord a, BitWord b) { return a ^ b; };

}  // namespace
}  // namespace zem

using namespace zem;

int ownComputeHisto1u(const void* data, int height, int width, int rowStep, int bitOffset) {
  return int(countOnes({width, height}, {}, kSet, viewOfBits(data, bitOffset, rowStep)));
}

// Two passes over the same selection; zeros and ones add up to the number of selected pixels.
void ownComputeHisto1u_Mask(const void* data, int height, int width, int rowStep, int bitOffset,
                            const void* mask, int maskStep, int maskBit, int* zeros, int* ones) {
  const View view = viewOfBits(data, bitOffset, rowStep);
  const MaskView selected = viewOfMask(mask, maskBit, maskStep);
  *zeros = int(countOnes({width, height}, selected, kClear, view));
  *ones = int(countOnes({width, height}, selected, kSet, view));
}

void Norm_1U(const void* a, const void* b, const unsigned char* mask, int aStep, int bStep,
             int maskStep, int aBit, int bBit, int width, int height, int normType, double* out1,
             double* out2) {
  // For a norm that is not served, out1 receives the marker and out2 stays unwritten.
  if (!isServedNorm(normType, b != nullptr)) {
    *out1 = kNormNotServed;
    return;
  }
  // Magnitudes are 0 or 1, and so are their squares.
  const auto part = [&](auto op, auto... views) {
    const int64_t ones = countOnes({width, height}, viewOfMask(mask, 0, maskStep), op, views...);
    // The largest of magnitudes 0 and 1 is 1 as soon as one bit is set, so 37 ones give 1 for
    // ZEM_NORM_C and 37 otherwise. No square root is taken here.
    return double(plainNormOf(normType) == ZEM_NORM_C ? std::min<int64_t>(ones, 1) : ones);
  };
  const View first = viewOfBits(a, aBit, aStep);
  *out1 = b ? part(kDifferent, first, viewOfBits(b, bBit, bStep)) : part(kSet, first);
  // The second result is the norm of b alone under the same mask, from which the caller can form
  // the ratio.
  if (isRelativeNorm(normType)) *out2 = part(kSet, viewOfBits(b, bBit, bStep));
}
