// The fixed filters. Each source row is reduced once, into a ring, and each destination row is made
// from the ring. The rows hold values V: exact ints up to 16 bits, and otherwise floats, for which
// each pass sums in a wider type and rounds once.
#include "fixedweights.h"
#include "kernels.h"
#include "windowrows.h"
#include "zem/convolve.h"
#include "zem/filter.h"

namespace zem {
namespace {

template <Sample V>
constexpr bool kIsFloat = std::is_floating_point_v<V>;

// The type that sums are taken in: double for float rows, so that a pass rounds only when it
// stores, and plain int otherwise.
template <Sample V>
using Exact = std::conditional_t<kIsFloat<V>, double, V>;

// Narrows a finished sum to the row's type. For float rows this is the single rounding of a pass;
// ints go through unchanged.
template <Sample V, class From>
V stored(From value) {
  if constexpr (kIsFloat<V>) {
    return roundedTo<float>(value);
  } else {
    return value;
  }
}

// The sum of weights[k] * sample(k). A sample whose weight is 0 is not read: it may be infinite.
template <Sample V, class Weights, class SampleAt>
[[gnu::always_inline]] inline V weightedSum(const Weights& weights, SampleAt sample) {
  // The sum starts from negative zero because -0.0 + x is x for every x, while a start from +0.0
  // would turn a sum of negative zeros into +0.0. For ints it is simply 0.
  Exact<V> sum = -Exact<V>{0};
#pragma GCC unroll 5
  for (size_t k = 0; k < std::tuple_size_v<Weights>; ++k) {
    if (weights[k] != 0) sum += Exact<V>(weights[k]) * sample(k);
  }
  return stored<V>(sum);
}

// Reached only from finish() with int rows, so the depth is at most 16 bits and the default case
// means 16S.
void saturateRow(const int* sums, void* dst, int count, int depth) {
  switch (depth) {
    case ZEM_DEPTH_1U: return owniSatRow1U(sums, static_cast<uint8_t*>(dst), count);
    case ZEM_DEPTH_8U: return owniSatRow8U(sums, static_cast<uint8_t*>(dst), count);
    case ZEM_DEPTH_8S: return owniSatRow8S(sums, static_cast<int8_t*>(dst), count);
    case ZEM_DEPTH_16U: return owniSatRow16U(sums, static_cast<uint16_t*>(dst), count);
    default: return owniSatRow16S(sums, static_cast<int16_t*>(dst), count);
  }
}

// The rows that a filter works with.
template <Sample V>
class FilterRows {
 public:
  // One work row more than the filter asks for is allocated: the first is the staging row of
  // output(), and the filter's own rows follow it.
  FilterRows(const WindowBlock& block, int workRows, Rounding rounding)
      : block_{block},
        rounding_{rounding},
        source_{block, block.window.size.height},
        results_{block},
        work_{workRows + 1, block.size.width, block.channels} {}

  // To be tested before a row is touched; the filters return false if it does not hold.
  explicit operator bool() const { return source_ && results_ && work_; }
  int count() const { return results_.count(); }

  // Row j of the windows of destination row y.
  const V* source(int y, int j) { return source_.at(y) + j * source_.step(); }

  // Index 0 is the buffer's second row, so a ring never overwrites the staging row. Rows with
  // successive indexes are adjacent, which filterSplit relies on.
  V* work(int index) const { return &work_[(index + 1) * count()]; }

  // Where to put destination row y before finish(y).
  V* output(int y) const {
    // At 32F the results need no conversion and go straight to the result row. At other depths
    // they wait in the staging row until finish() converts them.
    return block_.depth == ZEM_DEPTH_32F ? results_.at<V>(y) : work_.data();
  }

  // To be called once the whole of output(y) is written. Int rows are saturated, float rows of an
  // integer depth are converted with the filter's rounding, and 32F rows are already in place; the
  // commit must come last.
  void finish(int y) const {
    const int depth = block_.depth;
    if constexpr (!kIsFloat<V>) {
      saturateRow(output(y), results_.at<void>(y), count(), depth);
    } else if (depth != ZEM_DEPTH_32F) {
      ownCvrtFtoI(output(y), results_.at<void>(y), count(), 1, bitsPerSample(depth),
                  conversionFlags(depth, rounding_ == Rounding::kTowardZero));
    }
    results_.commit(y);
  }

