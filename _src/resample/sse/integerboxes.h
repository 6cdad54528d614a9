// The SSE decimate-blur kernels for 8-bit and 16-bit samples: box sums in integer vectors, and
// nearest and linear sampling in single precision.
#pragma once

#include "boxsweep.h"
#include "vector.h"

namespace zem::boxes {

// Its functions are not inlined, so that no float work can move into their MMX state.
template <Sample T>
requires std::integral<T>
struct Summing<T> {
  using Sums = simd::Vec<int32_t>;

  struct Columns {
    // Each column sum gains the sample of the entering row and loses that of the leaving one.
    // Vectors serve only packed samples with both rows present; PlainColumns takes the rest: the
    // columns after the last full vector, a stride other than 1, or a null row.
    [[gnu::noinline]] static void update(int* sums, const T* entering, const T* leaving,
                                         ptrdiff_t stride, ptrdiff_t count) {
      ptrdiff_t done = 0;
      if (stride == 1 && entering && leaving) {
        // Returns how many columns the vectors did, a multiple of kLanes, so that the plain code
        // can go on from there.
        done = simd::runMmx([=] {
          ptrdiff_t i = 0;
          for (; i <= count - Samples::kLanes; i += Samples::kLanes) {
            const Samples in = Samples::load(entering + i), out = Samples::load(leaving + i);
            // Subtracting before adding to the sums keeps the change of a byte within -255 to 255,
            // which fits the 16-bit lanes that the second overload of add widens to int.
            add(sums + i, widenLow(in) - widenLow(out));
            add(sums + i + Samples::kLanes / 2, widenHigh(in) - widenHigh(out));
          }
          return i;
        });
        // Moved only in this branch, where neither row is null and, the stride being 1, a column
        // is one sample.
        entering += done;
        leaving += done;
      }
      PlainColumns<T, int>::update(sums + done, entering, leaving, stride, count - done);
    }

   private:
    using Samples = simd::Vec<T>;

    static void add(int* sums, Sums change) { (Sums::load(sums) + change).store(sums); }
    static void add(int* sums, simd::Vec<int16_t> change) {
      add(sums, widenLow(change));
      add(sums + Sums::kLanes, widenHigh(change));
    }
  };

  // Adding a narrow box's columns outright, in vectors, is quicker than sliding it.
  [[gnu::noinline]] static void windows(int* out, const int* sums, int boxWidth, int count) {
    // Each out[k] becomes sums[k] + ... + sums[k + boxWidth - 1], so count + boxWidth - 1 sums
    // must be readable. The width is passed as a template constant so that the adding loop can
    // unroll.
    switch (boxWidth) {
      case 1: return addColumns<1>(out, sums, count);
      case 2: return addColumns<2>(out, sums, count);
      case 3: return addColumns<3>(out, sums, count);
      case 4: return addColumns<4>(out, sums, count);
      case 5: return addColumns<5>(out, sums, count);
      default: return slideWindow(out, sums, boxWidth, count);
    }
  }

