// The exported saturation rows for 16-bit sums.
#include "support/fixture.h"

namespace zem::test {
namespace {

// Runs each row function over the same source, whose values lie at, inside and beyond the narrow
// types' limits, and expects what std::clamp gives.
TEST(WordSaturationRows, LimitToTheirTypeInVectorsAndInTheTail) {
  // No multiple of 4, 8 or 16, so a tail remains after whole vectors.
  constexpr int kLength = 37;
  constexpr short kValues[] = {-32768, -129, 0, 1, 200, 256, 32767};
  const auto check = [&]<class T>(void (*row)(const short*, T*, int), int lowest, int highest) {
    short src[kLength];
    T dst[kLength];
    for (int i = 0; i < kLength; ++i) src[i] = kValues[i % std::size(kValues)];
    row(src, dst, kLength);
    for (int i = 0; i < kLength; ++i) EXPECT_EQ(dst[i], std::clamp<int>(src[i], lowest, highest));
  };
  check(ownwSatRow1U, 0, 1);
  check(ownwSatRow8U, 0, 255);
  check(ownwSatRow8S, -128, 127);
  check(ownwSatRow32F, -32768, 32767);
}

}  // namespace
}  // namespace zem::test
