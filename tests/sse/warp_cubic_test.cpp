// The cubic interpolation of 16-bit and float samples in the SSE build.
#include "support/fixture.h"

extern "C" void owndCalcCubic32FPixel(const float* srcBlock, int blockRowStep, int blockPixelStep,
                                      float* dst, int count, float fx, float fy);

namespace zem::test {
namespace {

float single(double value) { return roundedTo<float>(value); }

// The weights of the nodes -1, 0, 1 and 2, each a cubic in t.
std::array<float, 4> weightsAt(float t) {
  constexpr float kPowers[4][4] = {{0, -1.0F / 3, 0.5F, -1.0F / 6},
                                   {1, -0.5F, -1, 0.5F},
                                   {0, 1, 0.5F, -0.5F},
                                   {0, -1.0F / 6, 0, 1.0F / 6}};
  const float t2 = single(t * t), t3 = single(t * t2);
  std::array<float, 4> weights;
  for (int i = 0; i < 4; ++i) {
    const float* c = kPowers[i];
    weights[i] =
        single(single(single(c[3] * t3) + single(c[2] * t2)) + single(single(c[1] * t) + c[0]));
  }
  return weights;
}

// Every step in single precision: across, nodes -1 and 0 and nodes 1 and 2 in pairs; down, the
// rows of -1 and 1 and those of 0 and 2.
float interpolated(const float* block, float fx, float fy) {
  const auto product = [](float w, float v) { return single(w * v); };
  const std::array<float, 4> across = weightsAt(fx), down = weightsAt(fy);
  std::array<float, 4> rows;
  for (int j = 0; j < 4; ++j) {
    const float* s = block + 4 * j;
    rows[j] = single(single(product(across[0], s[0]) + product(across[1], s[1])) +
                     single(product(across[2], s[2]) + product(across[3], s[3])));
  }
  return single(single(product(down[0], rows[0]) + product(down[2], rows[2])) +
                single(product(down[1], rows[1]) + product(down[3], rows[3])));
}

TEST(WarpCubic, WeighsInSinglePrecision) {
  for (int trial = 0; trial < 100; ++trial) {
    float block[16];
    for (float& sample : block) sample = float(randomReal(-1000, 1000));
    const float fx = float(randomReal(0, 1)), fy = float(randomReal(0, 1));
    float result = 0;
    owndCalcCubic32FPixel(block, 4, 1, &result, 1, fx, fy);
    EXPECT_EQ(result, interpolated(block, fx, fy)) << fx << ' ' << fy;
  }
}

}  // namespace
}  // namespace zem::test
