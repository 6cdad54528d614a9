// The SSE build's single-precision zoom lines.
#include "support/fixture.h"
#include "zoomroutines.h"

namespace zem::test {
namespace {

// Down the rows one weight serves every lane; across, each lane has its own. Given the same weight
// and samples, the two must agree to the bit, on i386 as on x86-64.
TEST(ZoomLines, CubicDownRoundsAsCubicAcross) {
  constexpr int kCount = 11;
  for (int trial = 0; trial < 40; ++trial) {
    const float weight = float(randomReal(0, 1));
    std::array<std::vector<float>, 4> rows;
    std::vector<float> across(4 * kCount), weights(kCount, weight);
    std::vector<int> table(kCount);
    for (int x = 0; x < kCount; ++x) {
      table[x] = 4 * x + 1;
      for (int r = 0; r < 4; ++r) {
        rows[r].push_back(float(randomReal(-9999, 9999)));
        across[4 * x + r] = rows[r].back();
      }
    }
    std::vector<float> down(kCount), expected(kCount);
    CalcP_Cpl32_VAJ(across.data(), kCount, table.data(), weights.data(), expected.data());
    Calc_Cpl32_VAJ(down.data(), kCount, weight, rows[0].data(), rows[1].data(), rows[2].data(),
                   rows[3].data());
    EXPECT_EQ(down, expected) << weight;
  }
}

}  // namespace
}  // namespace zem::test
