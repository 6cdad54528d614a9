// The exported comparison rows of the SSE build.
#include <cmath>

#include "support/fixture.h"

namespace zem::test {
namespace {

// A row of three-channel pixels, a second one, and result and mask rows that start inside a byte.
struct Rows {
  Rows(int depth, int count, bool planar)
      : count{count},
        a{depth, {count, 1}, {.channels = 3, .planar = planar}},
        b{a},
        res{ZEM_DEPTH_1U, {count, 1}, {.margin = {3, 0}}},
        mask{ZEM_DEPTH_1U, {count, 1}, {.margin = {5, 0}}} {
    // Half of the entries are 1, the constant of the kernels that take one, so that all three
    // channels of a pixel agree often enough. The 100 lies exactly 99 from 1, on the edge of the
    // tolerance.
    const double values[] = {lowestOf(depth), 1, 1, 1, 100, highestOf(depth)};
    for (Image* image : {&a, &b})
      image->fill([&](int, int, int) { return values[randomInt(0, 5)]; });
  }

  template <class T>
  static T* data(Image& image) {
    return reinterpret_cast<T*>(image->imageData);
  }

  // Runs a kernel with the arguments that its signature asks for; the constant is 1.
  template <class First, class Second, class... Rest>
  void run(void (*kernel)(First*, Second, unsigned char*, Rest...), auto... eps) {
    // The type of the kernel's second argument tells the two forms apart: a pointer means a second
    // row, a plain value means a constant.
    Second second;
    if constexpr (std::is_pointer_v<Second>) {
      second = data<First>(b);
    } else {
      second = 1;
      // With the constant in every sample of b, expect() can compare a with b for both forms.
      b.fill(1);
    }
    // Without a mask, only the count and the first result bit come between the result pointer and
    // the extra arguments. A masked kernel has five arguments there.
    if constexpr (sizeof...(Rest) - sizeof...(eps) == 2) {
      kernel(data<First>(a), second, data<uint8_t>(res), count, 0x80 >> 3, eps...);
    } else {
      res.setMask(mask);
      // The 3 and 5 are the margins given to the result and mask rows in the constructor and must
      // change with them, as must the shift by 3 above.
      kernel(data<First>(a), second, data<uint8_t>(res), data<uint8_t>(mask), count, nullptr, 3, 5,
             eps...);
    }
  }

  void expect(Image before, bool (*holds)(double, double)) {
    // The copy was taken before run() attached the mask, so it gets the mask here; otherwise the
    // model would expect unselected pixels to change as well.
    if (res->maskROI) before.setMask(mask);
    EXPECT_TRUE(sameSamples(res, expectedResult(before, {},
                                                [&](int x, int, int) {
                                                  // A pixel's bit is set only if the relation holds in
                                                  // all three channels: 100, 100, 1 is not greater
                                                  // than 1, 1, 1.
                                                  return holds(a.at(x, 0, 0), b.at(x, 0, 0)) &&
                                                         holds(a.at(x, 0, 1), b.at(x, 0, 1)) &&
                                                         holds(a.at(x, 0, 2), b.at(x, 0, 2));
                                                })))
        << count;
  }

  int count;
  // The order matters, as b is built as a copy of a.
  Image a, b, res, mask;
};

bool isEqual(double a, double b) { return a == b; }
bool isGreater(double a, double b) { return a > b; }
bool isLess(double a, double b) { return a < b; }
// The bound is strict, so 1 and 100 are not near each other.
bool isNear(double a, double b) { return std::abs(a - b) < 99; }

void expectKernels(int depth, bool (*holds)(double, double), auto... kernels) {
  const auto expectOne = [&](auto kernel) {
    // From bit 3 on, one result stays within the first byte, while seven already reach into the
    // second.
    for (const int count : {1, 7, 33, 700}) {
      // Each run needs fresh rows, because a masked kernel leaves the mask attached and a constant
      // one overwrites b.
      Rows rows{depth, count, false};
      const Image before = rows.res;
      rows.run(kernel);
      rows.expect(before, holds);
    }
  };
  (expectOne(kernels), ...);
}

TEST(CompareRows, ExactRelations) {
  expectKernels(ZEM_DEPTH_8U, isEqual, vajEq8_3, vajEq8M3, vajEqS8_3, vajEqS8M3);
  expectKernels(ZEM_DEPTH_8U, isGreater, vajGr8u3, vajGr8u3M, vajGrS8u3, vajGrS8u3M);
  expectKernels(ZEM_DEPTH_8S, isGreater, vajGr8s3, vajGr8s3M, vajGrS8s3, vajGrS8s3M);
  expectKernels(ZEM_DEPTH_8U, isLess, vajLsS8u3, vajLsS8u3M);
  expectKernels(ZEM_DEPTH_8S, isLess, vajLsS8s3, vajLsS8s3M);
  expectKernels(ZEM_DEPTH_32F, isEqual, vajEq32f3, vajEq32f3M, vajEqS32f3, vajEqS32f3M);
  expectKernels(ZEM_DEPTH_32F, isGreater, vajGr32f3, vajGr32f3M, vajGrS32f3, vajGrS32f3M);
  expectKernels(ZEM_DEPTH_32F, isLess, vajLsS32f3, vajLsS32f3M);
}

TEST(CompareRows, Tolerance) {
  const auto expectNear = [](bool planar, auto call) {
    Rows rows{ZEM_DEPTH_32F, 77, planar};
    const Image before = rows.res;
    call(rows);
    rows.expect(before, isNear);
  };
  expectNear(false, [](Rows& r) { r.run(vajEq32f3Eps, 99.0F); });
  expectNear(false, [](Rows& r) { r.run(vajEq32f3EpsM, 99.0F); });
  expectNear(false, [](Rows& r) { r.run(vajEqS32f3Eps, 99.0F); });
  expectNear(false, [](Rows& r) { r.run(vajEqS32f3EpsM, 99.0F); });
  expectNear(
      true, [](Rows& r) { r.run(vajEq32f3EpsPL, r.a->widthStep, r.b->widthStep, 99.0F, nullptr); });
  // Only a has a step to pass here, as the second operand is a constant.
  expectNear(true, [](Rows& r) { r.run(vajEqS32f3EpsPL, r.a->widthStep, 99.0F, nullptr); });
}

TEST(CompareRows, OnlyGreaterThanAConstantHoldsForNan) {
  const float pixel[] = {NAN, NAN, NAN};
  // Each bit starts as the opposite of its expected result, so a kernel that writes nothing fails.
  // The byte goes from 0x7F to 0xFF, 0xBF and 0x9F, and the low five bits must stay set.
  unsigned char bits = 0x7F;
  vajGrS32f3(pixel, 0, &bits, 1, 0x80);
  vajLsS32f3(pixel, 0, &bits, 1, 0x40);
  vajEqS32f3Eps(pixel, 0, &bits, 1, 0x20, 1);
  EXPECT_EQ(bits, 0x9F);
}

}  // namespace
}  // namespace zem::test
