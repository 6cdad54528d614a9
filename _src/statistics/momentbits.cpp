// The moment kernels of 1-bit images, which take four pixels at a time from a table.
#include "momentkernels.h"

namespace zem {
namespace {

constexpr int kWordBits = 32;

// The sums of 1, k, k^2 and k^3 over the places k (0 to 3, from the top bit) set in a nibble.
struct NibbleSums {
  double count, first, second, third;
};

constexpr std::array<NibbleSums, 16> kNibbleSums = [] {
  std::array<NibbleSums, 16> table{};
  for (int nibble = 0; nibble < 16; ++nibble) {
    for (int k = 0; k < 4; ++k) {
      if ((nibble & (8 >> k)) == 0) continue;
      table[nibble].count += 1;
      table[nibble].first += k;
      table[nibble].second += k * k;
      table[nibble].third += k * k * k;
    }
  }
  return table;
}();

// Up to 32 pixels, with 0 for those beyond `count`.
uint32_t readWord(ConstBitRow row, int count) {
  uint32_t word = 0;
  for (int x = 0; x < count; x += 8) {
    word |= uint32_t{readBits(row.at(x), std::min(count - x, 8))} << x;
  }
  return word;
}

void addBitMoments(View view, Rect rect, MaskView mask, double* sums) {
  for (int y = 0; y < rect.height; ++y) {
    std::array<double, kMaxMomentOrder + 1> row{};
    for (int x = 0, count; x < rect.width; x += count) {
      count = std::min(rect.width - x, kWordBits);
      uint32_t word = readWord(view.bits(y).at(x), count);
      if (mask) word &= readWord(mask.row(y).at(x), count);
      if (word != 0) ownMoments_1U32(rect.x + x, word, &row[0], &row[1], &row[2], &row[3]);
    }
    addRowMoments(row, rect.y + y, sums);
  }
}

}  // namespace
}  // namespace zem

using namespace zem;

void ownMoments_1U32(int x, uint32_t word, double* s0, double* s1, double* s2, double* s3) {
  // Swapping the halves of each byte puts the nibbles in pixel order.
  uint32_t nibbles = (word & 0x0F0F0F0F) << 4 | (word >> 4 & 0x0F0F0F0F);
  NibbleSums sums{};
  for (double at = x; nibbles != 0; nibbles >>= 4, at += 4) {
    // The binomial expansions of (at + k)^p.
    const NibbleSums& k = kNibbleSums[nibbles & 15];
    sums.count += k.count;
    sums.first += k.first + at * k.count;
    sums.second += k.second + at * (2 * k.first + at * k.count);
    sums.third += k.third + at * (3 * k.second + at * (3 * k.first + at * k.count));
  }
  *s0 += sums.count;
  *s1 += sums.first;
  *s2 += sums.second;
  *s3 += sums.third;
}

void ownMoments1U(int x0, int y0, const void* data, int rowStep, int bitOffset,
                  const unsigned char*, int, int, int width, int height, double* sums) {
  addBitMoments(viewOfBits(data, bitOffset, rowStep), {x0, y0, width, height}, {}, sums);
}

void ownMaskMoments1U(int x0, int y0, const void* data, int rowStep, int bitOffset,
                      const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                      int height, double* sums) {
  addBitMoments(viewOfBits(data, bitOffset, rowStep), {x0, y0, width, height},
                viewOfMask(maskRow, maskBitX, maskStep), sums);
}
