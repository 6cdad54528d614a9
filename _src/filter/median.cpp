// The median of a window: by insertion if it is small; otherwise by a running histogram for 8 bits,
// digit by digit for larger windows of 16 bits, and by selection for the rest. Bits of small
// windows are counted, a word of pixels at a time.
#include <array>

#include "kernels.h"
#include "windowrows.h"

namespace zem {
namespace {

// The windows of one channel along one row.
template <Sample T>
struct WindowLine {
  const T* first;
  ptrdiff_t pixelStep;  // of the destination too
  ptrdiff_t rowStep;
  Size window;
  int width;
  T* out;

  // The median is the rank-th smallest sample, counting from 1.
  int rank() const { return window.width * window.height / 2 + 1; }

  template <class Visit>
  void forEachInWindow(int x, Visit visit) const {
    for (int j = 0; j < window.height; ++j) {
      const T* row = first + j * rowStep + x * pixelStep;
      for (int i = 0; i < window.width; ++i) visit(row[i * pixelStep]);
    }
  }
};

// The place of a sample among the values of its type, from 0.
template <Sample T>
int keyOf(T sample) {
  return sample - kLowest<T>;
}

template <Sample T>
T sampleOf(int key) {
  return static_cast<T>(key + kLowest<T>);
}

constexpr int kSmallArea = 9;

// The medians of `count` consecutive samples, all channels alike, without a branch on their values:
// each cell of the windows is inserted into rows that hold the smallest samples so far, in order.
template <Sample T>
void mediansByInsertion(const T* first, ptrdiff_t pixelStep, ptrdiff_t rowStep, Size window, T* out,
                        ptrdiff_t count) {
  constexpr ptrdiff_t kChunk = 256;
  const int area = window.width * window.height, rank = area / 2 + 1;
  T smallest[kSmallArea / 2 + 1][kChunk], carried[kChunk];
  for (ptrdiff_t start = 0; start < count; start += kChunk) {
    const ptrdiff_t length = std::min(kChunk, count - start);
    for (int cell = 0; cell < area; ++cell) {
      const T* samples = first + cell / window.width * rowStep + cell % window.width * pixelStep;
      std::copy_n(samples + start, length, carried);
      for (int place = 0; place < std::min(cell, rank); ++place) {
        for (ptrdiff_t i = 0; i < length; ++i) {
          const T held = smallest[place][i], next = carried[i];
          const T lesser = held < next ? held : next;
          smallest[place][i] = lesser;
          // The other of the two. A second comparison would make the compiler branch.
          carried[i] = static_cast<T>(held ^ next ^ lesser);
        }
      }
      if (cell < rank) std::copy_n(carried, length, smallest[cell]);
    }
    std::copy_n(smallest[rank - 1], length, out + start);
  }
}

template <Sample T>
bool filterSmallMedians(const WindowBlock& block) {
  SourceRows<T> source{block, block.window.size.height};
  const ResultRows results{block};
  if (!source || !results) return false;
  for (int y = 0; y < block.size.height; ++y) {
    mediansByInsertion(source.at(y), block.channels, source.step(), block.window.size,
                       results.at<T>(y), results.count());
    results.commit(y);
  }
  return true;
}

template <Sample T>
void medianBySelection(const WindowLine<T>& line, T* work) {
  for (int x = 0; x < line.width; ++x) {
    T* end = work;
    line.forEachInWindow(x, [&](T sample) { *end++ = sample; });
    T* median = work + line.rank() - 1;
    std::nth_element(work, median, end);
    line.out[x * line.pixelStep] = *median;
  }
}

template <Sample T>
void medianByHistogram(const WindowLine<T> line) {
  std::array<int, 256> counts{};
  line.forEachInWindow(0, [&](T sample) { ++counts[keyOf(sample)]; });
  const int rank = line.rank();
  const ptrdiff_t span = line.window.width * line.pixelStep;
  int median = 0;
  int upToMedian = counts[0];
  for (int x = 0;; ++x) {
    while (upToMedian < rank) upToMedian += counts[++median];
    while (upToMedian - counts[median] >= rank) upToMedian -= counts[median--];
    line.out[x * line.pixelStep] = sampleOf<T>(median);
    if (x + 1 == line.width) return;

    for (int j = 0; j < line.window.height; ++j) {
      const T* row = line.first + j * line.rowStep + x * line.pixelStep;
      const int leaving = keyOf(row[0]), entering = keyOf(row[span]);
      --counts[leaving];
      ++counts[entering];
      upToMedian += (entering <= median) - (leaving <= median);
    }
  }
}

template <Sample T>
void medianByDigits(const WindowLine<T>& line) {
  constexpr int kDigitBits = 4, kDigits = 1 << kDigitBits;
  for (int x = 0; x < line.width; ++x) {
    int prefix = 0;
    int rank = line.rank();  // among the samples that start with the prefix
    for (int shift = 16 - kDigitBits; shift >= 0; shift -= kDigitBits) {
      std::array<int, kDigits> counts{};
      line.forEachInWindow(x, [&](T sample) {
        const int digits = keyOf(sample) >> shift;
        counts[digits % kDigits] += digits / kDigits == prefix;
      });
      int digit = 0;
      while (counts[digit] < rank) rank -= counts[digit++];
      prefix = prefix * kDigits + digit;
    }
    line.out[x * line.pixelStep] = sampleOf<T>(prefix);
  }
}

// Whether a window is large enough for counting to beat selection.
template <Sample T>
bool isWorthCounting(Size window) {
  const int64_t halfPerimeter = int64_t{window.width} + window.height;
  if (sizeof(T) != 2) return sizeof(T) == 1;
  if (window.height <= 3) return halfPerimeter >= 12;
  return halfPerimeter >= (window.height == 8 || window.height == 9 ? 11 : 10);
}

template <Sample T>
bool filterMedians(const WindowBlock& block) {
  const Size window = block.window.size;
  const bool counting = isWorthCounting<T>(window);
  SourceRows<T> source{block, window.height};
  const ResultRows results{block};
  const Buffer<T> work{counting ? 0 : block.window.area()};
  if (!source || !results || !work) return false;

  for (int y = 0; y < block.size.height; ++y) {
    for (int c = 0; c < block.channels; ++c) {
      const WindowLine<T> line{source.at(y) + c, block.channels,   source.step(),
                               window,           block.size.width, results.at<T>(y) + c};
      if (!counting) {
        medianBySelection(line, work.data());
      } else if constexpr (sizeof(T) == 1) {
        medianByHistogram(line);
      } else if constexpr (sizeof(T) == 2) {
        medianByDigits(line);
      }
    }
    results.commit(y);
  }
  return true;
}

}  // namespace

bool filterMediansPlainly(const WindowBlock& block) {
  if (block.depth == ZEM_DEPTH_1U && suitsBitCounting(block.window.size)) {
    return filterBitMedians(block);
  }
  return withIntegerRowType(block.depth, [&]<Sample T>() {
    return block.window.area() <= kSmallArea ? filterSmallMedians<T>(block)
                                             : filterMedians<T>(block);
  });
}

}  // namespace zem
