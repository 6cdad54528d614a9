// The plain kernels of zemDecimateBlur: running box sums, sampled where the tables say.
#include "blur.h"
#include "rowcache.h"

namespace zem::resample {
namespace {

// The cubic through four values at -1, 0, 1 and 2, in Bessel's central form.
struct BesselCubic {
  // The position t runs from 0 at the second value to 1 at the third; a and c depend on t alone,
  // so one cubic can serve a whole row. At both ends a and c are 0, which gives exactly p1 or p2.
  // At t = 0.5, a is -0.125 and c is 0, so the weights are -1/16, 9/16, 9/16 and -1/16.
  double t, a, c;

  static BesselCubic at(double t) {
    // A float widened to double; writing 1.0 / 3 instead would change results slightly.
    constexpr double kAboutAThird = static_cast<float>(0.33333);
    const double a = t * (t - 1) * 0.5;
    return {t, a, kAboutAThird * a * (t - 0.5)};
  }

  double operator()(double p0, double p1, double p2, double p3) const {
    const double d = p2 - p1;
    return p1 + t * d + 0.5 * a * (p0 - p1 - p2 + p3) + c * ((p3 - p0) - 3 * d);
  }
};

// The box sums of one channel, row by row.
template <class Sum, class Update>
class BoxRows {
 public:
  using Window = std::conditional_t<std::is_integral_v<Sum>, Sum, double>;

  // The width must be at least 1. Since the column indices increase, the last one with its taps
  // tells how many box sums a row needs: a last index of 10 with four taps reads up to 13, so 14
  // sums.
  BoxRows(const BlurPiece& piece, Update update)
      : columns_{static_cast<Sum*>(piece.work.sums), piece.phases,
                 piece.interpolation == ZEM_INTER_CUBIC ? 1 : 0, update},
        windows_{static_cast<Window*>(piece.work.windows)},
        boxWidth_{piece.box.width},
        count_{piece.columns.indices[piece.transfer.size.width - 1] + tapsOf(piece.interpolation)} {
  }

  // Rows and columns count from the first tap of the first pixel. No row is asked for twice.
  const Window* row(int y) {
    // The column sums for row y come first, then a window of boxWidth_ columns slides over them.
    // The next call overwrites the result, so a caller must finish with it or store what it needs.
    slideWindow(windows_, columns_.after(y), boxWidth_, count_);
    return windows_;
  }

