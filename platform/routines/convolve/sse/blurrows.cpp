// The box blur of 8U and 32F pixels: running sums down the columns, then along each row of them.
#include "blurrows.h"

#include "masks.h"
#include "vector.h"
#include "vectorfloat.h"

namespace zem::simd {
namespace {

// A rectangle to blur. The sums run over whole source pixels, alpha included.
struct Box {
  View src;  // the first cell of the first window
  Size size;
  Size window;
  int lanes;  // the samples in a source pixel
  float scale;

  int count() const { return size.width * lanes; }
  int columnCount() const { return (size.width + window.width - 1) * lanes; }
};

class ByteMeans {
 public:
  using Value = uint8_t;

  // Up to these, a column's sum fits 16 bits and single precision finds the exact mean.
  static constexpr int kMostRows = 257;
  static constexpr int kMostCells = 4096;

  explicit ByteMeans(const Box& box)
      : box_{box}, columns_{box.columnCount()}, totals_{int64_t{box.columnCount()} + box.lanes} {
    // Where a mean lies halfway, the error of the scale decides, and a float product would lose it.
    // A quarter added to the sum decides in the same way, and moves no other mean across a half.
    // Under a directed rounding the product and its conversion round the same way, which together
    // round the exact product so; there a quarter would take a 0 to 1.
    const double unit = double{box.scale} * box.window.width * box.window.height;
    nudge_ = !conversionsRoundToNearest() ? 0.0f : unit > 1 ? 0.25f : unit < 1 ? -0.25f : 0.0f;
  }

  explicit operator bool() const { return columns_ && totals_; }

  void start() {
    const int count = box_.columnCount();
    uint16_t* columns = columns_.data();
    std::fill_n(columns, count, 0);
    runMmx([=, this] {
      for (int y = 0; y < box_.window.height; ++y) {
        const uint8_t* row = box_.src.row<uint8_t>(y);
        forEachBlock<Columns::kLanes>(count, [=](ptrdiff_t i, auto lanes) {
          (Columns::load(columns + i, lanes) + loadColumns(row + i, lanes))
              .store(columns + i, lanes);
        });
      }
    });
  }

  void moveDown(const uint8_t* entering, const uint8_t* leaving) {
    uint16_t* columns = columns_.data();
    runMmx([=, this] {
      forEachBlock<Columns::kLanes>(box_.columnCount(), [=](ptrdiff_t i, auto lanes) {
        const Columns change = loadColumns(entering + i, lanes) - loadColumns(leaving + i, lanes);
        (Columns::load(columns + i, lanes) + change).store(columns + i, lanes);
      });
    });
  }

  // The sums of the windows are exact.
  void store(uint8_t* means) {
    switch (box_.lanes) {
      case 1: return storeInVectors<1>(means);
      case 2: return storeInVectors<2>(means);
      case 4:
        if constexpr (Sums::kLanes >= 4) return storeInVectors<4>(means);
        [[fallthrough]];
      default: return storeFromTotals(means);
    }
  }

 private:
  using Columns = Vec<uint16_t>;
  using Sums = Vec<int32_t>;
  static constexpr int kBlock = 2 * Floats::kLanes;

  template <class Count>
  static Columns loadColumns(const uint8_t* from, Count lanes) {
    return loadWidened(from, lanes).template as<uint16_t>();
  }

  // The means of `count` sums, which the conversion limits to the bytes' range: a directed rounding
  // takes a mean of 255 to 256 where the scale lies above the window's reciprocal.
  void storeMeans(uint8_t* means, const int32_t* sums, int count) const {
    const Floats nudge = Floats::splat(nudge_), scale = Floats::splat(box_.scale);
    const auto meansOf = [&](int k) { return (Floats::load(sums + k) + nudge) * scale; };
    for (int k = 0; k < count; k += 2 * Floats::kLanes) {
      convertLanes<true>(means + k, meansOf(k), meansOf(k + Floats::kLanes),
                         std::min(count - k, 2 * Floats::kLanes));
    }
  }

  // A window's sum is that of the window one pixel before, plus the column that enters and less
  // the one that leaves. kStep, the samples in a pixel, is at most the lanes of a vector.
  template <int kStep>
  void storeInVectors(uint8_t* means) const {
    const ptrdiff_t count = box_.count(), span = ptrdiff_t{box_.window.width} * kStep;
    const uint16_t* columns = columns_.data();
    // sums[k] is the sum of the window at i + k. The first kStep of them are known.
    std::array<int32_t, 2 * kBlock> sums{};
    for (ptrdiff_t k = 0; k < span; ++k) sums[k % kStep] += columns[k];
    storeMeans(means, sums.data(), kStep);
    const ptrdiff_t i = runMmx([&] {
      const auto widened = [=](ptrdiff_t k) { return loadWidened(columns + k).as<int32_t>(); };
      // Lane k holds the sum at i + k % kStep.
      for (int k = kStep; k < kBlock; ++k) sums[k] = sums[k - kStep];
      Sums known = Sums::load(sums.data());
      ptrdiff_t i = 0;
      for (; i + kStep + kBlock <= count; i += kBlock) {
        std::array<int32_t, kBlock> block;
        for (int part = 0; part < kBlock; part += Sums::kLanes) {
          const ptrdiff_t k = i + part;
          known = runningSums<kStep>(widened(k + span) - widened(k)) + known;
          known.store(&block[part]);
          known = repeatTop<kStep>(known);
        }
        storeMeans(means + i + kStep, block.data(), kBlock);
      }
      known.store(sums.data(), kStep);
      return i;
    });
    // Fewer than a block are left.
    const int rest = static_cast<int>(count - i - kStep);
    for (int k = 0; k < rest; ++k)
      sums[k + kStep] = sums[k] + columns[i + k + span] - columns[i + k];
    if (rest > 0) storeMeans(means + i + kStep, sums.data() + kStep, rest);
  }

