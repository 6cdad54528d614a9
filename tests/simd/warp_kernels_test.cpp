// The exported 8-bit cubic kernels.
#include "support/fixture.h"

namespace zem::test {
namespace {

TEST(CubicKernels, FixedPointPositionsAreRoundedAndLimited) {
  // Each row is a multiple of x^2, which cubic interpolation reproduces.
  const uint8_t block[16] = {0, 4, 16, 36, 0, 8, 32, 72, 0, 12, 48, 108, 0, 16, 64, 144};
  const struct {
    int x, y, expected;
  } cases[] = {{0x18000, 0x10000, 18},
               {0x20000, 0x18000, 40},
               {9 << 16, 9 << 16, 144},
               {0x20000, -77777, 16}};
  for (const auto& c : cases) {
    uint8_t pixel = 0, plane = 0, real = 0;
    owniiCalcCubic8Pixel(block, 4, 1, &pixel, 1, c.x, c.y);
    owniiCalcCubic8Plane(block, 4, 16, &plane, 1, 1, c.x, c.y);
    ownidCalcCubic8Pixel(block, 4, 1, &real, 1, c.x / 65536.0, c.y / 65536.0);
    EXPECT_EQ(std::tuple(pixel, plane, real), std::tuple(c.expected, c.expected, c.expected));
  }
}

}  // namespace
}  // namespace zem::test
