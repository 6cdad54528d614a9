// What the SSE decimate-blur kernels of all depths share: their arguments, and cubic sampling. The
// order of the single-precision operations is part of the results.
#pragma once

#include "boxsums.h"
#include "rowcache.h"
#include "vectorfloat.h"
#include "vectorgather.h"

namespace zem::boxes {

using simd::Floats;
constexpr int kLanes = Floats::kLanes;

// How samples of T are summed: Columns::update as in PlainColumns, and windows as slideWindow.
template <Sample T>
struct Summing;

enum Order { kPixels, kPlanes };

// A kernel's arguments for one image.
struct Block {
  const void* data;
  int rowStep;
  int spacing;
  int channel;
};

struct Taps {
  const int* indices;
  const float* fractions;
};

// The number of entries of a list that rise towards, and stay below, `span`.
inline int listLength(const int* list, int span) {
  int length = 0;
  for (int last = -1; last < span - 1 && list[length] > last && list[length] < span;) {
    last = list[length++];
  }
  return length;
}

template <Sample T>
struct BoxSweep {
  Order order;
  Block src;
  Block dst;
  int channels;
  Size size;
  int boxWidth;
  float scale;
  BoxPhases phases;

  // Calls visit(column sums, destination, its channel) for each channel.
  template <class Sum, class Visit>
  void forEachChannel(Sum* sums, int lead, Visit visit) const {
    for (int c = 0; c < channels && !size.empty(); ++c) {
      ColumnSums columns{sums, phases, lead,
                         updateFrom<T, typename Summing<T>::Columns>(viewOf(src).channel(c))};
      visit(columns, viewOf(dst).channel(c), dst.channel + c);
    }
  }

 private:
  View viewOf(Block block) const {
    constexpr ptrdiff_t kBytes = sizeof(T);
    const ptrdiff_t rowStep = block.rowStep * kBytes;
    return (order == kPlanes ? viewOfPlanes<T>(block.data, block.spacing * kBytes, rowStep)
                             : viewOfPixels<T>(block.data, block.spacing, rowStep))
        .channel(block.channel);
  }
};

// Truncates valueOf(x, lanes) into columns [begin, end) of one channel of a row.
template <Sample T, class ValueOf>
void storeColumns(View row, int begin, int end, ValueOf valueOf) {
  if (begin >= end) return;
  simd::storeBlocks<kLanes>(row.at(begin, 0).row<T>(0), end - begin, 1, row.stride<T>(),
                            [=](T* to, ptrdiff_t i, auto lanes) {
                              storeTruncated(to, valueOf(begin + i, lanes), lanes);
                            });
}

// The cubic through four values at -1, 0, 1 and 2, in Bessel's central form. Floats keep the plain
// kernels' shortened third.
template <Sample T>
class BesselCubic {
 public:
  explicit BesselCubic(Floats f) {
    const Floats half = Floats::splat(0.5F), u = (f * f - f) * half;
    q_ = u * half;
    c_ = (f - half) * u * Floats::splat(kThird);
    h_ = f - Floats::splat(3) * c_;
  }

  // One fraction for all lanes, with the same roundings. On the x87 the compiler would form equal
  // lanes in one register of extended precision.
  explicit BesselCubic(float f) {
    const auto single = [](auto value) { return roundedTo<float>(value); };
    const float u = single(single(single(f * f) - f) * 0.5F);
    const float c = single(single(single(f - 0.5F) * u) * kThird);
    q_ = Floats::splat(single(u * 0.5F));
    c_ = Floats::splat(c);
    h_ = Floats::splat(single(f - single(3 * c)));
  }

  Floats operator()(Floats l, Floats m, Floats o, Floats t) const {
    return (o - m) * h_ + m + (t - l) * c_ + (t - o - m + l) * q_;
  }

 private:
  static constexpr float kThird = std::is_integral_v<T> ? 1.0F / 3 : 0.33333F;

  Floats q_, c_, h_;
};

// The same cubic as four weights, times `scale`.
inline Floats::Lanes cubicWeights(float fraction, float scale) {
  constexpr float kThird = 1.0F / 3, kSixth = 1.0F / 6;
  const Floats f = Floats::splat(fraction), f2 = f * f, f3 = f * f2;
  const Floats weights = Floats::of(-kSixth, 0.5F, -0.5F, kSixth) * f3 +
                         Floats::of(0.5F, -1, 0.5F, 0) * f2 +
                         Floats::of(-kThird, -0.5F, 1, -kSixth) * f + Floats::of(0, 1, 0, 0);
  return (weights * Floats::splat(scale)).lanes();
}

// The columns of a row that take Bessel's form, in whole blocks; the others take the weights.
template <Sample T>
int besselColumns(const BoxSweep<T>& sweep, int dstChannel) {
  if (!std::is_integral_v<T>) return sweep.size.width;
  constexpr int kBlock = 8 / sizeof(T);
  return std::max(sweep.size.width - (sweep.order == kPixels ? dstChannel : 0), 0) / kBlock *
         kBlock;
}

template <Sample T, class Sum>
void cubicAcross(float* out, const Sum* windows, Taps columns, int width) {
  simd::forEachBlock<kLanes>(width, [=](ptrdiff_t x, auto lanes) {
    const auto taps = [=](int i) {
      return Floats::load(windows + columns.indices[x + (i < lanes ? i : 0)]);
    };
    Floats l = taps(0), m = taps(1), o = taps(2), t = taps(3);
    transpose(l, m, o, t);
    BesselCubic<T>{Floats::load(columns.fractions + x, lanes)}(l, m, o, t).store(out + x, lanes);
  });
}

template <Sample T>
void cubicDown(const BoxSweep<T>& sweep, View dst, int split, float fraction,
               std::array<const float*, 4> rows) {
  const auto row = [rows](int r, ptrdiff_t x, auto lanes) {
    return Floats::load(rows[r] + x, lanes);
  };
  const BesselCubic<T> cubic{fraction};
  const Floats scale = Floats::splat(sweep.scale);
  storeColumns<T>(dst, 0, split, [=](ptrdiff_t x, auto n) {
    return cubic(row(0, x, n), row(1, x, n), row(2, x, n), row(3, x, n)) * scale;
  });
  const Floats::Lanes weights = cubicWeights(fraction, sweep.scale);
  storeColumns<T>(dst, split, sweep.size.width, [=](ptrdiff_t x, auto n) {
    const auto term = [=](int r) { return Floats::splat(weights[r]) * row(r, x, n); };
    return (term(0) + term(2)) + (term(1) + term(3));
  });
}

template <Sample T, class Sum>
void sweepCubic(const BoxSweep<T>& sweep, Taps columns, Taps rows, std::array<float*, 4> buffers,
                Sum* windows, Sum* sums) {
  const int width = sweep.size.width;
  sweep.forEachChannel(sums, 1, [&](auto& columnSums, View dst, int dstChannel) {
    const auto across = [&](float* out, int y) {
      Summing<T>::windows(windows, columnSums.after(y), sweep.boxWidth,
                          columns.indices[width - 1] + 4);
      cubicAcross<T>(out, windows, columns, width);
    };
    RowCache<float, 4> cache{buffers};
    for (int y = 0; y < sweep.size.height; ++y) {
      cubicDown(sweep, dst.at(0, y), besselColumns(sweep, dstChannel), rows.fractions[y],
                cache.fetch(rows.indices[y], across));
    }
  });
}

}  // namespace zem::boxes
