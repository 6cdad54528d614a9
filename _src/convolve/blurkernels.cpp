// The box blur of one block, by running sums: down each column, then along the row of column sums.
#include "blur.h"
#include "windowrows.h"

namespace zem {
namespace {

// Column sums are kept as Column and updated as Sum; a window's Sum is scaled as Product.

// For sums below 2^29, whose product with a float is exact in a double.
struct SmallSums {
  using Column = int32_t;
  using Sum = int32_t;
  using Product = double;
  static constexpr int kBits = 29;
};

struct LargeSums {
  using Column = int64_t;
  using Sum = int64_t;
  using Product = long double;
};

// For 32S and 32F.
struct FloatSums {
  using Column = float;
  using Sum = long double;
  using Product = long double;
};

template <Sample T, class Sums>
class BoxBlur {
 public:
  BoxBlur(const WindowBlock& block, SignedMeans signedMeans)
      : block_{block},
        entering_{block, 1},
        leaving_{block, 1},
        results_{block},
        columns_{block.sourceSize().width, block.channels},
        sums_{block.sourceSize().width, block.channels},
        means_{block.sourceSize().width, block.channels},
        scale_{blurScale(block.window)},
        truncates_{signedMeans == SignedMeans::kTruncated} {}

  bool run() {
    if (!entering_ || !leaving_ || !results_ || !columns_ || !sums_ || !means_) return false;
    startColumns();
    for (int y = 0; y < block_.size.height; ++y) {
      if (y > 0) moveColumns(entering_.at(y - 1 + block_.window.size.height), leaving_.at(y - 1));
      for (int c = 0; c < block_.channels; ++c) sumWindows(columns_.data() + c, sums_.data() + c);
      storeMeans(results_.at<T>(y));
      results_.commit(y);
    }
    return true;
  }

 private:
  using Column = typename Sums::Column;
  using Sum = typename Sums::Sum;
  using Product = typename Sums::Product;

  int columnCount() const { return block_.sourceSize().width * block_.channels; }

  void startColumns() {
    const int count = columnCount();
    Sum* sums = sums_.data();
    std::fill_n(sums, count, 0);
    for (int y = 0; y < block_.window.size.height; ++y) {
      const T* row = entering_.at(y);
      for (int i = 0; i < count; ++i) sums[i] += row[i];
    }
    for (int i = 0; i < count; ++i) columns_[i] = static_cast<Column>(sums[i]);
  }

  void moveColumns(const T* entering, const T* leaving) {
    const int count = columnCount();
    Column* columns = columns_.data();
    for (int i = 0; i < count; ++i) {
      columns[i] = static_cast<Column>((Sum{columns[i]} + entering[i]) - leaving[i]);
    }
  }

  // Of one channel.
  void sumWindows(const Column* columns, Sum* sums) const {
    const ptrdiff_t step = block_.channels;
    const ptrdiff_t span = block_.window.size.width * step;
    const ptrdiff_t last = (block_.size.width - 1) * step;
    Sum sum = 0;
    for (ptrdiff_t i = 0; i < span; i += step) sum += columns[i];
    if constexpr (std::is_floating_point_v<Sum>) sum = roundedTo<double>(sum);
    for (ptrdiff_t i = 0; i < last; i += step) {
      sums[i] = sum;
      sum += Sum{columns[i + span]} - columns[i];
    }
    sums[last] = sum;
  }

  void storeMeans(T* out) const {
    const int count = results_.count();
    const Sum* sums = sums_.data();
    const Product scale = scale_;
    if (block_.depth == ZEM_DEPTH_1U) {
      for (int i = 0; i < count; ++i) out[i] = sums[i] * scale >= 0.5;
    } else if (std::signed_integral<T> && truncates_) {
      storeTruncatedMeans(out, count);
    } else {
      for (int i = 0; i < count; ++i) out[i] = saturateRounded<T>(sums[i] * scale);
    }
  }

  // The means rounded to floats in the caller's mode, and then truncated. Where the x87 would
  // convert, each truncation would set its control word and back: a pass of the build's own does
  // that part.
  void storeTruncatedMeans(T* out, int count) const {
    const Sum* sums = sums_.data();
    const Product scale = scale_;
    if constexpr (kOnX87<double> && std::signed_integral<T>) {
      float* means = means_.data();
      for (int i = 0; i < count; ++i) means[i] = static_cast<float>(sums[i] * scale);
      truncateMeans(means, out, count);
    } else {
      for (int i = 0; i < count; ++i)
        out[i] = saturateTruncated<T>(roundedTo<float>(sums[i] * scale));
    }
  }

  const WindowBlock& block_;
  SourceRows<T> entering_;
  SourceRows<T> leaving_;
  ResultRows results_;
  Buffer<Column> columns_;
  Buffer<Sum> sums_;
  Buffer<float> means_;  // a row's, where they are truncated
  float scale_;
  bool truncates_;
};

}  // namespace

bool blurWithRunningSums(const WindowBlock& block, SignedMeans signedMeans) {
  return withRowType(block.depth, [&]<Sample T>() {
    if constexpr (sizeof(T) == 4) {
      return BoxBlur<T, FloatSums>{block, signedMeans}.run();
    } else {
      const bool small = block.window.area() <= 1 << (SmallSums::kBits - 8 * sizeof(T));
      return small ? BoxBlur<T, SmallSums>{block, signedMeans}.run()
                   : BoxBlur<T, LargeSums>{block, signedMeans}.run();
    }
  });
}

}  // namespace zem
