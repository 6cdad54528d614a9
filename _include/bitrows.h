// Rows of bits, most significant bit first, that may start at any bit of their first byte.
// Nothing here reads or writes a byte that holds none of the bits asked for.
#pragma once

#include <array>
#include <bit>
#include <cstring>

#include "samples.h"

namespace zem {

template <class Byte>
struct BasicBitRow {
  Byte* bytes = nullptr;
  int bit = 0;  // 0 to 7: the place of the first pixel in bytes[0]

  // The row that starts x pixels further on.
  BasicBitRow at(ptrdiff_t x) const { return {bytes + ((bit + x) >> 3), int((bit + x) & 7)}; }

  bool operator[](ptrdiff_t x) const {
    const BasicBitRow row = at(x);
    return (*row.bytes & (0x80 >> row.bit)) != 0;
  }

  void set(ptrdiff_t x, bool value) const {
    const BasicBitRow row = at(x);
    const int selector = 0x80 >> row.bit;
    *row.bytes = static_cast<Byte>(value ? *row.bytes | selector : *row.bytes & ~selector);
  }

  operator BasicBitRow<const uint8_t>() const { return {bytes, bit}; }
};

using BitRow = BasicBitRow<uint8_t>;
using ConstBitRow = BasicBitRow<const uint8_t>;

// The row whose first pixel is bit number `bit`, of any size, counted from `bytes`.
inline BitRow bitRowAt(void* bytes, ptrdiff_t bit) {
  return BitRow{static_cast<uint8_t*>(bytes)}.at(bit);
}
inline ConstBitRow bitRowAt(const void* bytes, ptrdiff_t bit) {
  return ConstBitRow{static_cast<const uint8_t*>(bytes)}.at(bit);
}

// A byte whose first `count` (0 to 8) bits are set.
constexpr uint8_t leadingBits(int count) { return static_cast<uint8_t>(0xFF00 >> count); }

// The first `count` (1 to 8) bits of a row as the leading bits of a byte; the others are 0.
inline uint8_t readBits(ConstBitRow row, int count) {
  int bits = row.bytes[0] << row.bit;
  if (row.bit + count > 8) bits |= row.bytes[1] >> (8 - row.bit);
  return static_cast<uint8_t>(bits & leadingBits(count));
}

// Stores those of the eight `bits` that are set in `selected` at the start of a row.
inline void writeBits(BitRow row, uint8_t bits, uint8_t selected) {
  const auto merge = [](uint8_t& byte, int value, int select) {
    byte = static_cast<uint8_t>((byte & ~select) | (value & select));
  };
  merge(row.bytes[0], bits >> row.bit, selected >> row.bit);
  const int spill = (selected << (8 - row.bit)) & 0xFF;
  if (spill != 0) merge(row.bytes[1], bits << (8 - row.bit), spill);
}

// Eight pixels for each byte of a machine word, in memory order.
using BitWord = std::uintptr_t;
constexpr int kBitsPerWord = 8 * sizeof(BitWord);

// Reads a row word by word, as if it started at a byte boundary.
class BitWordReader {
 public:
  explicit BitWordReader(ConstBitRow row)
      : bytes_{row.bytes},
        following_{row.bytes + (row.bit != 0)},
        shift_{row.bit},
        own_{~BitWord{0} / 0xFF * leadingBits(8 - row.bit)} {}

  BitWord operator[](size_t index) const {
    return ((load(bytes_, index) << shift_) & own_) |
           ((load(following_, index) >> (8 - shift_)) & ~own_);
  }

 private:
  static BitWord load(const uint8_t* bytes, size_t index) {
    BitWord word;
    std::memcpy(&word, bytes + index * sizeof word, sizeof word);
    return word;
  }

