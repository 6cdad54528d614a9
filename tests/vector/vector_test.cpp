// The vector layer against scalar arithmetic. This file is compiled for each SIMD build.
#include "vector.h"

#include "../support/fixture.h"
#include "../support/floatingstate.h"
#include "boxsweep.h"
#include "vectorfloat.h"

namespace zem::test {
namespace {

using namespace simd;

// Odd on purpose of coverage: 203 = 25 * 8 + 3 = 12 * 16 + 11, so vectors of 2, 4, 8 or 16 lanes
// are left with a part at the end of the row.
constexpr int kCount = 203;

template <class T>
std::vector<T> randomRow() {
  std::vector<T> row(kCount);
  for (T& value : row) {
    // Half of the values are an extreme or 1, so that saturation and sign changes turn up in every
    // row.
    const int choice = randomInt(0, 5);
    value = choice == 0   ? kLowest<T>
            : choice == 1 ? kHighest<T>
            : choice == 2 ? 1
                          : randomInt(kLowest<T>, kHighest<T>);
  }
  return row;
}

// Applies `op` to whole vectors and to the part at the end, then compares each lane with `model`.
// The model works in 64 bits, where sums and products of the lanes cannot overflow. Its result is
// merely cast to T, so a saturating operation needs a model that saturates.
template <class T, class Op, class Model>
void expectLanes(const char* name, Op op, Model model) {
  const std::vector<T> a = randomRow<T>();
  const std::vector<T> b = randomRow<T>();
  std::vector<T> actual(kCount);
  // Only vector work goes inside runMmx. The comparison stays outside, where an ASSERT can leave
  // this function and no MMX state is in use.
  runMmx([&] {
    forEachBlock<Vec<T>::kLanes>(kCount, [&](ptrdiff_t i, auto lanes) {
      op(Vec<T>::load(&a[i], lanes), Vec<T>::load(&b[i], lanes)).store(&actual[i], lanes);
    });
  });
  for (int i = 0; i < kCount; ++i) {
    // The plus signs promote 8-bit values to int, so that they print as numbers and not as
    // characters.
    ASSERT_EQ(actual[i], static_cast<T>(model(int64_t{a[i]}, int64_t{b[i]})))
        << name << ' ' << +a[i] << ' ' << +b[i];
  }
}

template <class T>
void expectArithmetic() {
  using V = Vec<T>;
  using I = int64_t;
  expectLanes<T>("add", addSaturated<T>, [](I a, I b) { return saturate<T>(a + b); });
  expectLanes<T>("subtract", subtractSaturated<T>, [](I a, I b) { return saturate<T>(a - b); });
  expectLanes<T>("min", simd::min<T>, [](I a, I b) { return std::min(a, b); });
  expectLanes<T>("max", simd::max<T>, [](I a, I b) { return std::max(a, b); });
  // True lanes have all bits set: the -1 becomes 255 in an unsigned 8-bit lane.
  expectLanes<T>("greater", simd::greater<T>, [](I a, I b) { return a > b ? -1 : 0; });
  expectLanes<T>(
      "shift", [](V a, V) { return a >> 3; }, [](I a, I) { return a >> 3; });
  // In 16U, 65535 * 65535 gives a high half of 65534; in 16S, -32768 * -32768 gives 16384.
  if constexpr (sizeof(T) == 2) {
    expectLanes<T>(
        "high", [](V a, V b) { return multiplyHigh(a, b); }, [](I a, I b) { return a * b >> 16; });
  }
  if constexpr (sizeof(T) < 4) {
    // Doubling in the wider type must not saturate early: in 8U, 2 * 200 - 255 is 145, though 400
    // alone would not fit. Both halves must also return to their own places when narrowed.
    const auto op = [](V a, V b) {
      return narrowSaturated<T>((widenLow(a) << 1) - widenLow(b),
                                (widenHigh(a) << 1) - widenHigh(b));
    };
    expectLanes<T>("widths", op, [](I a, I b) { return saturate<T>(2 * a - b); });
  }
}

template <class T>
void expectMasksAndStores() {
  const std::vector<uint8_t> bits = randomRow<uint8_t>();
  const std::vector<int32_t> wide = randomRow<int32_t>();
  // Starts at bit 5, so blocks of the mask do not begin at whole bytes. The 203 bits then end
  // exactly with byte 26, well within the row.
  const ConstBitRow mask{bits.data(), 5};
  std::vector<T> expanded(kCount), narrowed(kCount);
  runMmx([&] {
    forEachBlock<Vec<T>::kLanes>(kCount, [&](ptrdiff_t i, auto lanes) {
      expandBits<T>(mask.at(i), lanes).store(&expanded[i], lanes);
    });
    // Steps by the lanes of the 32-bit vectors that are loaded, not by those of the narrower T
    // that is stored.
    forEachBlock<Vec<int32_t>::kLanes>(kCount, [&](ptrdiff_t i, auto lanes) {
      storeSaturated(&narrowed[i], Vec<int32_t>::load(&wide[i], lanes), lanes);
    });
  });
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(expanded[i], static_cast<T>(mask[i] ? -1 : 0));
    ASSERT_EQ(narrowed[i], saturate<T>(wide[i]));
  }
}

template <class T>
void expectFloatConversions() {
  const std::vector<T> row = randomRow<T>();
  std::vector<T> rounded(kCount), truncated(kCount);
  // Not wrapped in runMmx, since floats of the MMX build are x87 arithmetic. The factor 1.5 turns
  // odd integers into halves: 3 gives 4.5, which truncates to 4 but rounds to 4 or 5 by the mode.
  forEachBlock<Floats::kLanes>(kCount, [&](ptrdiff_t i, auto lanes) {
    const Floats values = Floats::load(&row[i], lanes) * Floats::splat(1.5F);
    storeRounded(&rounded[i], values, lanes);
    storeTruncated(&truncated[i], values, lanes);
  });
  for (int i = 0; i < kCount; ++i) {
    // Follows the vector step by step: the integer is rounded to float, then the product. The cap
    // comes before the conversions because a large 32-bit sample times 1.5 lies beyond int.
    const float value =
        std::min(roundedTo<float>(roundedTo<float>(row[i]) * 1.5F), kHighestIntFloat);
    ASSERT_EQ(rounded[i], saturateRounded<T>(value));
    ASSERT_EQ(truncated[i], saturateTruncated<T>(value));
  }
}

TEST(Vectors, AgreeWithScalarsForEveryType) {
  // Leaves out 1U, the first entry, whose samples are bits and not lanes.
  for (const int depth : std::span{kIntegerDepths}.subspan(1)) {
    SCOPED_TRACE(depthName(depth));
    withIntegerType(depth, []<Sample T>() {
      expectArithmetic<T>();
      expectMasksAndStores<T>();
      for (const auto [mode, name] : kRoundingModes) {
        SCOPED_TRACE(name);
        // Holds for the vectors and the scalar model alike, so both round by the same mode. The
        // integer checks above do not depend on it and run once.
        const RoundingMode rounding{mode};
        expectFloatConversions<T>();
      }
    });
  }
}

// A part of a vector reads and writes its own lanes and no other byte: the row ends at a page that
// cannot be touched, and the bytes before the stored lanes keep their values.
template <class T, class V, class Load, class Store>
void expectPartsOfVectors(Load load, Store store) {
  constexpr int kLanes = V::kLanes;
  constexpr int kBefore = 8;
  // A count of 0 is included: it must read nothing, store nothing and give a vector of zeros.
  for (int count = 0; count <= kLanes; ++count) {
    SCOPED_TRACE(count);
    const size_t bytes = size_t(count) * sizeof(T);
    GuardedBytes from(bytes), to(kBefore + bytes);
    std::array<T, kLanes> expected{}, loaded{}, stored{};
    // These values fit every lane type and are exact as floats. None is 0, so a lane that was not
    // loaded cannot pass for one that was.
    for (int i = 0; i < count; ++i) expected[i] = static_cast<T>(randomInt(1, 100));
    std::copy_n(expected.data(), count, reinterpret_cast<T*>(from.data()));
    std::memset(to.data(), 0x5A, to.size());
    const auto work = [&] {
      const V values = load(reinterpret_cast<const T*>(from.data()), count);
      // Stores the full vector to show that the lanes past `count` were loaded as zeros, which
      // `expected` holds there.
      store(loaded.data(), values, kLanes);
      store(reinterpret_cast<T*>(to.data() + kBefore), values, count);
    };
    // Floats of the MMX build are x87 arithmetic, which must not meet the MMX state.
    if constexpr (std::is_same_v<V, Floats>) {
      work();
    } else {
      runMmx(work);
    }
    EXPECT_EQ(loaded, expected);
    std::copy_n(reinterpret_cast<const T*>(to.data() + kBefore), count, stored.data());
    EXPECT_EQ(stored, expected);
    for (int i = 0; i < kBefore; ++i) ASSERT_EQ(to.data()[i], 0x5A);
  }
}

template <class T>
void expectPartsOfIntegerVectors() {
  using V = Vec<T>;
  expectPartsOfVectors<T, V>([](const T* from, int count) { return V::load(from, count); },
                             [](T* to, V values, int count) { values.store(to, count); });
}

TEST(Vectors, PartsTouchOnlyTheirOwnLanes) {
  expectPartsOfIntegerVectors<uint8_t>();
  expectPartsOfIntegerVectors<int16_t>();
  expectPartsOfIntegerVectors<int32_t>();
  expectPartsOfVectors<float, Floats>(
      [](const float* from, int count) { return Floats::load(from, count); },
      [](float* to, Floats values, int count) { values.store(to, count); });
  // Conversions of parts: integers to floats and back.
  expectPartsOfVectors<int16_t, Floats>(
      [](const int16_t* from, int count) { return Floats::load(from, count); },
      [](int16_t* to, Floats values, int count) { storeRounded(to, values, count); });
  // The values are whole, so truncating gives back the same integers that were loaded, just as
  // rounding does above.
  expectPartsOfVectors<uint8_t, Floats>(
      [](const uint8_t* from, int count) { return Floats::load(from, count); },
      [](uint8_t* to, Floats values, int count) { storeTruncated(to, values, count); });
}

TEST(Vectors, Reductions) {
  // The sum is 200 + 1 + 128 + 127 + 255 = 711. Top bits are set in lanes 0, 2 and 7, which gives
  // 1 + 4 + 128 = 0x85; 127 and 128 lie on either side of that limit. The last eight bytes are 0,
  // so vectors of 8 and of 16 lanes agree.
  const uint8_t bytes[16] = {200, 1, 128, 0, 0, 0, 127, 255};
  int64_t distance = 0;
  unsigned top = 0;
  runMmx([&] {
    const auto a = Vec<uint8_t>::load(bytes);
    distance = sumLanes(sumDistances(a, Vec<uint8_t>::zero()));
    top = topBits(a);
  });
  EXPECT_EQ(distance, 711);
  EXPECT_EQ(top, 0x85U);
}

TEST(Vectors, FloatLanes) {
  Floats a = Floats::of(1, -2, 3, NAN), b = Floats::splat(2), c = Floats::zero(), d = -b;
  std::array<int16_t, 4> stored;
  // Only 3 is greater than 2, so that lane takes -2 from d and the others their absolute value.
  // The NaN compares as not greater, stays a NaN and is stored as 0.
  storeRounded(stored.data(), select(greater(a, b), d, abs(a)));
  EXPECT_EQ(stored, (std::array<int16_t, 4>{1, 2, -2, 0}));
  transpose(a, b, c, d);
  // The third row now holds lane 2 of each of a, b, c and d. The fourth would contain the NaN,
  // which equals nothing, not even itself.
  EXPECT_EQ(c.lanes(), (Floats::Lanes{3, 2, 0, -2}));
}

// The cubic of the box sweep takes the fraction of a row as one number and those of columns as
// lanes. Both must round alike, which the x87 does not do by itself when all lanes are equal.
TEST(Vectors, CubicOfOneFractionRoundsAsLanes) {
  const auto random = [](double lowest, double highest) {
    Floats::Lanes lanes;
    for (float& lane : lanes) lane = float(randomReal(lowest, highest));
    return Floats::load(lanes.data());
  };
  for (int trial = 0; trial < 50; ++trial) {
    const Floats fractions = random(0, 1), l = random(-9999, 9999), m = random(-9999, 9999),
                 o = random(-9999, 9999), t = random(-9999, 9999);
    const Floats::Lanes byLanes = boxes::BesselCubic<uint8_t>{fractions}(l, m, o, t).lanes();
    for (int lane = 0; lane < 4; ++lane) {
      const float f = fractions.lanes()[lane];
      // Here one fraction serves all four lanes, but only the lane it was taken from has a
      // counterpart in byLanes. The comparison is exact, so a difference in the last bit fails.
      EXPECT_EQ(boxes::BesselCubic<uint8_t>{f}(l, m, o, t).lanes()[lane], byLanes[lane]) << f;
    }
  }
}

}  // namespace
}  // namespace zem::test
