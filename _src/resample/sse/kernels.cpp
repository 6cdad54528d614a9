// The SSE build's choice of resampling kernels.
#include <xmmintrin.h>

#include <functional>

#include "../blur.h"
#include "../mmx/integerlines.h"
#include "blurroutines.h"

namespace zem::resample {
namespace {

// Whether a row under a mask goes through the line functions whole. Built by GCC for i386, their
// setup (the weights rounded on the x87, the partial blocks) costs more than the samples of a
// mask's short runs; built for x86-64 or by clang, the runs cost less than the whole row.
#if defined(__x86_64__) || defined(__clang__)
constexpr bool kWholeMaskedRows = false;
#else
constexpr bool kWholeMaskedRows = true;
#endif

struct VectorLinear : PlainLinear<float> {
  static constexpr bool kWholeRows = kWholeMaskedRows;

  static void across(const float* src, LineShape line, const int* offsets, const float* weights,
                     float* out) {
    if (line.stride != 1) return PlainLinear::across(src, line, offsets, weights, out);
    CalcP_Lpl32_VAJ(src, line.width, offsets, weights, out);
  }

  static void down(float* dst, LineShape line, float t, Rows rows) {
    if (!line.isPacked()) return PlainLinear::down(dst, line, t, rows);
    Calc_Lpl32_VAJ(dst, line.width * line.channels, t, rows[0], rows[1]);
  }
};

template <Sample T, auto kAcrossPlane, auto kAcrossPixels, auto kDown>
struct VectorCubic : FloatLines<T, ZEM_INTER_CUBIC> {
  static constexpr bool kWholeRows = kWholeMaskedRows;

  static void across(const T* src, LineShape line, const int* offsets, const float* weights,
                     float* out) {
    if (line.stride == 1) return kAcrossPlane(src, line.width, offsets, weights, out);
    kAcrossPixels(src, line.width, line.channels, line.stride, offsets, weights, out);
  }

