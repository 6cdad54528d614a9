// The medians of six small windows, by networks of minima and maxima. In the SSE build whole
// blocks of results pass by the cache, but for a work row, and the last row of the windows is
// fetched ahead.
#include <tuple>

#include "shapekernels.h"
#include "vectororder.h"
#include "vectorstores.h"
#include "views.h"

namespace zem {
namespace {

using namespace simd;

// ---- Networks. The compiler drops the steps whose results a caller does not use. ----

template <class V>
std::array<V, 3> sorted(std::array<V, 3> v) {
  sortPair(v[0], v[1]);
  sortPair(v[1], v[2]);
  sortPair(v[0], v[1]);
  return v;
}

template <class V>
std::array<V, 5> sorted(std::array<V, 5> v) {
  sortPair(v[0], v[1]);
  sortPair(v[3], v[4]);
  sortPair(v[2], v[4]);
  sortPair(v[2], v[3]);
  sortPair(v[0], v[3]);
  sortPair(v[0], v[2]);
  sortPair(v[1], v[4]);
  sortPair(v[1], v[3]);
  sortPair(v[1], v[2]);
  return v;
}

template <class V>
V medianOf(V a, V b, V c) {
  return max(min(a, b), min(max(a, b), c));
}

// Neither the least nor the greatest of four values can be the median of five.
template <class V>
V medianOf(V a, V b, V c, V d, V e) {
  return medianOf(max(min(a, b), min(c, d)), min(max(a, b), max(c, d)), e);
}

template <class V, size_t kCount>
V medianOf(const std::array<V, kCount>& values) {
  return std::apply([](auto... each) { return medianOf(each...); }, values);
}

// The median of a square whose rows and columns are both sorted lies near its antidiagonal.
template <class V>
V medianOfSortedSquare(const std::array<std::array<V, 3>, 3>& m) {
  return medianOf(m[0][2], m[1][1], m[2][0]);
}

template <class V>
V medianOfSortedSquare(const std::array<std::array<V, 5>, 5>& m) {
  const V above = max(max(m[0][3], m[1][2]), max(m[2][1], m[3][0]));
  const V below = min(min(m[1][4], m[2][3]), min(m[3][2], m[4][1]));
  return medianOf(above, medianOf(m[0][4], m[1][3], m[2][2], m[3][1], m[4][0]), below);
}

// {make(0), make(1), ...}, without a loop that would keep the vectors in memory.
template <int kCount, class Make>
auto arrayOf(Make make) {
  return [&]<int... kIndex>(std::integer_sequence<int, kIndex...>) {
    return std::array<decltype(make(0)), kCount>{make(kIndex)...};
  }
  (std::make_integer_sequence<int, kCount>{});
}

// ---- Rows of `count` samples ----

// Asks for the bytes 64 beyond `at` once for each 32 bytes that the loads move on.
inline void prefetchAhead(const void* at) { prefetchEverySpan<64, kVectorBytes>(at); }

// The results of a cache line's worth of blocks, each a whole vector.
constexpr int kBlocksAtOnce = 64 / kVectorBytes;

// Whether a row of `count` results fills a cache line. A shorter one, a small image's, is stored in
// place: streamed, it would leave the processor a part of a line to write out at the fence, and
// whoever reads the results next would find them outside the cache.
template <Lane T>
bool fillsLine(ptrdiff_t count) {
  return count >= kBlocksAtOnce * Vec<T>::kLanes;
}

// A whole block of results past the cache, if the row streams; the few samples of a short row in
// place.
template <Lane T, class Count, class Streams = std::true_type>
void storeResults(T* to, Vec<Ordered<T>> values, Count count, Streams = {}) {
  if constexpr (std::is_same_v<Count, int> || !Streams::value) {
    storeOrdered(to, values, count);
  } else {
    stream(to, orderedAs<T>(values));
  }
}

// `tapStep` bytes lie between the samples of a window. A store past the cache waits in a buffer of
// the processor until the line that it belongs to is complete, and a load from the same place in
// another page then waits for the buffer: a row of the source and one of the destination often lie
// alike in their pages. So where results stream, the blocks of a line are stored together, after
// their loads.
template <Lane T, int kTaps>
[[gnu::flatten]] void filterLineRow(const uint8_t* src, ptrdiff_t tapStep, T* dst, ptrdiff_t count,
                                    bool streams) {
  constexpr ptrdiff_t kLanes = Vec<T>::kLanes;
  const auto median = [=](ptrdiff_t i, auto lanes) {
    prefetchAhead(reinterpret_cast<const T*>(src + (kTaps - 1) * tapStep) + i);
    const auto taps = arrayOf<kTaps>([=](int k) {
      return loadOrdered(reinterpret_cast<const T*>(src + k * tapStep) + i, lanes);
    });
    return medianOf(taps);
  };
  ptrdiff_t done = 0;
  if constexpr (kStreamingStores) {
    for (; streams && done + kBlocksAtOnce * kLanes <= count; done += kBlocksAtOnce * kLanes) {
      const auto results =
          arrayOf<kBlocksAtOnce>([&](int b) { return median(done + b * kLanes, Whole<kLanes>{}); });
      for (int b = 0; b < kBlocksAtOnce; ++b) {
        storeResults(dst + done + b * kLanes, results[b], Whole<kLanes>{});
      }
    }
  }
  // The rest block by block; once the row has a whole block, the last one ends with the row. A row
  // too short for one fills no line, and is stored in place (fillsLine).
  if (done > 0) {
    for (ptrdiff_t i = done; i < count; i += kLanes) {
      const ptrdiff_t at = std::min(i, count - kLanes);
      storeResults(dst + at, median(at, Whole<kLanes>{}), Whole<kLanes>{});
    }
    return;
  }
  forEachOverlappingBlock<kLanes>(
      count, [=](ptrdiff_t i, auto lanes) { storeOrdered(dst + i, median(i, lanes), lanes); });
}

// The samples of a row whose sorted columns are kept at one time.
constexpr int kStretch = 512;
constexpr int kMostChannels = 4;

// Sorts each column once, for all the windows that hold it. `count` is at most kStretch.
template <Lane T, int kSide>
[[gnu::flatten]] void filterSquareStretch(const View src, T* dst, int count, bool streams) {
  using V = Vec<Ordered<T>>;
  const ptrdiff_t stride = src.stride<T>();
  Ordered<T> ranks[kSide][kStretch + (kSide - 1) * kMostChannels];

  forEachOverlappingBlock<V::kLanes>(count + (kSide - 1) * stride, [&](ptrdiff_t i, auto lanes) {
    prefetchAhead(src.row<const T>(kSide - 1) + i);
    const auto column =
        sorted(arrayOf<kSide>([&](int r) { return loadOrdered(src.row<const T>(r) + i, lanes); }));
    for (int r = 0; r < kSide; ++r) column[r].store(&ranks[r][i]);
  });
  // A row shorter than a vector also loads lanes that it will not store.
  if (count < V::kLanes) {
    for (auto& rank : ranks) V::zero().store(&rank[count + (kSide - 1) * stride]);
  }

  const auto filterAll = [&](auto streams) {
    forEachOverlappingBlock<V::kLanes>(count, [&](ptrdiff_t i, auto lanes) {
      const auto square = arrayOf<kSide>([&](int r) {
        return sorted(arrayOf<kSide>([&](int k) { return V::load(&ranks[r][i + k * stride]); }));
      });
      storeResults(dst + i, medianOfSortedSquare(square), lanes, streams);
    });
  };
  (streams && fillsLine<T>(count)) ? filterAll(std::true_type{}) : filterAll(std::false_type{});
}

// A destination step of 0 is the frame's work row, which it reads back at once to store under a
// mask or into a channel: streamed, that row would be read back from memory.
template <Lane T, int kRows, int kColumns>
void filterShape(const void* src, int srcStep, void* dst, int dstStep, Size size, int channels) {
  const bool streams = dstStep != 0;
  const int stride = channels;
  const ptrdiff_t count = ptrdiff_t{size.width} * stride;
  const View from = viewOfPixels<T>(src, stride, srcStep);
  const View to = viewOfPixels<T>(dst, stride, dstStep);
  runMmx([=] {
    for (int y = 0; y < size.height; ++y) {
      if constexpr (kRows == kColumns) {
        for (ptrdiff_t i = 0; i < count; i += kStretch) {
          filterSquareStretch<T, kRows>(
              viewOfPixels<T>(from.row<T>(y) + i, stride, srcStep), to.row<T>(y) + i,
              static_cast<int>(std::min<ptrdiff_t>(count - i, kStretch)), streams);
        }
      } else {
        filterLineRow<T, kRows * kColumns>(from.row<uint8_t>(y),
                                           kRows == 1 ? from.pixelStep : from.rowStep, to.row<T>(y),
                                           count, streams);
      }
    }
    storeFence();
  });
}

}  // namespace

void ownMedian1x3Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<uint8_t, 1, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian1x5Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<uint8_t, 1, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian3x1Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<uint8_t, 3, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian3x3Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<uint8_t, 3, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian5x1Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<uint8_t, 5, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian5x5Filter8U(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<uint8_t, 5, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}

void ownMedian1x3Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<int8_t, 1, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian1x5Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<int8_t, 1, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian3x1Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<int8_t, 3, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian3x3Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<int8_t, 3, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian5x1Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<int8_t, 5, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian5x5Filter8S(const void* src, int srcStep, void* dst, int dstStep, int width,
                          int height, int channels) {
  filterShape<int8_t, 5, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}

void ownMedian1x3Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<uint16_t, 1, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian1x5Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<uint16_t, 1, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian3x1Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<uint16_t, 3, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian3x3Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<uint16_t, 3, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian5x1Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<uint16_t, 5, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian5x5Filter16U(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<uint16_t, 5, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}

void ownMedian1x3Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<int16_t, 1, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian1x5Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<int16_t, 1, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian3x1Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<int16_t, 3, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian3x3Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<int16_t, 3, 3>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian5x1Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<int16_t, 5, 1>(src, srcStep, dst, dstStep, {width, height}, channels);
}
void ownMedian5x5Filter16S(const void* src, int srcStep, void* dst, int dstStep, int width,
                           int height, int channels) {
  filterShape<int16_t, 5, 5>(src, srcStep, dst, dstStep, {width, height}, channels);
}

}  // namespace zem
