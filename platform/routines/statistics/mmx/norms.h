// The parts of a norm over planes, in vectors. The lanes past the end of a row hold 0 in both
// images, so they add nothing.
#pragma once

#include "statisticslines.h"
#include "vector.h"
#include "views.h"

namespace zem::simd {

// The leading arguments of every norm kernel.
struct NormPlanes {
  const void* a;
  const void* b;
  int aStep;
  int bStep;
  int aPlaneStep;
  int bPlaneStep;
  int planes;
  int width;
  int height;

  NormPlanes second() const { return {b, nullptr, bStep, 0, bPlaneStep, 0, planes, width, height}; }

  // Calls visit(row of a, row of b or null).
  template <Sample T, class Visit>
  void forEachRow(Visit visit) const {
    const View first = viewOfPlanes<T>(a, aPlaneStep, aStep);
    const View other = viewOfPlanes<T>(b, bPlaneStep, bStep);
    for (int plane = 0; plane < planes; ++plane) {
      for (int y = 0; y < height; ++y) {
        visit(first.channel(plane).row<T>(y), b ? other.channel(plane).row<T>(y) : nullptr);
      }
    }
  }
};

// |x - y| of lanes that hold values of T, in lanes of the unsigned type: exact for every pair.
template <Lane T>
Vec<std::make_unsigned_t<T>> distance(Vec<T> x, Vec<T> y) {
  using Unsigned = std::make_unsigned_t<T>;
  if constexpr (sizeof(T) == 4 || (std::is_same_v<T, int16_t> && !raw::kFastMinMax)) {
    // The difference wraps, and its sign is that of the comparison.
    const Vec<T> below = greater(y, x);
    return (((x - y) ^ below) - below).template as<Unsigned>();
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return (max(x, y) - min(x, y)).template as<Unsigned>();
  } else if constexpr (std::is_signed_v<T>) {
    return distance(flipSign(x), flipSign(y));
  } else {
    // One of the two differences saturates at 0.
    return subtractSaturated(x, y) | subtractSaturated(y, x);
  }
}

// |x| in lanes of the unsigned type, as forEachDistance finds it.
template <Lane T>
Vec<std::make_unsigned_t<T>> magnitude(Vec<T> x) {
  if constexpr (std::is_same_v<T, int8_t>) {
    const auto bits = x.template as<uint8_t>();
    return min(bits, bits.zero() - bits);
  } else if constexpr (std::is_same_v<T, int16_t> && !raw::kFastMinMax) {
    // x or its complement, plus one where x is negative: -x wraps only for the lowest value.
    const Vec<T> sign = x >> 15;
    return ((x ^ sign) - sign).template as<uint16_t>();
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return max(x, x.zero() - x).template as<uint16_t>();
  } else if constexpr (std::is_signed_v<T>) {
    return distance(x, Vec<T>::zero());
  } else {
    return x;
  }
}

// Calls visit(|a - b|), or visit(|a|) without b, for each vector of a run, in lanes of the
// unsigned type.
template <Lane T, class Visit>
void forEachDistance(const T* a, const T* b, int count, Visit visit) {
  using V = Vec<T>;
  if (b) {
    forEachBlock<V::kLanes>(count, [&](ptrdiff_t i, auto lanes) {
      visit(distance(V::load(a + i, lanes), V::load(b + i, lanes)));
    });
  } else {
    forEachBlock<V::kLanes>(count, [&](ptrdiff_t i, auto lanes) {
      const V x = V::load(a + i, lanes);
      // -x wraps only for the lowest value, whose magnitude it then holds as unsigned: the
      // smaller of x and -x as unsigned bytes, the larger as signed words (their fast lanes).
      if constexpr (std::is_same_v<T, int8_t>) {
        const auto bits = x.template as<uint8_t>();
        visit(min(bits, bits.zero() - bits));
      } else if constexpr (std::is_same_v<T, int16_t> && !raw::kFastMinMax) {
        visit(magnitude(x));
      } else if constexpr (std::is_same_v<T, int16_t>) {
        visit(max(x, x.zero() - x).template as<uint16_t>());
      } else if constexpr (std::is_signed_v<T>) {
        visit(distance(x, V::zero()));
      } else {
        visit(x);
      }
    });
  }
}

// running = join(running, term(distances)) for each vector of distances of a run, as
// forEachDistance gives them. The terms of four vectors meet in a tree first, so that the running
// value is joined once for four vectors rather than for each: where it waits in memory
// (raw::kCarriedInMemory) it is read and written less often, and a join of several instructions
// waits less for the one before. `join` is associative and commutative, so the result is the same.
template <Lane T, Lane R, class Term, class Join>
[[gnu::always_inline]] inline Vec<R> foldDistances(const T* a, const T* b, int count, Vec<R> start,
                                                   Term term, Join join) {
  using V = Vec<T>;
  Carried<R> running{start};
  int done = 0;
  constexpr int kBlock = 4 * V::kLanes;
  const auto fold = [&](auto termAt) {
    if constexpr (raw::kCarriedInMemory) {
      for (; done <= count - kBlock; done += kBlock) {
        running = join(running.get(),
                       join(join(termAt(done), termAt(done + V::kLanes)),
                            join(termAt(done + 2 * V::kLanes), termAt(done + 3 * V::kLanes))));
      }
    } else {
      // The running value stays in registers until the last vectors, whose walk takes its
      // address.
      Vec<R> value = running.get();
      for (; done <= count - kBlock; done += kBlock) {
        value = join(value, join(join(termAt(done), termAt(done + V::kLanes)),
                                 join(termAt(done + 2 * V::kLanes), termAt(done + 3 * V::kLanes))));
      }
      running = value;
    }
  };
  if (b) {
    fold([&](int i) { return term(distance(V::load(a + i), V::load(b + i))); });
  } else {
    fold([&](int i) { return term(magnitude(V::load(a + i))); });
  }
  forEachDistance(a + done, b ? b + done : nullptr, count - done,
                  [&](auto d) { running = join(running.get(), term(d)); });
  return running.get();
}

// The largest of the running maximum and the distances of a row of at least one vector of 32-bit
// lanes, in the order-keeping lanes of largestDistance. Their maximum is a comparison and a
// selection: four vectors meet in a tree first, so that the running maximum waits for one of them
// in four rather than for each.
template <bool kTwoImages, Lane T>
requires(sizeof(T) == 4) [[gnu::always_inline]] inline Vec<std::make_signed_t<T>> largestInRow(
    const T* a, const T* b, ptrdiff_t count, Vec<std::make_signed_t<T>> largest) {
  using V = Vec<T>;
  using Compared = std::make_signed_t<T>;
  const auto lowest = Vec<Compared>::splat(kLowest<Compared>);
  const auto rival = [&](ptrdiff_t i) {
    const V y = kTwoImages ? V::load(b + i) : V::zero();
    return distance(V::load(a + i), y).template as<Compared>() ^ lowest;
  };
  Carried<Compared> running{largest};
  ptrdiff_t i = 0;
  for (; i <= count - 4 * V::kLanes; i += 4 * V::kLanes) {
    running = max(running.get(), max(max(rival(i), rival(i + V::kLanes)),
                                     max(rival(i + 2 * V::kLanes), rival(i + 3 * V::kLanes))));
  }
  // The last vector ends with the row: a lane seen twice leaves the maximum as it is.
  for (; i < count; i += V::kLanes)
    running = max(running.get(), rival(std::min(i, count - V::kLanes)));
  return running.get();
}

// Bytes are compared as unsigned lanes. Wider magnitudes are compared as signed lanes, counted from
// the lowest value, for which the instructions exist; where words have no such instruction, two
// instructions give the larger of unsigned ones, which a comparison and a selection cannot.
template <Lane T>
[[gnu::noinline]] int64_t largestDistance(const NormPlanes& planes) {
  using Unsigned = std::make_unsigned_t<T>;
  constexpr bool kUnsignedLanes = sizeof(T) == 1 || (sizeof(T) == 2 && !raw::kFastMinMax);
  using Compared = std::conditional_t<kUnsignedLanes, Unsigned, std::make_signed_t<T>>;
  return runMmx([=] {
    if constexpr (raw::kCarriedInMemory) {
      // Read from memory at each use: a constant too would wait in general registers.
      const Carried<Compared> lowest{Vec<Compared>::splat(kLowest<Compared>)};
      Carried<Compared> largest{lowest.get()};
      planes.forEachRow<T>([&](const T* a, const T* b) {
        if constexpr (sizeof(T) == 4) {
          if (planes.width >= Vec<T>::kLanes) {
            // Not a choice between two vectors: clang makes that in general registers and stores
            // their halves, and the vector load that follows waits for both to reach the cache.
            if (b) {
              largest = largestInRow<true>(a, b, planes.width, largest.get());
            } else {
              largest = largestInRow<false>(a, b, planes.width, largest.get());
            }
            return;
          }
        }
        largest = foldDistances(
            a, b, planes.width, largest.get(),
            [&](Vec<Unsigned> distances) {
              return distances.template as<Compared>() ^ lowest.get();
            },
            [](Vec<Compared> x, Vec<Compared> y) { return max(x, y); });
      });
      return std::ranges::max(largest.get().lanes()) - int64_t{kLowest<Compared>};
    } else {
      // Where vectors stay in registers, the plain loop, which those compilers build best, but
      // for a tree where the maximum is two instructions, one waiting for the other.
      const auto lowest = Vec<Compared>::splat(kLowest<Compared>);
      Vec<Compared> largest = lowest;
      planes.forEachRow<T>([&](const T* a, const T* b) {
        if constexpr (sizeof(T) == 4) {
          if (planes.width >= Vec<T>::kLanes) {
            largest = b ? largestInRow<true>(a, b, planes.width, largest)
                        : largestInRow<false>(a, b, planes.width, largest);
            return;
          }
        }
        if constexpr (kUnsignedLanes && !raw::kFastMinMax) {
          largest = foldDistances(
              a, b, planes.width, largest,
              [](Vec<Unsigned> distances) { return distances.template as<Compared>(); },
              [](Vec<Compared> x, Vec<Compared> y) { return max(x, y); });
        } else {
          forEachDistance(a, b, planes.width, [&](Vec<Unsigned> distances) {
            largest = max(largest, distances.template as<Compared>() ^ lowest);
          });
        }
      });
      return std::ranges::max(largest.lanes()) - int64_t{kLowest<Compared>};
    }
  });
}

// No 32-bit lane overflows within this many samples.
constexpr int kNormStretch = 16384;

template <Lane T, bool kSquares>
[[gnu::noinline]] uint64_t sumOfDistances(const NormPlanes& planes) {
  return runMmx([=] {
    uint64_t total = 0;
    planes.forEachRow<T>([&](const T* a, const T* b) {
      for (int x = 0, count; x < planes.width; x += count) {
        count = std::min(planes.width - x, kNormStretch);
        if constexpr (raw::kCarriedInMemory) {
          // The terms of a vector are added beside each other before they meet the running sums.
          const auto term = [](auto d) {
            if constexpr (kSquares) {
              return multiplyAddPairs(widenLow(d), widenLow(d)) +
                     multiplyAddPairs(widenHigh(d), widenHigh(d));
            } else if constexpr (sizeof(T) == 1) {
              return sumDistances(d, d.zero());
            } else {
              return widenLow(d) + widenHigh(d);
            }
          };
          total +=
              sumLanes(foldDistances(a + x, b ? b + x : nullptr, count, Vec<int32_t>::zero(), term,
                                     [](Vec<int32_t> p, Vec<int32_t> q) { return p + q; }));
        } else {
          // Where vectors stay in registers, the plain loop, as above.
          Carried<int32_t> sums{Vec<int32_t>::zero()};
          forEachDistance(a + x, b ? b + x : nullptr, count, [&](auto d) {
            // One addition to the running sums per vector, the others beside them.
            if constexpr (kSquares) {
              sums = sums.get() + (multiplyAddPairs(widenLow(d), widenLow(d)) +
                                   multiplyAddPairs(widenHigh(d), widenHigh(d)));
            } else if constexpr (sizeof(T) == 1) {
              sums = sums.get() + sumDistances(d, d.zero());
            } else {
              sums = sums.get() + (widenLow(d) + widenHigh(d));
            }
          });
          total += sumLanes(sums.get());
        }
      }
    });
    return total;
  });
}

}  // namespace zem::simd
