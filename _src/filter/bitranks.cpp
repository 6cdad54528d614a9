// The rank filters of bits, a word of pixels at a time, in every build: a median counts the ones of
// its window; a maximum is the OR and a minimum the AND of a ring of rows, each already combined
// along its windows.
#include <bit>

#include "bitrows.h"
#include "kernels.h"

namespace zem {
namespace {

int wordsFor(int pixels) { return (pixels + kBitsPerWord - 1) / kBitsPerWord; }

// The first `count` (below kBitsPerWord) pixels of a row, laid out as BitWordReader gives them, and
// 0 after them.
BitWord readFewBits(ConstBitRow row, int count) {
  BitWord word = 0;
  for (int x = 0; x < count; x += 8) {
    word |= BitWord{readBits(row.at(x), std::min(count - x, 8))} << x;
  }
  return word;
}

// Calls visit(i, word) for each word i of the first `count` pixels of a row. The last word may
// hold fewer pixels, and 0 after them.
template <class Visit>
void forEachBitWord(ConstBitRow row, int count, Visit visit) {
  const int whole = count / kBitsPerWord;
  const BitWordReader reader{row};
  for (int i = 0; i < whole; ++i) visit(i, reader[i]);
  const int rest = count - whole * kBitsPerWord;
  if (rest > 0) visit(whole, readFewBits(row.at(whole * kBitsPerWord), rest));
}

// Stores the words of destination row y where the block's mask is 1.
void storeBitWords(const WindowBlock& block, int y, const BitWord* words) {
  const ConstBitRow bits{reinterpret_cast<const uint8_t*>(words)};
  copyBits(block.dst.bits(y), bits, block.size.width, block.mask.row(y));
}

// ---- Medians ----

// The median of n bits is 1 where at least n - n / 2 of them are.
int onesForMedian(int64_t cells) { return static_cast<int>(cells - cells / 2); }

// The number of ones that each pixel of a row has seen, in binary: bit p of digit d is digit d of
// pixel p's count, for the pixels of each word.
class BitCounts {
 public:
  BitCounts(int width, int64_t most)
      : width_{width},
        words_{wordsFor(width)},
        digits_{static_cast<int>(std::bit_width(static_cast<uint64_t>(most)))},
        counts_{digits_, words_} {}

  explicit operator bool() const { return static_cast<bool>(counts_); }

  void clear() { std::fill_n(counts_.data(), int64_t{digits_} * words_, BitWord{0}); }

  // Adds the `width` pixels of a row, one to each pixel where the row has a 1.
  void add(ConstBitRow row) {
    forEachBitWord(row, width_, [this](int i, BitWord ones) {
      for (int d = 0; d < digits_; ++d) {
        BitWord& digit = counts_[d * words_ + i];
        const BitWord carry = digit & ones;
        digit ^= ones;
        ones = carry;
      }
    });
  }

  // Word i of the row of pixels whose count is at least `least`, which is below 2 to the digits.
  BitWord atLeast(int i, int least) const {
    // From the highest digit down: the counts known to be above `least`, and those not yet known
    // to be below it.
    BitWord above = 0, notBelow = ~BitWord{0};
    for (int d = digits_ - 1; d >= 0; --d) {
      const BitWord digit = counts_[d * words_ + i];
      if ((least >> d) & 1) {
        notBelow &= digit;
      } else {
        above |= notBelow & digit;
      }
    }
    return above | notBelow;
  }

  int words() const { return words_; }

 private:
  int width_;
  int words_;
  int digits_;
  Buffer<BitWord> counts_;
};

// ---- Extremes ----

template <class Pick>
bool pickInBitWindows(const WindowBlock& block, Pick pick) {
  const Size window = block.window.size;
  const int width = block.size.width, words = wordsFor(width);
  const Buffer<BitWord> ring{window.height, words}, result{words};
  if (!ring || !result) return false;

  for (int row = 0; row < block.sourceSize().height; ++row) {
    BitWord* slot = &ring[row % window.height * words];
    const ConstBitRow bits = block.src.bits(row);
    forEachBitWord(bits, width, [slot](int i, BitWord word) { slot[i] = word; });
    for (int k = 1; k < window.width; ++k) {
      forEachBitWord(bits.at(k), width,
                     [=](int i, BitWord word) { slot[i] = pick(slot[i], word); });
    }
    const int y = row - (window.height - 1);
    if (y < 0) continue;
    std::copy_n(ring.data(), words, result.data());
    for (int r = 1; r < window.height; ++r) {
      for (int i = 0; i < words; ++i) result[i] = pick(result[i], ring[r * words + i]);
    }
    storeBitWords(block, y, result.data());
  }
  return true;
}

}  // namespace

// Counting costs each cell of a window a few operations per word of pixels; the histogram of bytes
// costs each row of a window two per pixel, and more to unpack and pack the row.
bool suitsBitCounting(Size window) {
  constexpr int kMostColumns = 16, kMostCells = 255;
  return window.width <= kMostColumns && int64_t{window.width} * window.height <= kMostCells;
}

bool filterBitMedians(const WindowBlock& block) {
  const Size window = block.window.size;
  BitCounts counts{block.size.width, block.window.area()};
  const Buffer<BitWord> medians{counts.words()};
  if (!counts || !medians) return false;

  const int least = onesForMedian(block.window.area());
  for (int y = 0; y < block.size.height; ++y) {
    counts.clear();
    for (int r = 0; r < window.height; ++r) {
      const ConstBitRow row = block.src.bits(y + r);
      for (int k = 0; k < window.width; ++k) counts.add(row.at(k));
    }
    for (int i = 0; i < counts.words(); ++i) medians[i] = counts.atLeast(i, least);
    storeBitWords(block, y, medians.data());
  }
  return true;
}

bool filterBitMaxima(const WindowBlock& block) {
  return pickInBitWindows(block, [](BitWord a, BitWord b) { return a | b; });
}

bool filterBitMinima(const WindowBlock& block) {
  return pickInBitWindows(block, [](BitWord a, BitWord b) { return a & b; });
}

}  // namespace zem