 private:
  template <int kBoxWidth>
  static void addColumns(int* out, const int* sums, int count) {
    simd::runMmx([=] {
      simd::forEachBlock<Sums::kLanes>(count, [=](ptrdiff_t k, auto lanes) {
        Sums window = Sums::load(sums + k, lanes);
        for (int i = 1; i < kBoxWidth; ++i) window = window + Sums::load(sums + k + i, lanes);
        window.store(out + k, lanes);
      });
    });
  }
};

// Cuts a row's destination columns into stretches whose box sums fit a small buffer, and calls
// visit(begin, end, tap) for each. tap(i, x, lanes) gives the i-th box of the columns from x on.
template <Sample T, class Visit>
void forEachStretch(const BoxSweep<T>& sweep, const int* sums, const int* columns, int taps,
                    Visit visit) {
  constexpr int kCapacity = 2048;
  std::array<int, kCapacity> buffer;
  // The tap lambda captures by value: through this pointer it copies an address, not the 2048
  // ints.
  const int* windows = buffer.data();
  for (int begin = 0, end; begin < sweep.size.width; begin = end) {
    const int first = columns[begin];
    // A column's last tap must still lie in the buffer. With 2 taps and first = 100, columns up to
    // 2146 fit, as 2146 - 100 + 2 = 2048. The column at begin fits too, so end passes begin and
    // the loop advances.
    const auto fits = [=](int column) { return column - first <= kCapacity - taps; };
    // The binary search relies on columns that never fall along the row.
    end = int(std::partition_point(columns + begin, columns + sweep.size.width, fits) - columns);
    Summing<T>::windows(buffer.data(), sums + first, sweep.boxWidth,
                        columns[end - 1] - first + taps);
    // The next stretch overwrites the buffer, so a tap must not be kept beyond its visit.
    visit(begin, end, [=](int i, ptrdiff_t x, auto lanes) {
      const auto boxOf = [=](int lane) {
        return windows[ptrdiff_t{columns[x + lane]} - first + i];
      };
      return Floats::load(simd::gatherLanes<int, kLanes>(lanes, boxOf).data());
    });
  }
}

template <Sample T>
void sweepNearest(const BoxSweep<T>& sweep, const int* columns, const int* rows, int* sums) {
  const Floats scale = Floats::splat(sweep.scale);
  sweep.forEachChannel(sums, 0, [&](auto& columnSums, View dst, int) {
    for (int y = 0; y < sweep.size.height; ++y) {
      forEachStretch(
          sweep, columnSums.after(rows[y]), columns, 1, [&](int begin, int end, auto tap) {
            storeColumns<T>(dst.at(0, y), begin, end,
                            [=](ptrdiff_t x, auto lanes) { return tap(0, x, lanes) * scale; });
          });
    }
  });
}

// Blends two neighbouring boxes per destination column and leaves the result an unscaled sum: 100
// and 200 at fraction 0.25 give 125. The output is indexed by the column in the whole row, so
// stretches fill it side by side.
template <Sample T>
void linearAcross(const BoxSweep<T>& sweep, float* out, const int* sums, Taps columns) {
  forEachStretch(sweep, sums, columns.indices, 2, [=](int begin, int end, auto tap) {
    simd::forEachBlock<kLanes>(end - begin, [=](ptrdiff_t i, auto lanes) {
      const ptrdiff_t x = begin + i;
      const Floats left = tap(0, x, lanes), right = tap(1, x, lanes);
      ((right - left) * Floats::load(columns.fractions + x, lanes) + left).store(out + x, lanes);
    });
  });
}

template <Sample T>
void sweepLinear(const BoxSweep<T>& sweep, Taps columns, Taps rows, std::array<float*, 2> buffers,
                 int* sums) {
  const Floats scale = Floats::splat(sweep.scale);
  sweep.forEachChannel(sums, 0, [&](auto& columnSums, View dst, int) {
    const auto across = [&](float* out, int y) {
      linearAcross(sweep, out, columnSums.after(y), columns);
    };
    // Made anew for each channel, because rows are asked for by index alone and another channel's
    // row of the same index holds other sums.
    RowCache<float, 2> cache{buffers};
    for (int y = 0; y < sweep.size.height; ++y) {
      const auto held = cache.fetch(rows.indices[y], across);
      const Floats t = Floats::splat(rows.fractions[y]);
      storeColumns<T>(dst.at(0, y), 0, sweep.size.width, [=](ptrdiff_t x, auto lanes) {
        const Floats upper = Floats::load(held[0] + x, lanes);
        // The scale comes last, once per sample, since both held rows are still plain box sums.
        return ((Floats::load(held[1] + x, lanes) - upper) * t + upper) * scale;
      });
    }
  });
}

}  // namespace zem::boxes