  const uint8_t* bytes_;
  const uint8_t* following_;
  int shift_;
  BitWord own_;  // the bits of each byte that do not come from the following one
};

// dst = op(sources...) for `count` pixels. `op` is a bitwise function of BitWords. A source may be
// the destination itself.
template <class Op, class... Rows>
void combineBits(BitRow dst, int count, Op op, Rows... sources) {
  int x = 0;
  const auto combineFew = [&](int few) {
    const BitWord bits = op(BitWord{readBits(sources.at(x), few)}...);
    writeBits(dst.at(x), static_cast<uint8_t>(bits), leadingBits(few));
    x += few;
  };
  if (dst.bit != 0 && count > 0) combineFew(std::min(count, 8 - dst.bit));

  const int words = (count - x) / kBitsPerWord;
  [&, out = dst.at(x).bytes](auto... readers) {
    for (int i = 0; i < words; ++i) {
      const BitWord word = op(readers[i]...);
      std::memcpy(out + i * sizeof word, &word, sizeof word);
    }
  }(BitWordReader{sources.at(x)}...);
  x += words * kBitsPerWord;

  while (x < count) combineFew(std::min(count - x, 8));
}

// The same where `mask` is 1. A mask without bytes selects every pixel.
template <class Op, class... Rows>
void combineBitsMasked(BitRow dst, ConstBitRow mask, int count, Op op, Rows... sources) {
  if (!mask.bytes) return combineBits(dst, count, op, sources...);
  const auto merge = [op](BitWord old, BitWord selected, auto... bits) {
    return (old & ~selected) | (op(bits...) & selected);
  };
  combineBits(dst, count, merge, dst, mask, sources...);
}

inline void copyBits(BitRow dst, ConstBitRow src, int count, ConstBitRow mask = {}) {
  const auto same = [](BitWord bits) { return bits; };
  combineBitsMasked(dst, mask, count, same, src);
}

inline void fillBits(BitRow dst, bool value, int count, ConstBitRow mask = {}) {
  combineBitsMasked(dst, mask, count, [value] { return value ? ~BitWord{0} : 0; });
}

// Writes the pixels of a row as samples 0 and 1.
template <Sample T>
void unpackBits(T* dst, ConstBitRow src, int count) {
  for (int x = 0, few; x < count; x += few) {
    few = std::min(count - x, 8);
    const int bits = readBits(src.at(x), few);
    for (int i = 0; i < few; ++i) dst[x + i] = static_cast<T>((bits >> (7 - i)) & 1);
  }
}

// Sets pixel x of a row to isSet(x), for `count` pixels, where `mask` is 1 or has no bytes. isSet
// is asked about every pixel, in order.
template <class Predicate>
void packBits(BitRow dst, int count, Predicate isSet, ConstBitRow mask = {}) {
  for (int x = 0, few; x < count; x += few) {
    few = std::min(count - x, 8);
    int bits = 0;
    for (int i = 0; i < few; ++i) bits |= isSet(x + i) ? 0x80 >> i : 0;
    const uint8_t selected = mask.bytes ? readBits(mask.at(x), few) : leadingBits(few);
    writeBits(dst.at(x), static_cast<uint8_t>(bits), selected);
  }
}

// The first pixel from x on, and below `count`, that has `value`; `count` if there is none.
inline int findBit(ConstBitRow row, int x, int count, bool value) {
  while (x < count) {
    const ConstBitRow here = row.at(x);
    const auto wanted = static_cast<uint8_t>((value ? *here.bytes : ~*here.bytes) << here.bit);
    const int skipped = wanted != 0 ? std::countl_zero(wanted) : 8 - here.bit;
    if (skipped >= count - x) break;
    x += skipped;
    if (wanted != 0) return x;
  }
  return count;
}

// Calls visit(x, length) for each run of set bits among the first `count`. A mask without bytes is
// one run.
template <class Visit>
void forEachRun(ConstBitRow mask, int count, Visit visit) {
  const bool all = !mask.bytes;
  for (int x = all ? 0 : findBit(mask, 0, count, true); x < count;) {
    const int end = all ? count : findBit(mask, x, count, false);
    visit(x, end - x);
    x = findBit(mask, end, count, true);
  }
}

// Byte k of entry b is 0xFF if pixel k of the mask byte b is set, and 0 otherwise: a mask byte's
// eight pixels as mask bytes in memory order.
inline constexpr std::array<std::array<unsigned char, 8>, 256> kMaskBytes = [] {
  std::array<std::array<unsigned char, 8>, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int k = 0; k < 8; ++k) table[bits][k] = (bits & (0x80 >> k)) != 0 ? 0xFF : 0;
  }
  return table;
}();

}  // namespace zem