  static void down(T* dst, LineShape line, float t, std::array<const float*, 4> rows) {
    const int count = line.width * line.channels;
    if (line.isPacked()) return kDown(dst, count, t, rows[0], rows[1], rows[2], rows[3]);
    if constexpr (sizeof(T) == 1) {
      Calc_Cpix8_VAJ(dst, count, line.channels, line.stride, t, rows[0], rows[1], rows[2], rows[3]);
    } else {
      PlainCubic<T>::down(dst, line, t, rows);
    }
  }
};

// Calls a decimate-blur kernel with its own leading arguments and those that all of them share.
template <Sample T, class Kernel, class... Leading>
void callKernel(Kernel* kernel, const BlurPiece& piece, int columns, Leading... leading) {
  const Transfer& job = piece.transfer;
  const BoxPhases& phases = piece.phases;
  const auto samples = [](ptrdiff_t bytes) {
    return static_cast<int>(bytes / ptrdiff_t{sizeof(T)});
  };
  const auto spacing = [&](View view) {
    return samples(piece.planar ? view.channelStep : view.pixelStep);
  };
  kernel(leading..., job.src.row<T>(0), job.dst.channel(-piece.dstChannel).row<T>(0), columns,
         piece.box.width, samples(job.dst.rowStep), samples(job.src.rowStep),
         piece.rows.indices[job.size.height - 1] + 1, 0, piece.dstChannel, job.channels,
         phases.firstRows, phases.padLeft, phases.addOnlyRows, phases.sumEnd,
         phases.subtractFromRow, phases.sumLength, spacing(job.src), spacing(job.dst),
         piece.invArea, phases.untiled, phases.rowLimit);
}

float* rowBuffer(const BlurPiece& piece, int index) {
  return static_cast<float*>(piece.work.rows) + ptrdiff_t{index} * piece.transfer.size.width;
}

template <Sample T, class Sum>
void blurBy(NearestBlurKernel<T, Sum>* kernel, const BlurPiece& piece) {
  const int width = piece.transfer.size.width;
  const int columns = std::is_integral_v<T> ? width : piece.columns.indices[width - 1] + 1;
  callKernel<T>(kernel, piece, columns, piece.columns.indices, piece.rows.indices,
                static_cast<Sum*>(piece.work.sums));
}

template <Sample T>
void blurBy(LinearBlurKernel<T>* kernel, const BlurPiece& piece) {
  callKernel<T>(kernel, piece, piece.transfer.size.width, piece.columns.fractions,
                piece.columns.indices, piece.rows.fractions, piece.rows.indices,
                rowBuffer(piece, 0), rowBuffer(piece, 1), static_cast<int*>(piece.work.sums));
}

template <Sample T, class Sum>
void blurBy(CubicBlurKernel<T, Sum>* kernel, const BlurPiece& piece) {
  callKernel<T>(kernel, piece, piece.transfer.size.width, piece.columns.fractions,
                piece.columns.indices, piece.rows.fractions, piece.rows.indices,
                rowBuffer(piece, 0), rowBuffer(piece, 1), rowBuffer(piece, 2), rowBuffer(piece, 3),
                static_cast<int*>(piece.work.windows), static_cast<Sum*>(piece.work.sums));
}

// Below this many pixels a row's setup in the vector kernels (stretches of box sums, partial
// vectors, lanes stored apart) costs more than its samples.
constexpr int kShortRow = 16;

// A box sum times the scale, truncated into T: the instructions by which the vector kernels
// convert a lane, on one lane, so that every rounding mode and flag gives the same sample.
template <Sample T>
T truncatedLane(int sum, __m128 scale) {
  const __m128 value = _mm_mul_ss(_mm_cvtsi32_ss(_mm_setzero_ps(), sum), scale);
  const __m128 highest = _mm_set_ss(static_cast<float>(kHighest<T>));
  return static_cast<T>(_mm_cvttss_si32(_mm_min_ss(_mm_max_ss(value, _mm_setzero_ps()), highest)));
}

// Nearest sampling of short rows: the plain walk over the box sums, with the vector kernels'
// results. Where the boxes of a row cover fewer sums than lie under its pixels, each box is
// added up on its own rather than slid along the row.
template <Sample T>
void blurShortRows(const BlurPiece& piece) {
  const Transfer& job = piece.transfer;
  const int width = job.size.width, boxWidth = piece.box.width;
  const int* columns = piece.columns.indices;
  const int count = columns[width - 1] + 1;
  const bool apart = int64_t{boxWidth} * width < count;
  const __m128 scale = _mm_set_ss(piece.invArea);
  auto* windows = static_cast<int*>(piece.work.windows);
  for (int c = 0; c < job.channels; ++c) {
    const View src = job.src.channel(c), dst = job.dst.channel(c);
    const auto update = updateFrom<T, PlainColumns<T, int>>(src);
    ColumnSums<int, decltype(update)> sums{static_cast<int*>(piece.work.sums), piece.phases, 0,
                                           update};
    const ptrdiff_t stride = dst.stride<T>();
    for (int y = 0; y < job.size.height; ++y) {
      const int* row = sums.after(piece.rows.indices[y]);
      T* out = dst.row<T>(y);
      if (apart) {
        for (int x = 0; x < width; ++x) {
          const int* box = row + columns[x];
          int sum = 0;
          for (int k = 0; k < boxWidth; ++k) sum += box[k];
          out[x * stride] = truncatedLane<T>(sum, scale);
        }
        continue;
      }
      slideWindow(windows, row, boxWidth, count);
      for (int x = 0; x < width; ++x)
        out[x * stride] = truncatedLane<T>(windows[columns[x]], scale);
    }
  }
}

void blurIntegers(const BlurPiece& piece) {
  if (piece.interpolation == ZEM_INTER_NN && piece.transfer.size.width < kShortRow) {
    if (piece.transfer.depth == ZEM_DEPTH_8U) return blurShortRows<uint8_t>(piece);
    return blurShortRows<uint16_t>(piece);
  }
  const auto run = [&](auto* plane8, auto* pixel8, auto* plane16, auto* pixel16) {
    if (piece.transfer.depth == ZEM_DEPTH_8U) return blurBy(piece.planar ? plane8 : pixel8, piece);
    blurBy(piece.planar ? plane16 : pixel16, piece);
  };
  switch (piece.interpolation) {
    case ZEM_INTER_LINEAR:
      return run(keDecimSs8LPlane, keDecimSs8LPixel, keDecimSs16LPlane, keDecimSs16LPixel);
    case ZEM_INTER_CUBIC:
      return run(keownDecimSs8CPlane, keownDecimSs8CPixel, keownDecimSs16CPlane,
                 keownDecimSs16CPixel);
    default: return run(keDecimSs8NPlane, keDecimSs8NPixel, keDecimSs16NPlane, keDecimSs16NPixel);
  }
}

void blurFloats(const BlurPiece& piece) {
  if (piece.interpolation == ZEM_INTER_CUBIC) {
    return blurBy(piece.planar ? keownDecimSs32CPlane : keownDecimSs32CPixel, piece);
  }
  if (piece.interpolation == ZEM_INTER_NN && piece.planar) return blurBy(keDecimSs32NPlane, piece);
  blurPlainly(piece);
}

}  // namespace

const Conventions kConventions{.roundsToNearest = true, .decimatesInSingle = true};

void zoomLinear(const ZoomJob& job) { zoomLinearInVectors<VectorLinear>(job); }

void zoomCubic(const ZoomJob& job) {
  using Bytes = VectorCubic<uint8_t, CalcP_Cpl8_VAJ, CalcP_Cpix8_VAJ, Calc_Cpl8_VAJ>;
  using Words = VectorCubic<uint16_t, CalcP_Cpl16_VAJ, CalcP_Cpix16_VAJ, Calc_Cpl16_VAJ>;
  using Reals = VectorCubic<float, CalcP_Cpl32_VAJ, CalcP_Cpix32_VAJ, Calc_Cpl32_VAJ>;
  switch (job.transfer.depth) {
    case ZEM_DEPTH_8U: return SeparableZoom<Bytes>::run(job);
    case ZEM_DEPTH_16U: return SeparableZoom<Words>::run(job);
    default: return SeparableZoom<Reals>::run(job);
  }
}

// Whether the pixels of a list rise all along. The vector kernels end a piece where they stop,
// which they do only where a conversion under another rounding mode or x87 precision sends two to
// the image's last pixel.
bool rises(const int* pixels, int count) {
  return std::adjacent_find(pixels, pixels + count, std::greater_equal<>{}) == pixels + count;
}

void blurPiece(const BlurPiece& piece) {
  const Size size = piece.transfer.size;
  if (piece.transfer.depth != ZEM_DEPTH_1U &&
      !(rises(piece.columns.indices, size.width) && rises(piece.rows.indices, size.height))) {
    return blurPlainly(piece, true);
  }
  if (piece.transfer.depth == ZEM_DEPTH_32F) return blurFloats(piece);
  if (piece.transfer.depth != ZEM_DEPTH_1U && piece.sumsFitInt()) return blurIntegers(piece);
  blurPlainly(piece);
}

}  // namespace zem::resample
