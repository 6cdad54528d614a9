// The colour median of integer pixels for six small windows. Each lane holds a window of its own.
// The windows slide down the image, so only the distances of the entering row are new.
#include "colormedian.h"
#include "shapekernels.h"
#include "vector.h"
#include "views.h"

namespace zem {
namespace {

using namespace simd;

// Neighbouring windows, whose source row y is kept in slot y % kRows. What lives from one row or
// cell to the next is held as Carried vectors: under clang on i386 a vector read back from memory
// as a plain copy, or carried by a loop, goes through general registers.
template <Lane T, int kRows, int kColumns>
class SlidingWindows {
 public:
  // It holds any sum: 24 * 3 * 255 fits 16 bits.
  using Sum = Doubled<T>;
  using V = Vec<Sum>;

  // Takes source row y of `count` windows in place of the oldest row.
  void enter(int y, const T* pixels, ptrdiff_t stride, int count) {
    // With three rows, source row 4 goes into slot 1 and replaces row 1, the one that has just
    // left the windows. This only works if rows enter one by one from 0.
    const int slot = y % kRows;
    load(slot, pixels, stride, count);
    measureWithin(slot);
    // While the first rows come in, only slots 0 to y - 1 hold pixels, so row 1 is measured
    // against slot 0 alone. From y = kRows on, every other slot is measured. In a 5x5 window a new
    // row then costs 10 pairs within itself and 4 * 25 with the others, 110 instead of 300.
    for (int other = 0; other < std::min(y, kRows); ++other) {
      if (other != slot) measureBetween(slot, other);
    }
  }

  // For each window that starts at row y, the first cell with the least sum, counted by rows.
  std::array<Sum, V::kLanes> medianCells(int y) const {
    // The highest start value lets the first real sum win. All lanes look at the same cell at the
    // same time, so the cell counter is equal across the vector, while the least sum and the best
    // cell differ by lane.
    Carried<Sum> least{V::splat(kHighest<Sum>)}, best{V::zero()}, cell{V::zero()};
    for (int r = 0; r < kRows; ++r) {
      // Slots are in order of y % kRows, not from top to bottom. Starting at the slot of row y
      // visits the cells in window order, on which both the cell number and the choice among ties
      // depend. Rows y to y + kRows - 1 must be the last ones entered.
      for (const auto& parts : toRow_[(y + r) % kRows]) {
        V sum = V::zero();
        for (const Carried<Sum>& part : parts) sum = sum + part.get();
        // The comparison is strict, so a later cell with an equal sum doesn't displace an earlier
        // one.
        const V better = greater(least.get(), sum);
        least = select(better, sum, least.get());
        best = select(better, cell.get(), best.get());
        cell = cell.get() + V::splat(1);
      }
    }
    // Lanes past the `count` given to enter() were computed from zero padding, and the caller must
    // ignore them.
    return best.get().lanes();
  }

 private:
  // Samples less the lowest of their type, so that they fit unsigned words.
  using Color = std::array<Carried<Sum>, kColorChannels>;
  using Sums = std::array<Carried<Sum>, kColumns>;

  // Distance is the sum of the absolute differences of the three channels. Swapping a and b gives
  // the same result, which lets the measuring methods use each distance for both cells.
  static V distanceOf(const Color& a, const Color& b) {
    const auto along = [&](int c) {
      // Saturating subtraction leaves zero in the direction that would go negative, so OR gives
      // the absolute difference: for 10 and 250 the two halves are 0 and 240. With 32-bit sums the
      // upper word of each lane is zero on both sides and stays zero, so working by 16-bit words
      // is still right.
      const Vec<uint16_t> p{a[c].get().bits}, q{b[c].get().bits};
      return V{(subtractSaturated(p, q) | subtractSaturated(q, p)).bits};
    };
    return along(0) + along(1) + along(2);
  }

  // Gives running sums for one row of cells, cleared explicitly because the measuring loops add to
  // them from the first pair on.
  static Sums zeros() {
    Sums sums;
    for (Carried<Sum>& sum : sums) sum = V::zero();
    return sums;
  }

  void load(int slot, const T* pixels, ptrdiff_t stride, int count) {
    // One plane per channel, long enough for the last lane's window to reach its last column. Zero
    // filling keeps the unused tail defined when `count` is less than a full vector. A `count`
    // above V::kLanes would overrun the planes.
    Sum planes[kColorChannels][V::kLanes + kColumns - 1] = {};
    for (int x = 0; x < count + kColumns - 1; ++x) {
      for (int c = 0; c < kColorChannels; ++c) {
        // For signed bytes -128 becomes 0 and 127 becomes 255. The shift is the same for every
        // sample, so differences don't change. Only three channels are read, even where pixels are
        // four samples apart.
        planes[c][x] = static_cast<Sum>(pixels[x * stride + c] - kLowest<T>);
      }
    }
    for (int k = 0; k < kColumns; ++k) {
      // Lane n of column k receives pixel n + k, which is column k of the window that starts at
      // pixel n. Neighbouring columns are thus overlapping loads from the same plane.
      for (int c = 0; c < kColorChannels; ++c) colors_[slot][k][c] = V::load(&planes[c][k]);
    }
  }

  // Measures the pairs inside the new row, each once, and credits the distance to both of its
  // cells. With one column there are no pairs, and the zero that is stored replaces the value of
  // the row that was in this slot before.
  void measureWithin(int slot) {
    Sums sums = zeros();
    for (int i = 0; i < kColumns; ++i) {
      for (int j = i + 1; j < kColumns; ++j) {
        const V distance = distanceOf(colors_[slot][i], colors_[slot][j]);
        sums[i] = sums[i].get() + distance;
        sums[j] = sums[j].get() + distance;
      }
      toRow_[slot][i][slot] = sums[i].get();
    }
  }

