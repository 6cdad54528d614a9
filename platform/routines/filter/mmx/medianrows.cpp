// One row of the median filter for a window of any size, with one window in each lane.
#include "rankrows.h"
#include "vectororder.h"

namespace zem {
namespace {

using namespace simd;

template <Lane T>
struct RankWindows {
  const T* const* rows;
  int step;
  int nRows;
  int windowEnd;
  int rank;

  int64_t area() const { return int64_t{nRows} * (windowEnd / step); }

  // Visits the address of each sample in the window of output i.
  template <class Visit>
  void forEachCell(ptrdiff_t i, Visit visit) const {
    for (int r = 0; r < nRows; ++r) {
      for (int k = 0; k < windowEnd; k += step) visit(rows[r] + i + k);
    }
  }
};

// Insertion costs area * rank steps and bisection area * bits, which sets the rank where they meet.
template <Lane T>
constexpr int kHighestInsertedRank = 6 * sizeof(T);

// Passes every sample through a sorted list of the `rank` smallest so far.
template <Lane T, class Count>
Vec<Ordered<T>> selectByInsertion(const RankWindows<T>& windows, ptrdiff_t i, Count lanes) {
  std::array<Vec<Ordered<T>>, kHighestInsertedRank<T>> smallest;
  int kept = 0;
  windows.forEachCell(i, [&](const T* cell) {
    auto entering = loadOrdered(cell, lanes);
    for (int k = 0; k < kept; ++k) sortPair(smallest[k], entering);
    if (kept < windows.rank) smallest[kept++] = entering;
  });
  return smallest[windows.rank - 1];
}

// Finds, from the top bit down, the largest value that fewer than `rank` samples are below. Their
// number must fit a lane.
template <Lane Signed, class ForEachSample>
Vec<Signed> bisect(int rank, ForEachSample forEachSample) {
  using V = Vec<Signed>;
  V found = V::splat(kLowest<Signed>);
  // Unrolled, its constant vectors stop clang 14's MMX code generation at -O3.
#pragma GCC unroll 1
  for (int bit = 8 * sizeof(Signed) - 1; bit >= 0; --bit) {
    const V trial = found + V::splat(static_cast<Signed>(1U << bit));
    Carried<Signed> below{V::zero()};
    forEachSample([&](V sample) { below = below.get() - greater(trial, sample); });
    found = select(greater(V::splat(static_cast<Signed>(rank)), below.get()), trial, found);
  }
  return found;
}

// A window of up to this many samples is loaded once, and not for every bit.
constexpr int kLargestKeptArea = 512;

template <Lane T, class Count>
Vec<T> selectByBisection(const RankWindows<T>& windows, ptrdiff_t i, Count lanes) {
  using Signed = std::make_signed_t<T>;
  const auto forEachLoaded = [&](auto visit) {
    windows.forEachCell(
        i, [&](const T* cell) { visit(orderedAs<Signed>(Vec<T>::load(cell, lanes))); });
  };
  if (windows.area() > kLargestKeptArea)
    return orderedAs<T>(bisect<Signed>(windows.rank, forEachLoaded));

  std::array<Carried<Signed>, kLargestKeptArea> kept;
  int count = 0;
  forEachLoaded([&](Vec<Signed> sample) { kept[count++] = sample; });
  return orderedAs<T>(bisect<Signed>(windows.rank, [&](auto visit) {
#pragma GCC unroll 4
    for (int k = 0; k < count; ++k) visit(kept[k].get());
  }));
}

template <Lane T>
void selectOneByOne(const RankWindows<T>& windows, T* dst, int len, int32_t* work) {
  for (int i = 0; i < len; ++i) {
    int32_t* end = work;
    windows.forEachCell(i, [&](const T* cell) { *end++ = *cell; });
    std::nth_element(work, work + windows.rank - 1, end);
    dst[i] = static_cast<T>(work[windows.rank - 1]);
  }
}

// On i386 the lanes of 32 bits are two to an MMX register, which has no minimum or maximum for
// them: beyond a rank of about two per lane, inserting samples into those vectors, or bisecting
// their 32 bits, costs as much as selecting them one by one where a window's samples differ, and
// three times as much where they repeat, as near the edges of a small image (with clang, six
// times). On x86-64 the compilers hold these vectors in SSE registers, and insertion takes 0.4 to
// 0.7 of the time of the selection where the samples differ.
#ifdef __x86_64__
constexpr bool kWideLanesPay = true;
#else
constexpr bool kWideLanesPay = false;
#endif

template <Lane T>
bool selectsInVectors(const RankWindows<T>& windows) {
  if (windows.area() > kHighest<std::make_signed_t<T>>) return false;
  return sizeof(T) < 4 || kWideLanesPay || windows.rank <= 2 * Vec<T>::kLanes + 1;
}

template <Lane T>
void selectRow(const RankWindows<T> windows, T* dst, int len, int32_t* work) {
  if (!selectsInVectors(windows)) return selectOneByOne(windows, dst, len, work);
  runMmx([=] {
    forEachOverlappingBlock<Vec<T>::kLanes>(len, [&](ptrdiff_t i, auto lanes) {
      if (windows.rank <= kHighestInsertedRank<T>) {
        storeOrdered(dst + i, selectByInsertion(windows, i, lanes), lanes);
      } else {
        selectByBisection(windows, i, lanes).store(dst + i, lanes);
      }
    });
  });
}

}  // namespace

void zemMedianFilter_XR_8U(const uint8_t* const* rows, uint8_t* dst, int step, int len, int nRows,
                           int windowEnd, int rank, int32_t* work) {
  selectRow({rows, step, nRows, windowEnd, rank}, dst, len, work);
}

void zemMedianFilter_XR_8S(const int8_t* const* rows, int8_t* dst, int step, int len, int nRows,
                           int windowEnd, int rank, int32_t* work) {
  selectRow({rows, step, nRows, windowEnd, rank}, dst, len, work);
}

void zemMedianFilter_XR_16U(const uint16_t* const* rows, uint16_t* dst, int step, int len,
                            int nRows, int windowEnd, int rank, int32_t* work) {
  selectRow({rows, step, nRows, windowEnd, rank}, dst, len, work);
}

void zemMedianFilter_XR_16S(const int16_t* const* rows, int16_t* dst, int step, int len, int nRows,
                            int windowEnd, int rank, int32_t* work) {
  selectRow({rows, step, nRows, windowEnd, rank}, dst, len, work);
}

void zemMedianFilter_XR_32S(const int32_t* const* rows, int32_t* dst, int step, int len, int nRows,
                            int windowEnd, int rank, int32_t* work) {
  selectRow({rows, step, nRows, windowEnd, rank}, dst, len, work);
}

}  // namespace zem
