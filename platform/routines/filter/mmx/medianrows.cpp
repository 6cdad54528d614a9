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
// Where the list waits in memory (raw::kCarriedInMemory), each step of insertion waits for the one
// before it to pass through memory, and costs about four times a step of bisection, which does not.
template <Lane T>
constexpr int kHighestInsertedRank = (raw::kCarriedInMemory ? 2 : 6) * sizeof(T);

// Passes every sample through a sorted list of the `rank` smallest so far. Where a vector that a
// loop carries would wait in general registers (raw::kCarriedInMemory), the list and the entering
// sample wait in memory instead, each read and written whole.
template <Lane T, class Count>
Vec<Ordered<T>> selectByInsertion(const RankWindows<T>& windows, ptrdiff_t i, Count lanes) {
  using V = Vec<Ordered<T>>;
  if constexpr (raw::kCarriedInMemory) {
    std::array<Carried<Ordered<T>>, kHighestInsertedRank<T>> smallest;
    int kept = 0;
    windows.forEachCell(i, [&](const T* cell) {
      Carried<Ordered<T>> entering{loadOrdered(cell, lanes)};
      for (int k = 0; k < kept; ++k) {
        const V held = smallest[k].get(), coming = entering.get();
        smallest[k] = min(held, coming);
        entering = max(held, coming);
      }
      if (kept < windows.rank) smallest[kept++] = entering.get();
    });
    return smallest[windows.rank - 1].get();
  } else {
    std::array<V, kHighestInsertedRank<T>> smallest;
    int kept = 0;
    windows.forEachCell(i, [&](const T* cell) {
      auto entering = loadOrdered(cell, lanes);
      for (int k = 0; k < kept; ++k) sortPair(smallest[k], entering);
      if (kept < windows.rank) smallest[kept++] = entering;
    });
    return smallest[windows.rank - 1];
  }
}

// Finds, from the top bit down, the largest value that fewer than `rank` samples are below. Their
// number must fit a lane. countBelow(trial) gives the count of the samples below the trial value
// in each lane, reading the trial with trial.get().
template <Lane Signed, class CountBelow>
Vec<Signed> bisect(int rank, CountBelow countBelow) {
  using V = Vec<Signed>;
  Carried<Signed> found{V::splat(kLowest<Signed>)};
  // Unrolled, its constant vectors stop clang 14's MMX code generation at -O3.
#pragma GCC unroll 1
  for (int bit = 8 * sizeof(Signed) - 1; bit >= 0; --bit) {
    const Carried<Signed> trial{found.get() + V::splat(static_cast<Signed>(1U << bit))};
    const V below = countBelow(trial);
    found = select(greater(V::splat(static_cast<Signed>(rank)), below), trial.get(), found.get());
  }
  return found.get();
}

// The count of the samples below the trial, as bisect takes it.
template <Lane Signed, class ForEachSample>
Vec<Signed> countVisited(const Carried<Signed>& trial, ForEachSample forEachSample) {
  Carried<Signed> below{Vec<Signed>::zero()};
  forEachSample([&](Vec<Signed> sample) { below = below.get() - greater(trial.get(), sample); });
  return below.get();
}

// A window of up to this many samples is loaded once, and not for every bit.
constexpr int kLargestKeptArea = 512;

template <Lane T, class Count>
Vec<T> selectByBisection(const RankWindows<T>& windows, ptrdiff_t i, Count lanes) {
  using Signed = std::make_signed_t<T>;
  using V = Vec<Signed>;
  const auto forEachLoaded = [&](auto visit) {
    windows.forEachCell(
        i, [&](const T* cell) { visit(orderedAs<Signed>(Vec<T>::load(cell, lanes))); });
  };
  if (windows.area() > kLargestKeptArea) {
    return orderedAs<T>(bisect<Signed>(windows.rank, [&](const Carried<Signed>& trial) {
      return countVisited(trial, forEachLoaded);
    }));
  }

  std::array<Carried<Signed>, kLargestKeptArea> kept;
  int count = 0;
  forEachLoaded([&](V sample) { kept[count++] = sample; });
  return orderedAs<T>(bisect<Signed>(windows.rank, [&](const Carried<Signed>& trial) {
    if constexpr (raw::kCarriedInMemory) {
      // Eight comparisons meet in a tree before the running count, which waits in memory. None
      // of the sums leaves a lane: the count fits one.
      Carried<Signed> below{V::zero()};
      const auto below2 = [&](int j) {
        return greater(trial.get(), kept[j].get()) + greater(trial.get(), kept[j + 1].get());
      };
      int k = 0;
      for (; k <= count - 8; k += 8) {
        below = below.get() - ((below2(k) + below2(k + 2)) + (below2(k + 4) + below2(k + 6)));
      }
      for (; k < count; ++k) below = below.get() - greater(trial.get(), kept[k].get());
      return below.get();
    } else {
      return countVisited(trial, [&](auto visit) {
#pragma GCC unroll 4
        for (int k = 0; k < count; ++k) visit(kept[k].get());
      });
    }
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
// 0.7 of the time of the selection where the samples differ. A row shorter than a vector fills
// its lanes one by one, and a row with fewer windows than a window has columns lies in the border
// strips of its image, or is a small image's own, where most of each window's samples repeat:
// selection passes those quickly, and on a 7 x 5 image insertion took twice as long.
#ifdef __x86_64__
constexpr bool kWideLanesPay = true;
#else
constexpr bool kWideLanesPay = false;
#endif

template <Lane T>
bool selectsInVectors(const RankWindows<T>& windows, int len) {
  if (windows.area() > kHighest<std::make_signed_t<T>>) return false;
  if (sizeof(T) < 4) return true;
  if (!kWideLanesPay) return windows.rank <= 2 * Vec<T>::kLanes + 1;
  return len >= std::max(windows.windowEnd, Vec<T>::kLanes);
}

template <Lane T>
void selectRow(const RankWindows<T> windows, T* dst, int len, int32_t* work) {
  if (!selectsInVectors(windows, len)) return selectOneByOne(windows, dst, len, work);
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
