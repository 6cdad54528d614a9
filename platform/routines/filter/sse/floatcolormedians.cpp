// The colour median of float pixels for six small windows, four windows at a time.
//
// Single-precision sums round differently from those that define the result. So they decide only
// where one pixel wins clearly; near ties, infinities and NaNs are settled by the definition.
#include <bit>
#include <cmath>
#include <cstring>

#include "colormedian.h"
#include "rankrows.h"
#include "vectorfloat.h"
#include "views.h"

namespace zem {
namespace {

using namespace simd;

// Either kind of sum is within 2^-19 of the true one, for windows of up to 25 pixels.
constexpr float kClearLead = 1 + 0x1p-16F;

template <int kRows, int kColumns>
class FloatColorMedian {
 public:
  static void run(const void* src, int srcStep, void* dst, int dstStep, Size size, int channels) {
    const int stride = channels == 4 ? 4 : kColorChannels;
    const View from = viewOfPixels<float>(src, stride, srcStep);
    const View to = viewOfPixels<float>(dst, stride, dstStep);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; x += Floats::kLanes) {
        filterPixels(from.at(x, y), to.at(x, y), std::min(size.width - x, Floats::kLanes));
      }
    }
  }

 private:
  static constexpr int kArea = kRows * kColumns;
  using Sums = std::array<Floats, kArea>;

  static const float* cellOf(View windows, int lane, int cell) {
    return windows.row<const float>(cell / kColumns) +
           (lane + cell % kColumns) * windows.stride<float>();
  }

  // Lanes beyond `count` repeat the last window.
  static Sums sumsOf(View windows, int count) {
    std::array<std::array<Floats, kColorChannels>, kArea> colors;
    for (int cell = 0; cell < kArea; ++cell) {
      const auto pixel = [&](int lane) { return cellOf(windows, std::min(lane, count - 1), cell); };
      for (int c = 0; c < kColorChannels; ++c) {
        colors[cell][c] = Floats::of(pixel(0)[c], pixel(1)[c], pixel(2)[c], pixel(3)[c]);
      }
    }
    Sums sums{};
    for (int i = 0; i < kArea; ++i) {
      for (int j = i + 1; j < kArea; ++j) {
        const auto &a = colors[i], &b = colors[j];
        const Floats distance = abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]);
        sums[i] = sums[i] + distance;
        sums[j] = sums[j] + distance;
      }
    }
    return sums;
  }

  static int decideExactly(View windows, int lane) {
    using Exact = ColorDistances<float>;
    std::array<Exact::Cell<Exact::Sum>, kArea> cells;
    for (int cell = 0; cell < kArea; ++cell) {
      std::copy_n(cellOf(windows, lane, cell), kColorChannels, cells[cell].color.begin());
    }
    return Exact::findMedian(cells.data(), kArea);
  }

  static void filterPixels(View windows, View target, int count) {
    const Sums sums = sumsOf(windows, count);
    Floats least = sums[0];
    for (const Floats sum : sums) least = min(least, sum);

    const Floats bound = least * Floats::splat(kClearLead), one = Floats::splat(1);
    Floats contenders = Floats::zero(), winner = Floats::zero();
    for (int cell = 0; cell < kArea; ++cell) {
      const Floats beaten = greater(sums[cell], bound);
      contenders = select(beaten, contenders, contenders + one);
      winner = select(beaten, winner, Floats::splat(static_cast<float>(cell)));
    }

    const unsigned decided = topBits(equal(contenders, one));
    std::array<int32_t, Floats::kLanes> cells;
    storeTruncated(cells.data(), winner);
    std::array<Floats::Lanes, kArea> laneSums;
    if (const unsigned all = (1U << count) - 1; (decided & all) != all) {
      for (int cell = 0; cell < kArea; ++cell) laneSums[cell] = sums[cell].lanes();
    }
    for (int lane = 0; lane < count; ++lane) {
      const bool clear = (decided >> lane & 1) != 0 ||
                         leadsInOneColor(windows, lane, laneSums, least.lanes()[lane],
                                         bound.lanes()[lane], cells[lane]);
      const int cell = clear ? cells[lane] : decideExactly(windows, lane);
      std::memcpy(target.at(lane, 0).data, cellOf(windows, lane, cell),
                  kColorChannels * sizeof(float));
    }
  }

  // Whether the cells that are not clearly beaten all have the colour of `lead`, as where a window
  // repeats an image's border: such cells have the same distances to the others, summed in the
  // same order but for a 0, so they tie exactly, and any of them gives the same pixel. A sum that
  // is not finite leaves the choice to the definition.
  static bool leadsInOneColor(View windows, int lane, const std::array<Floats::Lanes, kArea>& sums,
                              float least, float bound, int lead) {
    if (!std::isfinite(least)) return false;
    const auto bitsOf = [&](int cell, int c) {
      return std::bit_cast<uint32_t>(cellOf(windows, lane, cell)[c]);
    };
    for (int cell = 0; cell < kArea; ++cell) {
      if (sums[cell][lane] > bound) continue;
      for (int c = 0; c < kColorChannels; ++c) {
        if (bitsOf(cell, c) != bitsOf(lead, c)) return false;
      }
    }
    return true;
  }
};

}  // namespace

void ownzemColorMedian1x3Filter32F(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  FloatColorMedian<1, 3>::run(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian3x1Filter32F(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  FloatColorMedian<3, 1>::run(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian1x5Filter32F(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  FloatColorMedian<1, 5>::run(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian5x1Filter32F(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  FloatColorMedian<5, 1>::run(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian3x3Filter32F(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  FloatColorMedian<3, 3>::run(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownzemColorMedian5x5Filter32F(const void* src, int srcStep, void* dst, int dstStep, int width,
                                   int height, int channels) {
  FloatColorMedian<5, 5>::run(src, srcStep, dst, dstStep, {width, height}, channels);
}

}  // namespace zem
