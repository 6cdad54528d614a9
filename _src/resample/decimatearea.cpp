// The area-average kernels of decimation. Sums are floats, rounded at every addition.
#include "decimate.h"
#include "x87control.h"

namespace zem::resample {
namespace {

double shareOf(const Footprint& area, int pixel) {
  return pixel == area.first ? area.head : pixel == area.last ? area.tail : 1;
}

// sums = (kAdd ? sums : 0) + share * row
template <bool kAdd, Sample T, class Stride>
void accumulate(float* __restrict sums, const T* row, Stride stride, ptrdiff_t count,
                double share) {
  const auto sweep = [&](auto term) {
    for (ptrdiff_t i = 0; i < count; ++i) {
      sums[i] = static_cast<float>(kAdd ? sums[i] + term(row[i * stride]) : term(row[i * stride]));
    }
  };
  if (share == 1) return sweep([](T sample) { return static_cast<float>(sample); });
  sweep([share](T sample) { return share * sample; });
}

// The weighted sums down `count` samples `stride` apart, whose row 0 is image row `top`.
template <Sample T>
void sumDown(float* sums, View src, ptrdiff_t stride, int top, const Footprint& area,
             ptrdiff_t count) {
  const auto sweep = [&](auto stride) {
    accumulate<false>(sums, src.row<T>(area.first - top), stride, count, area.head);
    for (int y = area.first + 1; y <= area.last; ++y) {
      accumulate<true>(sums, src.row<T>(y - top), stride, count, shareOf(area, y));
    }
  };
  stride == 1 ? sweep(std::integral_constant<int, 1>{}) : sweep(stride);
}

// `sums` begins at the first pixel of the first area, a pixel's sum `step` after the last.
void sumAcross(float* totals, const float* sums, ptrdiff_t step, std::span<const Footprint> areas) {
  for (const Footprint& area : areas) {
    const float* own = sums + (area.first - areas[0].first) * step;
    const int last = area.last - area.first;
    float total = roundedTo<float>(area.head * own[0]);
    for (int i = 1; i < last; ++i) total = roundedTo<float>(total + own[i * step]);
    *totals++ = last > 0 ? static_cast<float>(total + area.tail * own[last * step]) : total;
  }
}

// The same for `count` areas of `length` whole pixels each.
void sumAcrossEvenly(float* totals, const float* sums, ptrdiff_t step, int length, int count) {
  withSmallCount(length, [=](auto n) {
    for (ptrdiff_t x = 0; x < count; ++x) {
      const float* own = sums + x * n * step;
      float total = own[0];
      for (int i = 1; i < n; ++i) total = roundedTo<float>(total + own[i * step]);
      totals[x] = total;
    }
  });
}

template <Sample T>
void storeMeans(T* dst, ptrdiff_t stride, const float* totals, int count, double norm) {
  const auto value = [=](int x) { return roundedTo<double>(norm * totals[x]); };
  if constexpr (std::is_integral_v<T> && kOnX87<double>) {
    // As below, with values worked out in the caller's rounding mode. The sum with a half is exact
    // wherever it can reach the next whole number, and positive, so that rounding it down
    // truncates it: in the mode in force, moved back where that went up, without a load of the x87
    // control word, which took up to 90 ns where the code lay in some places (two a row in blocks
    // under truncation made the MMX program of clang 1.3 to 1.4 times generic at 32 x 32).
    for (int x = 0; x < count; ++x) {
      dst[x * stride] = saturate<T>(flooredWhole<int>(value(x) + 0.5L));
    }
    return;
  }
  const auto mean = [=](int x) {
    if constexpr (std::is_integral_v<T>) {
      // Halves go up. The value is within a hair of T's range, so it is not negative.
      return saturate<T>(static_cast<int>(value(x) + 0.5));  // NOLINT(bugprone-incorrect-roundings)
    } else {
      return static_cast<T>(value(x));
    }
  };
  if (stride == 1) {
    for (int x = 0; x < count; ++x) dst[x] = mean(x);
  } else {
    for (int x = 0; x < count; ++x) dst[x * stride] = mean(x);
  }
}

template <Sample T>
void averageSamples(const DecimationPart& part, const DecimationAxis& across, double norm,
                    float* work) {
  const Transfer& job = part.transfer;
  const int width = job.size.width;
  const int left = part.columns[0].first;
  const int span = part.columns[width - 1].last - left + 1;
  const bool even = across.whole && span == double{across.scale} * width;
  // The channels of pixels that lie together are summed down in one sweep of a row's samples,
  // which the compiler can vectorise; on the x87 the sums go one by one either way, and the
  // channels' own sweeps are the faster there.
  const bool together = !kOnX87<float> && job.src.channelStep == ptrdiff_t{sizeof(T)} &&
                        job.src.pixelStep == ptrdiff_t{sizeof(T)} * job.channels;
  const int step = together ? job.channels : 1;
  float* totals = work + ptrdiff_t{span} * step;
  const View block = job.src.at(left - part.blockOrigin.x, 0);
  for (int y = 0; y < job.size.height; ++y) {
    if (together)
      sumDown<T>(work, block, 1, part.blockOrigin.y, part.rows[y], ptrdiff_t{span} * step);
    for (int c = 0; c < job.channels; ++c) {
      if (!together) {
        const View src = block.channel(c);
        sumDown<T>(work, src, src.stride<T>(), part.blockOrigin.y, part.rows[y], span);
      }
      const float* sums = work + (together ? c : 0);
      if (even) {
        sumAcrossEvenly(totals, sums, step, span / width, width);
      } else {
        sumAcross(totals, sums, step, {part.columns, size_t(width)});
      }
      storeMeans(job.dst.channel(c).row<T>(y), job.dst.stride<T>(), totals, width, norm);
    }
  }
}

// The area that the set bits cover. Slivers along the top and the left are not counted.
double coveredArea(View src, Point origin, const Footprint& columns, const Footprint& rows) {
  double area = 0;
  for (int y = rows.first; y <= rows.last; ++y) {
    const double share = shareOf(rows, y);
    if (share <= kEdgeTolerance) continue;
    const bool skipsFirst = y != rows.first && share == 1 && columns.head <= kEdgeTolerance;
    const BitRow row = src.bits(y - origin.y);
    double length = 0;
    for (int x = columns.first + (skipsFirst ? 1 : 0); x <= columns.last; ++x) {
      if (row[x - origin.x]) length += shareOf(columns, x);
    }
    area += share * length;
  }
  return area;
}

void averageBits(const DecimationPart& part, double norm) {
  const Transfer& job = part.transfer;
  for (int c = 0; c < job.channels; ++c) {
    for (int y = 0; y < job.size.height; ++y) {
      packBits(job.dst.channel(c).bits(y), job.size.width, [&](int x) {
        const double area =
            coveredArea(job.src.channel(c), part.blockOrigin, part.columns[x], part.rows[y]);
        // Rounding to a float can carry only a vote just short of 1 up to it.
        const double vote = area * norm + 0.5;
        return vote >= 1 || (kConventions.decimatesInSingle && vote * kFloatReach >= 1 &&
                             roundedTo<float>(vote) >= 1);
      });
    }
  }
}

}  // namespace

void decimateByArea(const DecimationPart& part, const DecimationAxis& x, const DecimationAxis& y,
                    float* work) {
  const double norm = roundedTo<double>(1 / (double{x.scale} * y.scale));
  if (part.transfer.depth == ZEM_DEPTH_1U) return averageBits(part, roundedTo<float>(norm));
  withResampledType(part.transfer.depth,
                    [&]<Sample T>() { averageSamples<T>(part, x, norm, work); });
}

}  // namespace zem::resample