  // A window's sum is the difference of two running totals along the row, which may wrap.
  void storeFromTotals(uint8_t* means) {
    const ptrdiff_t step = box_.lanes, count = box_.columnCount();
    const uint16_t* columns = columns_.data();
    uint32_t* totals = totals_.data();
    for (ptrdiff_t channel = 0; channel < step; ++channel) {
      uint32_t total = 0;
      totals[channel] = 0;
#pragma GCC unroll 8
      for (ptrdiff_t i = channel; i < count; i += step) totals[i + step] = total += columns[i];
    }
    const uint32_t* after = totals + ptrdiff_t{box_.window.width} * step;
    forEachBlock<kBlock>(box_.count(), [=, this](ptrdiff_t i, auto lanes) {
      int32_t sums[kBlock] = {};
      for (int k = 0; k < lanes; ++k) sums[k] = static_cast<int32_t>(after[i + k] - totals[i + k]);
      storeMeans(means + i, sums, lanes);
    });
  }

  const Box& box_;
  Buffer<uint16_t> columns_;
  Buffer<uint32_t> totals_;
  float nudge_;
};

// The results depend on extended precision, which no vector has. What this gains over the general
// kernel is that a window's sum never leaves its register.
class FloatMeans {
 public:
  using Value = float;

  explicit FloatMeans(const Box& box) : box_{box}, columns_{box.columnCount()} {}

  explicit operator bool() const { return bool{columns_}; }

  void start() {
    for (int i = 0; i < box_.columnCount(); ++i) {
      long double sum = 0;
      for (int y = 0; y < box_.window.height; ++y) sum += box_.src.row<float>(y)[i];
      columns_[i] = static_cast<float>(sum);
    }
  }

  void moveDown(const float* entering, const float* leaving) {
    float* columns = columns_.data();
    for (int i = 0, count = box_.columnCount(); i < count; ++i) {
      columns[i] = static_cast<float>((Extended{columns[i]} + entering[i]) - leaving[i]);
    }
  }

  void store(float* means) const {
    const ptrdiff_t step = box_.lanes, count = box_.count(), span = box_.window.width * step;
    const float* columns = columns_.data();
    const Extended scale = box_.scale;
    for (ptrdiff_t channel = 0; channel < step; ++channel) {
      Extended sum = 0;
      for (ptrdiff_t i = channel; i < span; i += step) sum += columns[i];
      sum = roundedTo<double>(sum);
      means[channel] = static_cast<float>(sum * scale);
      for (ptrdiff_t i = channel; i + step < count; i += step) {
        sum += Extended{columns[i + span]} - columns[i];
        means[i + step] = static_cast<float>(sum * scale);
      }
    }
  }

 private:
  using Extended = long double;

  const Box& box_;
  Buffer<float> columns_;
};

bool hasWholePixels(const ZemImage& image) { return !isPlanar(image) && coiOf(image) == 0; }

template <class Means>
int blur(const ZemImage& rect, const ZemImage& dstImage, MaskView mask, Size size, Size window,
         Point anchor, float scale) {
  using T = typename Means::Value;
  if (!hasWholePixels(rect) || !hasWholePixels(dstImage)) return OWN_BLUR_DECLINED;
  const View src = viewOfImage(rect).at(regionOf(rect).origin()).at(-anchor.x, -anchor.y);
  const View dst = viewOfImage(dstImage).at(regionOf(dstImage).origin());
  const Box box{src, size, window, rect.nChannels, scale};
  const int channels = box.lanes - (rect.alphaChannel != 0 ? 1 : 0);
  const bool direct = !mask && channels == box.lanes && channels == dstImage.nChannels;

  Means means{box};
  Buffer<T> row;
  if (!means || (!direct && !row.allocate(box.count()))) return OWN_BLUR_NO_MEMORY;
  means.start();
  for (int y = 0; y < size.height; ++y) {
    if (y > 0) means.moveDown(src.row<T>(y - 1 + window.height), src.row<T>(y - 1));
    means.store(direct ? dst.row<T>(y) : row.data());
    if (direct) continue;
    storeRowMasked(dst.row<T>(y), dst.stride<T>(), row.data(), box.lanes, channels, size.width,
                   mask.row(y));
  }
  return OWN_BLUR_DONE;
}

}  // namespace
}  // namespace zem::simd

using namespace zem;
using namespace zem::simd;

int ownBlur8uVaj(const ZemImage* rect, ZemImage* dst, const ZemImage* mask, int width, int height,
                 int nRows, int nCols, int anchorX, int anchorY, float scale) {
  if (nRows > ByteMeans::kMostRows || int64_t{nRows} * nCols > ByteMeans::kMostCells)
    return OWN_BLUR_DECLINED;
  return blur<ByteMeans>(*rect, *dst, viewOfMask(mask), {width, height}, {nCols, nRows},
                         {anchorX, anchorY}, scale);
}

int ownBlur32fVaj(const ZemImage* rect, ZemImage* dst, const ZemImage* mask, int width, int height,
                  int nRows, int nCols, int anchorX, int anchorY, float scale) {
  return blur<FloatMeans>(*rect, *dst, viewOfMask(mask), {width, height}, {nCols, nRows},
                          {anchorX, anchorY}, scale);
}
