// The wavelet decomposition and reconstruction: rows are filtered into a ring, and columns from it.
#include <numeric>

#include "kernels.h"
#include "wavelet.h"

namespace zem {
namespace {

const WaveletKernels& kKernels = kWaveletKernels;

constexpr auto kByteValues = [] {
  std::array<float, 256> values{};
  std::iota(values.begin(), values.end(), 0);
  return values;
}();

// How many samples before its position a filter reaches. After it, that is its offset.
int leftBorder(const ZemWtFilter& filter) { return filter.length - filter.offset - 1; }

int wrapped(int64_t index, int64_t period) {
  return static_cast<int>((index % period + period) % period);
}

// A row with margins that continue it periodically.
class PeriodicLine {
 public:
  bool allocate(int64_t period, int before, int after) {
    period_ = period;
    before_ = before;
    after_ = after;
    return samples_.allocate(before + period + after);
  }

  float* data() const { return samples_.data() + before_; }

  void fillMargins() const {
    for (ptrdiff_t i = 1; i <= before_; ++i) data()[-i] = data()[period_ - i];
    for (ptrdiff_t i = 0; i < after_; ++i) data()[period_ + i] = data()[i];
  }

 private:
  Buffer<float> samples_;
  ptrdiff_t period_ = 0;
  int before_ = 0;
  int after_ = 0;
};

// The latest rows of an endless sequence. Each is kept twice, so that any window is contiguous.
class RowRing {
 public:
  bool allocate(int width, int64_t rows) {
    // An odd number of 32-byte blocks spreads the rows over the sets of a cache.
    constexpr int kBlock = 32 / sizeof(float);
    stride_ = ((int64_t{width} + kBlock - 1) / kBlock | 1) * kBlock;
    width_ = width;
    rows_ = rows;
    return samples_.allocate(2, rows, stride_);
  }

  int step() const { return static_cast<int>(stride_ * sizeof(float)); }

  // The row with this number, followed by the later ones.
  float* from(int64_t row) const { return samples_.data() + wrapped(row, rows_) * stride_; }

  // After from(row) has been written.
  void commit(int64_t row) const { kKernels.copy(from(row), from(row) + rows_ * stride_, width_); }

 private:
  Buffer<float> samples_;
  int64_t stride_ = 0;
  int64_t rows_ = 0;
  int width_ = 0;
};

float* bandRow(const ZemImage* band, int row) { return viewOfImage(*band).row<float>(row); }

// One half of a reconstruction: the rows that two bands give, and the filter for their columns.
class Upsampler {
 public:
  Upsampler(const ZemWtFilter& filter, const ZemImage* lowBand, const ZemImage* highBand)
      : filter_{filter},
        bands_{lowBand, highBand},
        evenCount_{filter.length - filter.length / 2},
        next_{filter.offset / 2 - evenCount_ + 1} {}

  bool allocate(int width) {
    if (!ring_.allocate(width, evenCount_) || !taps_.allocate(filter_.length)) return false;
    for (int c = 0; c < filter_.length; ++c)
      taps_[c / 2 + (c % 2 == 0 ? 0 : evenCount_)] = filter_.taps[c];
    return true;
  }

  struct Window {
    const float* rows;
    const float* taps;
    int count;
  };

  // What output row y sums: zeros lie between the rows, so only every second tap counts.
  // filterRow(lowRow, highRow, result) makes each row that is still missing.
  template <class FilterRow>
  Window windowFor(int y, FilterRow filterRow) {
    const int64_t position = int64_t{y} + filter_.offset;
    for (; next_ <= position / 2; ++next_) {
      const int row = wrapped(next_, bands_[0]->height);
      filterRow(bandRow(bands_[0], row), bandRow(bands_[1], row), ring_.from(next_));
      ring_.commit(next_);
    }
    const bool even = position % 2 == 0;
    const int count = even ? evenCount_ : filter_.length / 2;
    return {ring_.from(next_ - count), taps_.data() + (even ? 0 : evenCount_), count};
  }

