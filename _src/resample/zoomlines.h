// The separable zoom over any family of line functions, and the families in plain code.
#pragma once

#include "rowcache.h"
#include "zoom.h"

namespace zem::resample {

// The pixels of one line. `stride` counts the samples from one pixel of the image to the next;
// row buffers are packed.
struct LineShape {
  int width;
  int channels;
  int stride;

  bool isPacked() const { return stride == channels; }
};

// What the families with float weights and float row buffers share.
template <Sample T, int kCode>
struct FloatLines {
  static constexpr int kInterpolation = kCode;
  using Pixel = T;
  using Value = float;
  using ColumnWeight = float;
  using RowWeight = float;
  using Rows = std::array<const float*, tapsOf(kCode)>;

  // The tables' weights round to nearest in every mode.
  static float columnWeight(double fraction, const PositionWholes&) {
    return nearestFloat(fraction);
  }
  static float rowWeight(double fraction, const PositionWholes&) { return nearestFloat(fraction); }

 protected:
  // Sample i of a row buffer goes to the destination as valueOf(i).
  template <class ValueOf>
  static void store(T* dst, LineShape line, ValueOf valueOf) {
    if (line.isPacked()) {
      const ptrdiff_t count = ptrdiff_t{line.width} * line.channels;
      for (ptrdiff_t i = 0; i < count; ++i) dst[i] = valueOf(i);
      return;
    }
    for (ptrdiff_t x = 0; x < line.width; ++x) {
      for (int c = 0; c < line.channels; ++c) {
        dst[x * line.stride + c] = valueOf(x * line.channels + c);
      }
    }
  }
};

template <Sample T>
struct PlainLinear : FloatLines<T, ZEM_INTER_LINEAR> {
  static void across(const T* src, LineShape line, const int* offsets, const float* weights,
                     float* out) {
    for (int c = 0; c < line.channels; ++c) {
      for (ptrdiff_t x = 0; x < line.width; ++x) {
        const T* s = src + offsets[x] + c;
        const double left = s[0];
        out[x * line.channels + c] =
            static_cast<float>((s[line.stride] - left) * weights[x] + left);
      }
    }
  }

  static void down(T* dst, LineShape line, double t, std::array<const float*, 2> rows) {
    PlainLinear::store(dst, line, [=](ptrdiff_t i) {
      return truncateWithSlack<T>(t * rows[1][i] + (1 - t) * rows[0][i]);
    });
  }
};

// The cubic through four values at -1, 0, 1 and 2, in Newton's forward form.
struct NewtonCubic {
  double c1, c2, c3;

  static NewtonCubic at(double t) {
    constexpr double kThird = static_cast<float>(1.0 / 3);
    const double c2 = 0.5 * t * (1 + t);
    return {1 + t, c2, (t - 1) * c2 * kThird};
  }

  double operator()(double before, double p0, double p1, double p2) const {
    const double first = p0 - before;
    const double second = p1 - (first + p0);
    const double third = p2 - 2 * p1 + (p0 - second);
    return before + c1 * first + c2 * second + c3 * third;
  }
};

template <Sample T>
struct PlainCubic : FloatLines<T, ZEM_INTER_CUBIC> {
  static void across(const T* src, LineShape line, const int* offsets, const float* weights,
                     float* out) {
    const ptrdiff_t d = line.stride;
    if constexpr (!kOnX87<double>) {
      // With the channels a constant, a pixel's few samples are straight code: a loop over them
      // would be made ready for vectors at every pixel and never take them. On the x87 the loop
      // stays: there a compiler's choice of what to keep in registers of extended precision
      // changes results, and a new form of the code may make another choice.
      withSmallCount(line.channels, [&](auto channels) {
        for (int x = 0; x < line.width; ++x) {
          const NewtonCubic cubic = NewtonCubic::at(weights[x]);
          const T* s = src + offsets[x];
          for (int c = 0; c < channels; ++c, ++s) {
            *out++ = static_cast<float>(cubic(s[-d], s[0], s[d], s[2 * d]));
          }
        }
      });
    } else {
      for (int x = 0; x < line.width; ++x) {
        const NewtonCubic cubic = NewtonCubic::at(weights[x]);
        const T* s = src + offsets[x];
        for (int c = 0; c < line.channels; ++c, ++s) {
          *out++ = static_cast<float>(cubic(s[-d], s[0], s[d], s[2 * d]));
        }
      }
    }
  }