 private:
  const WindowBlock& block_;
  Rounding rounding_;
  SourceRows<V> source_;
  ResultRows results_;
  Buffer<V> work_;
};

// ---- 3 x 3 ----

template <const SeparableFilter& kFilter, Sample V>
V divided(Exact<V> sum) {
  // Float sums are divided in double and rounded once by the cast.
  if constexpr (kIsFloat<V>) {
    return static_cast<V>(sum / kFilter.divisor);
  } else if constexpr (kFilter.rounding == Rounding::kNearest) {
    // The shift needs a divisor that is a power of two. It rounds halves upwards: with 16, a sum
    // of 24 gives 32 >> 4 = 2, and -24 gives -16 >> 4 = -1.
    return (sum + kFilter.divisor / 2) >> std::countr_zero(unsigned{kFilter.divisor});
  } else {
    // Int division drops the fraction towards zero: -7 / 2 is -3.
    return sum / kFilter.divisor;
  }
}

// Weights each source row along the row into a ring of three, then weights the ring down the
// columns for each destination row.
template <const SeparableFilter& kFilter, Sample V>
bool filterSeparable(const WindowBlock& block) {
  constexpr int kSide = 3;
  FilterRows<V> rows{block, kSide, kFilter.rounding};
  if (!rows) return false;
  const ptrdiff_t count = rows.count(), step = block.channels;
  for (int y = 0; y < block.size.height; ++y) {
    const V* sums[kSide];
    // Source row y + j lives in slot (y + j) % 3, so a row keeps its slot while the window moves
    // down over it.
    for (int j = 0; j < kSide; ++j) sums[j] = rows.work((y + j) % kSide);
    // The first destination row fills all three slots; later ones only add the window's last row.
    // At y = 1 that is source row 3, which goes to slot 0 over source row 0, no longer needed.
    for (int j = y == 0 ? 0 : kSide - 1; j < kSide; ++j) {
      const V* in = rows.source(y, j);
      V* out = rows.work((y + j) % kSide);
      for (ptrdiff_t i = 0; i < count; ++i) {
        out[i] = weightedSum<V>(kFilter.row, [&](size_t k) { return in[i + k * step]; });
      }
    }
    // Source rows begin at the window's left column, so the middle sample is in the second row,
    // one pixel further on.
    const V* centre = rows.source(y, 1) + step;
    V* out = rows.output(y);
    for (ptrdiff_t i = 0; i < count; ++i) {
      Exact<V> sum = weightedSum<V>(kFilter.column, [&](size_t k) { return sums[k][i]; });
      // With a centre weight the result is the weighted middle sample minus the separable sum. The
      // product is rounded to the row's type before the subtraction, and the division comes after
      // it.
      if (kFilter.centre != 0) sum = stored<V>(kFilter.centre * centre[i]) - sum;
      out[i] = divided<kFilter, V>(sum);
    }
    rows.finish(y);
  }
  return true;
}

// ---- 5 x 5 Laplacian and Gaussian ----

constexpr int kLargeSide = 5;
// The kernels are symmetric from top to bottom: window rows 0 and 4 share weights, as do 1 and 3,
// so three sums of a source row serve it at all five heights.
constexpr int kRowKernels = 3;

// The sums of a source row under each row of weights, one after another in `out`.
template <const SymmetricFilter& kFilter, Sample V>
void splitRow(const V* in, ptrdiff_t step, V* __restrict out, ptrdiff_t count) {
  // Dividing the weights beforehand saves a division per sample. With int rows the cast would cut
  // off fractions, so filterSymmetric takes them only for a divisor of 1.
  static constexpr auto kWeights = [] {
    std::array<std::array<V, kLargeSide>, kRowKernels> weights{};
    for (int r = 0; r < kRowKernels; ++r) {
      for (int k = 0; k < kLargeSide; ++k) {
        weights[r][k] = static_cast<V>(double(kFilter.rows[r][k]) / kFilter.divisor);
      }
    }
    return weights;
  }();
  for (ptrdiff_t i = 0; i < count; ++i) {
    const auto sample = [&](size_t k) { return in[i + k * step]; };
    out[i] = weightedSum<V>(kWeights[0], sample);
    out[count + i] = weightedSum<V>(kWeights[1], sample);
    out[2 * count + i] = weightedSum<V>(kWeights[2], sample);
  }
}

// The same for bits, with the weights undivided.
template <const int (&kTable)[kRowKernels][32]>
void splitBits(const int* in, ptrdiff_t /*step*/, int* out, ptrdiff_t count) {
  // Bit k of the pattern is sample i + k, which must be 0 or 1. The start is held one place too
  // high because the loop shifts first: samples 1, 0, 1, 1, 0 start as 26, and become 26 >> 1 | 0
  // << 4 = 13. The step is ignored, so the row must have a single channel.
  int pattern = in[0] << 1 | in[1] << 2 | in[2] << 3 | in[3] << 4;
  for (ptrdiff_t i = 0; i < count; ++i) {
    pattern = pattern >> 1 | in[i + 4] << 4;
    for (int r = 0; r < kRowKernels; ++r) out[r * count + i] = kTable[r][pattern];
  }
}

// Keeps a ring of five source rows, each as three adjacent work rows written by one call of
// `split`, and adds up five of them per destination row.
template <Sample V>
bool filterSplit(const WindowBlock& block, const SymmetricFilter& filter,
                 void split(const V*, ptrdiff_t, V*, ptrdiff_t)) {
  FilterRows<V> rows{block, kLargeSide * kRowKernels, filter.rounding};
  if (!rows) return false;
  const ptrdiff_t count = rows.count();
  // A bit is set where its sum is more than half the divisor.
  const int threshold = block.depth == ZEM_DEPTH_1U ? filter.divisor / 2 : 0;
  for (int y = 0; y < block.size.height; ++y) {
    const auto sums = [&](int j, int r) {
      // For y = 3, j = 4 and r = 1 this is 7 % 5 * 3 + 1, work row 7.
      return rows.work((y + j) % kLargeSide * kRowKernels + r);
    };
    for (int j = y == 0 ? 0 : kLargeSide - 1; j < kLargeSide; ++j) {
      split(rows.source(y, j), block.channels, sums(j, 0), count);
    }
    // Each window row is read under its own weights: 0, 1, 2, 1, 0 from top to bottom.
    const V *a = sums(0, 0), *b = sums(1, 1), *c = sums(2, 2), *d = sums(3, 1), *e = sums(4, 0);
    V* out = rows.output(y);
    for (ptrdiff_t i = 0; i < count; ++i) {
      // The grouping is part of the result for floats, as another order of additions can round
      // differently.
      out[i] = static_cast<V>(((Exact<V>{a[i]} + b[i]) + e[i]) + (Exact<V>{c[i]} + d[i]));
      // Moves the cut between clear and set bits to zero; at other int depths the threshold is 0.
      if constexpr (!kIsFloat<V>) out[i] -= threshold;
    }
    rows.finish(y);
  }
  return true;
}

template <const SymmetricFilter& kFilter, const int (&kTable)[kRowKernels][32]>
bool filterSymmetric(const WindowBlock& block) {
  // Bits go through the table, whole weights on narrow samples through exact ints, and the rest
  // through floats, which finish() converts back.
  if (block.depth == ZEM_DEPTH_1U) return filterSplit<int>(block, kFilter, splitBits<kTable>);
  if constexpr (kFilter.divisor == 1) {
    if (bitsPerSample(block.depth) < 32) {
      return filterSplit<int>(block, kFilter, splitRow<kFilter, int>);
    }
  }
  return filterSplit<float>(block, kFilter, splitRow<kFilter, float>);
}

// ---- 5 x 5 high-pass ----

// The sum of every five neighbours in a row, by a running sum for each channel.
template <Sample V>
void sumFives(const V* in, ptrdiff_t step, V* out, ptrdiff_t count) {
  using Running = std::conditional_t<kIsFloat<V>, long double, V>;
  // Channels are interleaved, so each has its own sum, moving on by one pixel.
  for (ptrdiff_t c = 0; c < step; ++c) {
    Running sum = 0;
    // Four samples are summed ahead; the loop adds the fifth, stores, and drops the oldest. For 1,
    // 2, 3, 4, 5, 6 the sum starts at 10, gives 15, falls to 14 and gives 20. Float rounding
    // carries along the row, so starting midway could change results.
    for (int k = 0; k < kLargeSide - 1; ++k) sum += in[c + k * step];
    if constexpr (kIsFloat<V>) sum = roundedTo<double>(sum);
    for (ptrdiff_t i = c; i < count; i += step) {
      sum += in[i + (kLargeSide - 1) * step];
      out[i] = static_cast<V>(sum);
      sum -= in[i];
    }
  }
}

template <Sample V>
bool filterHipass(const WindowBlock& block) {
  FilterRows<V> rows{block, kLargeSide + 1, Rounding::kTowardZero};
  if (!rows) return false;
  const ptrdiff_t count = rows.count(), step = block.channels;
  // Work row 5 lies behind the ring and holds, for each sample, the sum of the window's rows.
  V* total = rows.work(kLargeSide);
  for (int y = 0; y < block.size.height; ++y) {
    const auto sums = [&](int j) { return rows.work((y + j) % kLargeSide); };
    for (int j = y == 0 ? 0 : kLargeSide - 1; j < kLargeSide; ++j) {
      sumFives(rows.source(y, j), step, sums(j), count);
    }
    // Under a mask the running total, and with it its rounding, starts afresh in every row.
    const bool restart = y == 0 || block.mask;
    // A restart adds up all five rows. Otherwise the total still holds the upper four from the row
    // before, and only the last is added.
    if (restart) std::copy_n(sums(0), count, total);
    for (int j = restart ? 1 : kLargeSide - 1; j < kLargeSide; ++j) {
      const V* entering = sums(j);
      for (ptrdiff_t i = 0; i < count; ++i) total[i] = stored<V>(total[i] + entering[i]);
    }
    const V *centre = rows.source(y, 2) + 2 * step, *leaving = sums(0);
    V* out = rows.output(y);
    for (ptrdiff_t i = 0; i < count; ++i) {
      // The total includes the middle sample, so its net weight is kHipassCentre - 1, and that of
      // the other 24 is -1.
      out[i] = stored<V>(kHipassCentre * centre[i]) - total[i];
      // The top row has to leave now: the next destination row overwrites its slot in the ring.
      total[i] -= leaving[i];
    }
    rows.finish(y);
  }
  return true;
}

// ---- The codes ----

using BlockFilter = bool(const WindowBlock&);

// ownFixFilter picks one of the two functions by the depth's bits; `side` is the width and height
// of the window.
struct FixedFilter {
  int side;
  BlockFilter* narrow;  // up to 16 bits
  BlockFilter* wide;
};

template <const SeparableFilter& kFilter>
constexpr FixedFilter kSeparable{3, filterSeparable<kFilter, int>, filterSeparable<kFilter, float>};

// Both entries are the same function, since filterSymmetric chooses between ints and floats
// itself.
template <const SymmetricFilter& kFilter, const int (&kTable)[kRowKernels][32]>
constexpr FixedFilter kSymmetric{kLargeSide, filterSymmetric<kFilter, kTable>,
                                 filterSymmetric<kFilter, kTable>};

// By ZEM_FILTER_... code.
constexpr FixedFilter kFixedFilters[] = {
    kSeparable<kPrewittV>,   kSeparable<kPrewittH>,
    kSeparable<kSobelV>,     kSeparable<kSobelH>,
    kSeparable<kLaplacian3>, kSymmetric<kLaplacian5, tablLapl5x5_1U>,
    kSeparable<kGaussian3>,  kSymmetric<kGaussian5, tablGaus5x5_1U>,
    kSeparable<kLaplacian3>, {kLargeSide, filterHipass<int>, filterHipass<float>},
    kSeparable<kSharpen>,
};

}  // namespace

// The code indexes the table unchecked, so it must be in range already; zemFixedFilter sees to
// that. The anchor is the middle cell: 1 for side 3, 2 for side 5.
Window fixedWindow(int filter) {
  const int side = kFixedFilters[filter].side;
  return {{side, side}, {side / 2, side / 2}};
}

bool ownFixFilter(const WindowBlock& block, int filter) {
  // An empty optional means that the vectors do not take this block. A false inside it is a
  // failure and is returned as such, without trying the plain filter.
  if (const auto done = fixFilterInVectors(block, filter)) return *done;
  const FixedFilter& fixed = kFixedFilters[filter];
  return bitsPerSample(block.depth) < 32 ? fixed.narrow(block) : fixed.wide(block);
}

}  // namespace zem