  int step() const { return ring_.step(); }

 private:
  const ZemWtFilter& filter_;
  std::array<const ZemImage*, 2> bands_;
  int evenCount_;
  int64_t next_;
  RowRing ring_;
  Buffer<float> taps_;  // the even ones, then the odd ones
};

}  // namespace

bool decompose(const ZemWtFilter& low, const ZemWtFilter& high, const ZemImage& src,
               const Bands& bands) {
  const Rect region = regionOf(src);
  const Size half = sizeOf(*bands[0]);
  const std::array filters{&low, &high};
  const int before = std::max(leftBorder(low), leftBorder(high));
  const int after = std::max(low.offset, high.offset);
  PeriodicLine line;
  std::array<RowRing, 2> rings;
  const auto allocateRing = [&](RowRing& ring) {
    return ring.allocate(half.width, int64_t{before} + 1 + after);
  };
  if (!line.allocate(int64_t{2} * half.width, before, after) || !allocateRing(rings[0]) ||
      !allocateRing(rings[1]))
    return false;

  // An odd size repeats its last sample, or row.
  const auto filterRow = [&](int64_t row) {
    const int y = std::min(wrapped(row, int64_t{2} * half.height), region.height - 1);
    kKernels.convert(viewOfImage(src).at(region.origin()).row<uint8_t>(y), line.data(),
                     region.width, kByteValues.data());
    line.data()[2 * half.width - 1] = line.data()[region.width - 1];
    line.fillMargins();
    for (int f = 0; f < 2; ++f) {
      kKernels.down(line.data() + filters[f]->offset, rings[f].from(row), half.width,
                    filters[f]->taps, filters[f]->length);
      rings[f].commit(row);
    }
  };
  int64_t next = -before;
  for (int j = 0; j < half.height; ++j) {
    while (next <= int64_t{2} * j + after) filterRow(next++);
    for (int band = 0; band < 4; ++band) {
      const RowRing& ring = rings[band / 2];
      const ZemWtFilter& filter = *filters[band % 2];
      kKernels.column(ring.from(int64_t{2} * j - leftBorder(filter)), half.width, ring.step(),
                      bandRow(bands[band], j), filter.taps, filter.length);
    }
  }
  kKernels.finish();
  return true;
}

bool reconstruct(const ZemWtFilter& low, const ZemWtFilter& high, const Bands& bands,
                 const ZemImage& dst) {
  const Rect region = regionOf(dst);
  const int halfWidth = bands[0]->width;
  PeriodicLine line;
  Upsampler lowHalf{low, bands[0], bands[2]};
  Upsampler highHalf{high, bands[1], bands[3]};
  const int before = std::max(leftBorder(low), leftBorder(high)) / 2;
  const int after = (std::max(low.offset, high.offset) + 1) / 2;
  if (!line.allocate(halfWidth, before, after) || !lowHalf.allocate(region.width) ||
      !highHalf.allocate(region.width))
    return false;

  const auto upsample = [&](OwnWtUp* kernel, const ZemWtFilter& filter, const float* row,
                            float* result) {
    kKernels.copy(row, line.data(), halfWidth);
    line.fillMargins();
    kernel(line.data() - leftBorder(filter) / 2, result, region.width, filter.taps, filter.length,
           leftBorder(filter) % 2);
  };
  const auto filterRow = [&](const float* lowRow, const float* highRow, float* result) {
    upsample(kKernels.up, low, lowRow, result);
    upsample(kKernels.upAndAdd, high, highRow, result);
  };
  for (int y = 0; y < region.height; ++y) {
    const Upsampler::Window a = lowHalf.windowFor(y, filterRow);
    const Upsampler::Window b = highHalf.windowFor(y, filterRow);
    kKernels.dualColumn(a.rows, b.rows, region.width, lowHalf.step(),
                        viewOfImage(dst).at(region.origin()).row<uint8_t>(y), a.taps, a.count,
                        b.taps, b.count);
  }
  kKernels.finish();
  return true;
}

}  // namespace zem
