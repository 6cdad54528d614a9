// The exported reciprocal and square root.
#include <cmath>

#include "support/fixture.h"

namespace zem::test {
namespace {

TEST(Estimates, AreGoodToAbout22Bits) {
  const std::array<float, 7> values{0, 1, 2, 3, 0.01F, 12345, 9e20F};
  auto reciprocals = values, roots = values;
  ownfRCP(reciprocals.data(), 7);
  ownfSQRT(roots.data(), 7);
  // The reciprocal of zero is expected to be NaN, not infinity. Zero is checked apart because the
  // products and quotients below would not come to 1 for it.
  EXPECT_TRUE(std::isnan(reciprocals[0]));
  EXPECT_EQ(roots[0], 0);
  for (int i = 1; i < 7; ++i) {
    EXPECT_NEAR(double{reciprocals[i]} * values[i], 1, 0x1p-21);
    EXPECT_NEAR(roots[i] / std::sqrt(double{values[i]}), 1, 0x1p-21);
  }
}

}  // namespace
}  // namespace zem::test