 private:
  ColumnSums<Sum, Update> columns_;
  // Integer sums slide in their own type, but float ones in double, where adding and removing
  // columns rounds far less.
  Window* windows_;
  int boxWidth_;
  int count_;
};

// Nothing is called for a sample: on the x87 an out-of-line conversion costs more than the sample.
template <Sample T, class ValueOf>
[[gnu::flatten]] void storeRow(View dst, int y, int width, ValueOf valueOf) {
  T* out = dst.row<T>(y);
  for (int x = 0; x < width; ++x) out[x * dst.stride<T>()] = valueOf(x);
}

template <Sample T, bool kRounds, class Boxes>
void sampleNearest(const BlurPiece& piece, Boxes& boxes, View dst) {
  const Size size = piece.transfer.size;
  const int* columns = piece.columns.indices;
  const double scale = piece.invArea;
  for (int y = 0; y < size.height; ++y) {
    // Nothing is cached here, so the row indices must strictly increase: BoxRows cannot give the
    // same row again.
    const auto* sums = boxes.row(piece.rows.indices[y]);
    storeRow<T>(dst, y, size.width, [=](int x) {
      // With a 3 by 3 box, a sum of 1004 has the mean 111.56, stored as 111 when truncated and 112
      // when rounded.
      const double mean = roundedTo<double>(static_cast<double>(sums[columns[x]]) * scale);
      if constexpr (kRounds) {
        return saturateRounded<T>(mean);
      } else {
        return saturateTruncated<T>(mean);
      }
    });
  }
}

template <Sample T, bool kRounds, class Boxes>
void sampleLinear(const BlurPiece& piece, Boxes& boxes, View dst) {
  const Size size = piece.transfer.size;
  const auto across = [&](double* out, int y) {
    const auto* sums = boxes.row(y);
    for (int x = 0; x < size.width; ++x) {
      const auto* at = sums + piece.columns.indices[x];
      out[x] = double(at[0]) + piece.columns.fractions[x] * double(at[1] - at[0]);
    }
  };
  const double scale = piece.invArea;
  // Neighbouring destination rows may share source rows, which BoxRows will not repeat. If the
  // first tap moves from row 4 to row 5, row 5 comes from the cache and only row 6 is computed.
  RowCache<double, 2> cache{static_cast<double*>(piece.work.rows), size.width};
  for (int y = 0; y < size.height; ++y) {
    const auto rows = cache.fetch(piece.rows.indices[y], across);
    const double t = piece.rows.fractions[y];
    storeRow<T>(dst, y, size.width, [=](int x) {
      // Only the upper row is rounded to float. Treating both rows alike would change the results.
      const double top = roundedTo<float>(rows[0][x]);
      return wholePart<T>((top + (rows[1][x] - top) * t) * scale, kRounds);
    });
  }
}

template <Sample T, bool kRounds, class Boxes>
void sampleCubic(const BlurPiece& piece, Boxes& boxes, View dst) {
  const Size size = piece.transfer.size;
  const auto across = [&](float* out, int y) {
    const auto* sums = boxes.row(y);
    for (int x = 0; x < size.width; ++x) {
      // The index names the first of the four taps, so the fraction is measured from tap(1).
      const auto tap = [&](int i) { return roundedTo<float>(sums[piece.columns.indices[x] + i]); };
      const BesselCubic cubic = BesselCubic::at(piece.columns.fractions[x]);
      out[x] = static_cast<float>(cubic(tap(0), tap(1), tap(2), tap(3)));
    }
  };
  const double scale = piece.invArea;
  RowCache<float, 4> cache{static_cast<float*>(piece.work.rows), size.width};
  for (int y = 0; y < size.height; ++y) {
    const auto rows = cache.fetch(piece.rows.indices[y], across);
    BesselCubic cubic = BesselCubic::at(piece.rows.fractions[y]);
    // Rounded only after at() has derived c from the unrounded value; the order affects the
    // result.
    cubic.a = roundedTo<float>(cubic.a);
    storeRow<T>(dst, y, size.width, [=](int x) {
      return wholePart<T>(cubic(rows[0][x], rows[1][x], rows[2][x], rows[3][x]) * scale, kRounds);
    });
  }
}

template <Sample T, class Sum, bool kRounds>
void blurSamples(const BlurPiece& piece, View src, View dst) {
  const auto update = updateFrom<T, PlainColumns<T, Sum>>(src);
  BoxRows<Sum, decltype(update)> boxes{piece, update};
  switch (piece.interpolation) {
    case ZEM_INTER_LINEAR: return sampleLinear<T, kRounds>(piece, boxes, dst);
    case ZEM_INTER_CUBIC: return sampleCubic<T, kRounds>(piece, boxes, dst);
    default: return sampleNearest<T, kRounds>(piece, boxes, dst);
  }
}

// The rounding kernels, the MMX build's on i386, keep their box sums inline too: a call for each
// row costs them a quarter of their time. The truncating ones are faster without.
template <Sample T, class Sum>
[[gnu::flatten]] void blurSamplesRounded(const BlurPiece& piece, View src, View dst) {
  blurSamples<T, Sum, true>(piece, src, dst);
}

template <Sample T, class Sum, bool kRounds>
constexpr auto kSamplesKernel = kRounds ? &blurSamplesRounded<T, Sum> : &blurSamples<T, Sum, false>;

void blurBits(const BlurPiece& piece, View src, View dst) {
  const auto update = [src](int64_t* sums, int entering, int leaving, int count) {
    // A negative row index means that no row enters, or in the next loop that none leaves.
    for (int k = 0; entering >= 0 && k < count; ++k) sums[k] += src.bits(entering)[k];
    for (int k = 0; leaving >= 0 && k < count; ++k) sums[k] -= src.bits(leaving)[k];
  };
  BoxRows<int64_t, decltype(update)> boxes{piece, update};
  for (int y = 0; y < piece.transfer.size.height; ++y) {
    const int64_t* sums = boxes.row(piece.rows.indices[y]);
    packBits(dst.bits(y), piece.transfer.size.width, [&](int x) {
      // A bit is set when at least half of its box is: 5 of 9 set it and 4 do not, while 2 of 4
      // are just enough.
      return static_cast<double>(sums[piece.columns.indices[x]]) * piece.invArea >= 0.5;
    });
  }
}

using ChannelKernel = void (*)(const BlurPiece&, View src, View dst);

// The way of converting is part of the kernel, so that its loops test nothing for it.
template <bool kRounds>
ChannelKernel kernelFor(const BlurPiece& piece) {
  // Bits are compared with a half rather than converted, so kRounds makes no difference to them.
  if (piece.transfer.depth == ZEM_DEPTH_1U) return blurBits;
  return withResampledType(piece.transfer.depth, [&]<Sample T>() {
    if constexpr (std::is_integral_v<T>) {
      // The narrower sums are used only if a box full of the highest sample fits. For unsigned
      // 16-bit samples that allows an area of 32768, so a box of 181 by 181 still fits and one of
      // 182 by 182 does not.
      return piece.sumsFitInt() ? kSamplesKernel<T, int32_t, kRounds>
                                : kSamplesKernel<T, int64_t, kRounds>;
    } else {
      return kSamplesKernel<T, float, kRounds>;
    }
  });
}

}  // namespace

void blurPlainly(const BlurPiece& piece, bool rounds) {
  const Transfer& job = piece.transfer;
  const ChannelKernel kernel = rounds ? kernelFor<true>(piece) : kernelFor<false>(piece);
  // The channels must run one after another, because each call builds its sums in the same work
  // memory.
  for (int c = 0; c < job.channels; ++c) kernel(piece, job.src.channel(c), job.dst.channel(c));
}

}  // namespace zem::resample