  static void down(T* dst, LineShape line, float t, std::array<const float*, 4> rows) {
    NewtonCubic cubic = NewtonCubic::at(t);
    cubic.c1 = roundedTo<float>(cubic.c1);
    cubic.c2 = roundedTo<float>(cubic.c2);
    PlainCubic::store(dst, line, [=, byRounding = kConventions.roundsToNearest](ptrdiff_t i) {
      // wholePart<T>(value, byRounding), with roundedSample's limits, which take no branches.
      const double value = cubic(rows[0][i], rows[1][i], rows[2][i], rows[3][i]);
      if (byRounding && std::is_integral_v<T>) return roundedSample<T>(value - kAlmostHalf);
      return truncateWithSlack<T>(value);
    });
  }
};

// The tables and row buffers of one zoom by a family of line functions.
template <class Lines>
class SeparableZoom {
 public:
  static void run(const ZoomJob& job) {
    SeparableZoom zoom;
    if (!zoom.prepare(job)) return;
    job.transfer.forEachPass([&](const Transfer& pass) { zoom.sweep(pass); });
  }

 private:
  using T = typename Lines::Pixel;
  using Value = typename Lines::Value;
  static constexpr int kTaps = tapsOf(Lines::kInterpolation);
  static constexpr int kLead = kTaps / 2 - 1;  // the taps before the one that a table names
  // Whether the line functions take a whole row in less time than a mask's runs, which are often a
  // sample or two, each paying for the function's setup.
  static constexpr bool kWholeRows = requires { requires Lines::kWholeRows; };

  bool prepare(const ZoomJob& job) {
    const Size size = job.transfer.size;
    if (!buffers_.allocate(kTaps, size.width, job.transfer.channels) ||
        !offsets_.allocate(size.width) || !columnWeights_.allocate(size.width) ||
        !rows_.allocate(size.height) || !rowWeights_.allocate(size.height) ||
        (kWholeRows && job.transfer.mask &&
         !maskedRow_.allocate(size.width, job.transfer.dst.stride<T>()))) {
      return false;
    }
    // For the families whose weights are whole numbers, rounded to nearest in every mode: the mode
    // in force is found once for the tables, not at each weight.
    const PositionWholes wholes{true};
    forEachTap(job.columns, Lines::kInterpolation, size.width, [&](int x, Tap tap) {
      offsets_[x] = static_cast<int>(tap.index * job.transfer.src.stride<T>());
      columnWeights_[x] = Lines::columnWeight(tap.fraction, wholes);
    });
    forEachTap(job.rows, Lines::kInterpolation, size.height, [&](int y, Tap tap) {
      rows_[y] = tap.index;
      rowWeights_[y] = Lines::rowWeight(tap.fraction, wholes);
    });
    return true;
  }

  // Out of line, so that each family's rows keep their pointers and steps in registers: inlined
  // beside the other families' zooms, the linear zoom of floats took half as long again.
  [[gnu::noinline]] void sweep(const Transfer& pass) const {
    const int width = pass.size.width;
    const int dstStride = static_cast<int>(pass.dst.stride<T>());
    const LineShape srcLine{width, pass.channels, static_cast<int>(pass.src.stride<T>())};
    const LineShape dstLine{width, pass.channels, dstStride};
    const auto across = [&](Value* out, int y) {
      Lines::across(pass.src.row<T>(y), srcLine, offsets_.data(), columnWeights_.data(), out);
    };
    RowCache<Value, kTaps> cache{buffers_.data(), ptrdiff_t{width} * pass.channels};
    for (int y = 0; y < pass.size.height; ++y) {
      const auto rows = cache.fetch(rows_[y] - kLead, across);
      if (kWholeRows && pass.mask) {
        // A sample depends on its own column alone, so the whole row goes through the line
        // function, laid out as the destination's, and the mask picks from it.
        Lines::down(maskedRow_.data(), dstLine, rowWeights_[y], rows);
        T* const dst = pass.dst.row<T>(y);
        const T* const row = maskedRow_.data();
        forEachRun(pass.mask.row(y), width, [&](ptrdiff_t x, ptrdiff_t length) {
          for (ptrdiff_t i = x * dstStride; i < (x + length) * dstStride; i += dstStride) {
            for (int c = 0; c < pass.channels; ++c) dst[i + c] = row[i + c];
          }
        });
        continue;
      }
      forEachRun(pass.mask.row(y), width, [&](ptrdiff_t x, int length) {
        auto run = rows;
        for (const Value*& row : run) row += x * pass.channels;
        Lines::down(pass.dst.row<T>(y) + x * dstStride, {length, pass.channels, dstStride},
                    rowWeights_[y], run);
      });
    }
  }

  Buffer<Value> buffers_;
  Buffer<int> offsets_;
  Buffer<typename Lines::ColumnWeight> columnWeights_;
  Buffer<int> rows_;
  Buffer<typename Lines::RowWeight> rowWeights_;
  Buffer<T> maskedRow_;
};

// Zooms with the member of a family for the job's depth.
template <template <Sample> class Family>
void zoomBy(const ZoomJob& job) {
  withResampledType(job.transfer.depth, [&]<Sample T>() { SeparableZoom<Family<T>>::run(job); });
}

}  // namespace zem::resample