  // Measures every cell of the new row against every cell of another row and stores the sums in
  // both directions. Writing only one direction would leave the older row's cells with distances
  // to the row that has been overwritten.
  void measureBetween(int slot, int other) {
    Sums otherSums = zeros();
    for (int i = 0; i < kColumns; ++i) {
      Carried<Sum> sum{V::zero()};
      for (int j = 0; j < kColumns; ++j) {
        const V distance = distanceOf(colors_[slot][i], colors_[other][j]);
        sum = sum.get() + distance;
        otherSums[j] = otherSums[j].get() + distance;
      }
      toRow_[slot][i][other] = sum.get();
    }
    // The sums of the other row's cells are complete only after all cells of the new row have been
    // visited, so they are stored last.
    for (int j = 0; j < kColumns; ++j) toRow_[other][j][slot] = otherSums[j].get();
  }

  // Indexed by slot, window column and channel; each vector holds that cell's sample for all the
  // windows at once.
  Color colors_[kRows][kColumns];
  // The total for a cell is the sum over its last index. Keeping the parts apart by slot means
  // that a departing row is dropped by overwriting its part, with no subtraction.
  Carried<Sum> toRow_[kRows][kColumns][kRows];  // from a cell to all the cells in a slot
};

// Filters a strip that is at most one vector wide.
template <Lane T, int kRows, int kColumns>
void filterStrip(const View src, const View dst, Size size) {
  const ptrdiff_t stride = src.stride<T>();
  SlidingWindows<T, kRows, kColumns> windows;
  // The windows reach kRows - 1 rows below the last output row, so a 5x5 strip of 32 rows enters
  // 36. Each strip builds its windows anew and shares no sums with the strip above.
  for (int row = 0; row < size.height + kRows - 1; ++row) {
    windows.enter(row, src.row<const T>(row), stride, size.width);
    // Output row y is ready once the bottom row of its windows has entered; until then there is
    // nothing to write.
    const int y = row - (kRows - 1);
    if (y < 0) continue;
    const auto cells = windows.medianCells(y);
    for (int x = 0; x < size.width; ++x) {
      // A cell number splits into row and column: in a 3x3 window, cell 5 is row 1, column 2. The
      // pixel comes from the source itself, so the rows of this window must still be unchanged
      // here.
      const T* median =
          src.row<const T>(y + cells[x] / kColumns) + (x + cells[x] % kColumns) * stride;
      // Copies three samples only; with four-channel pixels the fourth sample of the destination
      // keeps its value.
      std::memcpy(dst.row<T>(y) + x * stride, median, kColorChannels * sizeof(T));
    }
  }
}

// Strips are no higher than this, so that the next one finds its rows in the cache.
constexpr int kStripRows = 32;

// `src` must point at the top left pixel of the first window, not at its centre. For an output of
// 100 by 50 pixels, a 5x5 window reads 104 by 54.
template <Lane T, int kRows, int kColumns>
void filterShape(const void* src, int srcStep, void* dst, int dstStep, Size size, int channels) {
  // The strip is as wide as one vector of sums, not of samples, because each lane computes one
  // output pixel.
  constexpr Size kStrip{Vec<Doubled<T>>::kLanes, kStripRows};
  // Any channel count other than 4 is treated as three samples per pixel.
  const int stride = channels == 4 ? 4 : kColorChannels;
  const View from = viewOfPixels<T>(src, stride, srcStep);
  const View to = viewOfPixels<T>(dst, stride, dstStep);
  runMmx([=] {
    for (int y = 0; y < size.height; y += kStrip.height) {
      for (int x = 0; x < size.width; x += kStrip.width) {
        // The last strips are cut to what remains: with four lanes, a width of 10 is done as 4, 4
        // and 2.
        filterStrip<T, kRows, kColumns>(from.at(x, y), to.at(x, y),
                                        smallest(kStrip, {size.width - x, size.height - y}));
      }
    }
  });
}

}  // namespace

// The name gives rows before columns, as the template arguments do. With a single row the slot is
// always 0 and only the pairs within the row are measured.
void ownzemColorMedian1x3Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<uint8_t, 1, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
// With a single column all distances are between rows, so each new row adds two per window.
void ownzemColorMedian3x1Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<uint8_t, 3, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian1x5Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<uint8_t, 1, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian5x1Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<uint8_t, 5, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian3x3Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<uint8_t, 3, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian5x5Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<uint8_t, 5, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}

// The signed variants differ only in the sample type, whose lowest value load() subtracts before
// measuring.
void ownzemColorMedian1x3Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<int8_t, 1, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian3x1Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<int8_t, 3, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian1x5Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<int8_t, 1, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian5x1Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<int8_t, 5, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian3x3Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<int8_t, 3, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian5x5Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                  int height, int channels) {
  filterShape<int8_t, 5, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}

// Sixteen-bit samples are summed in 32 bits, since 24 * 3 * 65535 = 4718520 is far beyond a 16-bit
// lane. A vector therefore holds half as many windows as for bytes, and the strips are half as
// wide.
void ownzemColorMedian1x3Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<uint16_t, 1, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian3x1Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<uint16_t, 3, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian1x5Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<uint16_t, 1, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian5x1Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<uint16_t, 5, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian3x3Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<uint16_t, 3, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian5x5Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<uint16_t, 5, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}

// Here -32768 becomes 0 and 32767 becomes 65535, so the differences need the full unsigned word.
void ownzemColorMedian1x3Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<int16_t, 1, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian3x1Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<int16_t, 3, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian1x5Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<int16_t, 1, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian5x1Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<int16_t, 5, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian3x3Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<int16_t, 3, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian5x5Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  filterShape<int16_t, 5, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}

}  // namespace zem
