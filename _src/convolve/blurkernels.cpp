// The box blur of one block, by running sums: down each column, then along the row of column sums.
#include "blur.h"
#include "windowrows.h"

namespace zem {
namespace {

// Column sums are kept as Column and updated as Sum; a window's Sum is scaled as Product.

// For sums of at most 2^29 in magnitude, whose product with a float is exact in a double, and for
// sums below 2^31 whose products round alike in a double.
struct SmallSums {
  using Column = int32_t;
  using Sum = int32_t;
  using Product = double;
  static constexpr int kBits = 29;
};

// For sums below 2^31 that a column may pass by one sample while it moves, whose product with a
// float is exact in a long double. Column sums of 64 bits would take half as long again to move.
struct MiddleSums {
  using Column = int32_t;
  using Sum = int32_t;
  using Product = long double;
  static constexpr int kBits = 31;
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

// Whether each sum of at most `highest` in magnitude, times the scale in a double, rounds to
// whole numbers in every mode as the exact product does. With the scale m * 2^-k, m odd, the exact
// product is the whole number p = sum * m in units of 2^-k, and its rounding depends only on p's
// multiples of a half, 2^(k-1) units, and on whether p lies on one. Below 2^55 a double misses p by
// at most 3 units, and holds every multiple of 2^(k-1) exactly: only a sum whose p lies 1 to 3
// units from such a multiple, and needs more than 53 bits, rounds otherwise. Such sums are the
// multiples of 2^(k-1) away from r / m for r = -3 ... 3, found with m's inverse modulo 2^(k-1).
bool doubleProductsRoundExactly(float scale, int64_t highest) {
  constexpr int kDigits = std::numeric_limits<float>::digits;
  int exponent = 0;
  auto m = static_cast<uint64_t>(std::ldexp(std::frexp(scale, &exponent), kDigits));
  int k = kDigits - exponent;
  const int zeros = std::countr_zero(m);
  m >>= zeros, k -= zeros;
  if (static_cast<uint64_t>(highest) * m < uint64_t{1} << std::numeric_limits<double>::digits)
    return true;
  const uint64_t half = uint64_t{1} << (k - 1);
  uint64_t inverse = m;  // right in 3 bits, and each step doubles them
  for (int bits = 3; bits < 64; bits *= 2) inverse *= 2 - m * inverse;
  for (const uint64_t units : {1, 2, 3}) {
    const uint64_t sum = (units * inverse) & (half - 1);
    if (sum <= static_cast<uint64_t>(highest) || half - sum <= static_cast<uint64_t>(highest))
      return false;
  }
  return true;
}

}  // namespace

bool blurWithRunningSums(const WindowBlock& block, SignedMeans signedMeans) {
  return withRowType(block.depth, [&]<Sample T>() {
    if constexpr (sizeof(T) == 4) {
      return BoxBlur<T, FloatSums>{block, signedMeans}.run();
    } else {
      const int64_t area = block.window.area();
      const auto below = [](int bits) { return int64_t{1} << (bits - 8 * sizeof(T)); };
      // The largest magnitude of a window's sum: signed samples reach half of what unsigned do.
      const int64_t highest = area * std::max(int64_t{kHighest<T>}, -int64_t{kLowest<T>});
      if (highest <= int64_t{1} << SmallSums::kBits) {
        return BoxBlur<T, SmallSums>{block, signedMeans}.run();
      }
      if (area < below(MiddleSums::kBits)) {
        // Where doubles are SSE's and the means are rounded, the faster sums serve most windows.
        const bool rounds = block.depth != ZEM_DEPTH_1U &&
                            (std::unsigned_integral<T> || signedMeans == SignedMeans::kRounded);
        if (!kOnX87<double> && rounds &&
            doubleProductsRoundExactly(blurScale(block.window), highest)) {
          return BoxBlur<T, SmallSums>{block, signedMeans}.run();
        }
        return BoxBlur<T, MiddleSums>{block, signedMeans}.run();
      }
      return BoxBlur<T, LargeSums>{block, signedMeans}.run();
    }
  });
}

}  // namespace zem
