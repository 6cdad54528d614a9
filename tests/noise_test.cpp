// Noise.
#include <climits>
#include <cmath>

#include "support/fixture.h"

namespace zem::test {
namespace {

// Runs both initialisers of the chosen kind over one parameter block, the plain one and the FP
// one, so that the same helper serves integer and float images. For uniform noise first and second
// are the two bounds, for Gaussian noise the mean and the deviation. The result is the status of
// zemNoiseImage, which the error tests check.
int addNoise(Image& image, int kind, int first, int second, unsigned seed = 0) {
  ZemNoiseParam param{};
  // A kind other than uniform falls to the Gaussian initialisers.
  const bool uniform = kind == ZEM_NOISE_UNIFORM;
  (uniform ? zemNoiseUniformInit : zemNoiseGaussianInit)(&param, seed, first, second);
  (uniform ? zemNoiseUniformInitFP : zemNoiseGaussianInitFP)(&param, seed, first, second);
  return zemNoiseImage(image, &param, kind);
}

// Lays the samples out as one row and adds noise from seed 0. Since each call starts the sequence
// afresh, calls with different depths or parameters can be compared draw by draw.
Samples noisyRow(int depth, const Samples& samples, int kind, int first, int second) {
  Image image{depth, {int(samples.size()), 1}, samples};
  EXPECT_EQ(addNoise(image, kind, first, second), ZEM_OK);
  return image.samples();
}

TEST(Noise, KeepsItsKnownSequences) {
  const Samples hundreds(6, 100);
  // The bounds come high first here; the results still keep within 10 of 100, from 94 to 108.
  EXPECT_EQ(noisyRow(ZEM_DEPTH_8U, hundreds, ZEM_NOISE_UNIFORM, 10, -10),
            (Samples{100, 102, 104, 108, 107, 94}));
  EXPECT_EQ(noisyRow(ZEM_DEPTH_8U, hundreds, ZEM_NOISE_GAUSSIAN, 0, 10),
            (Samples{96, 87, 112, 93, 95, 106}));

  const Samples draws{2151590640, 2706513750, 3056755129};
  const Samples integers = noisyRow(ZEM_DEPTH_32S, {0, 0, 0}, ZEM_NOISE_UNIFORM, INT_MIN, INT_MAX);
  const Samples floats = noisyRow(ZEM_DEPTH_32F, {1, 1, 1}, ZEM_NOISE_UNIFORM, 1, -1);
  for (int i = 0; i < 3; ++i) {
    // The span from INT_MIN to INT_MAX is 2^32 - 1, one less than the range of a draw, hence the -
    // 1. The first sample is -2147483648 + 2151590640 - 1 = 4106991.
    EXPECT_EQ(integers[i], INT_MIN + draws[i] - 1);
    // The sample 1 cancels the lower bound -1, which leaves the draw scaled to the span of 2:
    // 2151590640 / 2^31 is about 1.0019.
    EXPECT_EQ(floats[i], roundedTo<float>(std::ldexp(draws[i], -31)));
  }
  // The deviates -0.449 and -1.337 are those behind the 8-bit Gaussian row above: 100 - 4.49
  // rounds to 96 and 100 - 13.37 to 87.
  const Samples deviates = noisyRow(ZEM_DEPTH_32F, {0, 0}, ZEM_NOISE_GAUSSIAN, 2, 10);
  EXPECT_NEAR(deviates[0], 2 - 4.49, 0.005);
  EXPECT_NEAR(deviates[1], 2 - 13.37, 0.005);
}

// Pushes samples that are already extreme further out, where a sum that wrapped would land at the
// other end. In the last check -255 + 0.50096 * 510 is 0.49, which gives 0; with the bounds as
// passed, -9000 + 0.50096 * 18000 would give 17.
TEST(Noise, SaturatesWhateverTheParameters) {
  for (const int depth :
       {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S, ZEM_DEPTH_32S}) {
    const Samples high(3, highestOf(depth)), low(3, lowestOf(depth));
    EXPECT_EQ(noisyRow(depth, high, ZEM_NOISE_UNIFORM, INT_MAX, INT_MAX), high);
    EXPECT_EQ(noisyRow(depth, low, ZEM_NOISE_UNIFORM, INT_MIN, INT_MIN), low);
    EXPECT_EQ(noisyRow(depth, high, ZEM_NOISE_GAUSSIAN, INT_MAX, 1000), high);
  }
  // Bounds are limited to +-255, and the first draw is 0.501 of its range.
  EXPECT_EQ(noisyRow(ZEM_DEPTH_8S, {0}, ZEM_NOISE_UNIFORM, -9000, 9000), Samples{0});
}

// The selected samples of an image in the order in which they draw.
std::vector<std::array<int, 3>> drawOrder(const Image& image, const Layout& layout) {
  // The key sorts by tile row, tile column, plane, then y, x and channel, so that walking the map
  // yields the order of the draws. The plane is 0 for interleaved images, where the channels of a
  // pixel draw one after another.
  std::map<std::array<int, 6>, std::array<int, 3>> sorted;
  const Rect region = image.region();
  // An empty tile size cannot serve as a divisor below.
  const Size tile = layout.tile.empty() ? kUnlimited : layout.tile;
  for (int y = 0; y < region.height; ++y) {
    for (int x = 0; x < region.width; ++x) {
      // A pixel outside the mask is left out entirely: it uses up no draw.
      for (int c = 0; c < image.channels() && image.selects(x, y); ++c) {
        // Tiles are counted from the image's origin, so the region's offset is added for the tile
        // numbers, while the stored x and y stay relative to the region as at() and put() take
        // them.
        sorted[{(region.y + y) / tile.height, (region.x + x) / tile.width, layout.planar ? c : 0, y,
                x, c}] = {x, y, c};
      }
    }
  }
  std::vector<std::array<int, 3>> order;
  for (const auto& entry : sorted) order.push_back(entry.second);
  return order;
}

TEST(Noise, RunsOneSequenceThroughEveryLayout) {
  forEachLayout(kSampleDepths, [](int depth, const LayoutPair& layouts) {
    for (const int kind : {ZEM_NOISE_UNIFORM, ZEM_NOISE_GAUSSIAN}) {
      Image image{depth, {19, 7}, layouts.dst};
      const auto order = drawOrder(image, layouts.dst);
      Samples before;
      for (const auto& [x, y, c] : order) before.push_back(image.at(x, y, c));
      // Running the gathered samples as a single row gives the reference: a layout may change
      // which sample gets a draw, but not the sequence itself.
      const Samples after = noisyRow(depth, before, kind, -20, 50);
      // Starting from a copy means that samples which the order leaves out must stay as they were.
      Image expected = image;
      for (size_t i = 0; i < order.size(); ++i) {
        expected.put(order[i][0], order[i][1], order[i][2], after[i]);
      }
      EXPECT_EQ(addNoise(image, kind, -20, 50), ZEM_OK);
      EXPECT_TRUE(sameSamples(image, expected));
    }
  });
}

TEST(Noise, FollowsItsSeedAndItsDistribution) {
  Image image{ZEM_DEPTH_32F, {100, 100}};
  // On an image of zeros the result is the noise itself.
  image.fill(0);
  Image other = image;
  addNoise(image, ZEM_NOISE_GAUSSIAN, 5, 2, 7);
  addNoise(other, ZEM_NOISE_GAUSSIAN, 5, 2, 8);
  EXPECT_FALSE(sameSamples(image, other));
  double mean = 0, variance = 0;
  for (const double sample : image.samples()) {
    mean += sample / 10000;
    variance += (sample - 5) * (sample - 5) / 10000;
  }
  // The mean of 10000 samples with deviation 2 has a standard error of 0.02, so 0.1 is five of
  // them; the variance below has one of about 0.057. The seed is fixed, so the outcome does not
  // change from run to run.
  EXPECT_NEAR(mean, 5, 0.1);
  EXPECT_NEAR(variance, 4, 0.25);
}

TEST(Noise, ReportsBadRequests) {
  const char* name = "zemNoiseImage";
  Image bits{ZEM_DEPTH_1U, {4, 4}}, image{ZEM_DEPTH_8U, {4, 4}, {.tile = {2, 2}}};
  // Depth, kind and parameter are all wrong in this call, and the ones below mend one at a time,
  // which pins the order of the checks.
  EXPECT_EQ(zemNoiseImage(bits, nullptr, 2), ZEM_ERR_BAD_ARG);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, name, "(image->depth == 1)"));
  EXPECT_EQ(zemNoiseImage(image, nullptr, 2), ZEM_ERR_BAD_ARG);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, name,
                       "((noise != ZEM_NOISE_UNIFORM) && (noise != ZEM_NOISE_GAUSSIAN))"));
  EXPECT_EQ(zemNoiseImage(image, nullptr, ZEM_NOISE_UNIFORM), ZEM_ERR_NULL_PTR);
  EXPECT_TRUE(reported(ZEM_ERR_NULL_PTR, name, "(noiseParam == 0)"));

  std::string log;
  image.logTiles(log);
  // The second tile asked for is refused. The log shows the first tile written and released, and
  // no release for the second. The report says bad argument while the call returns an internal
  // error.
  image.withholdTile(2);
  EXPECT_EQ(addNoise(image, ZEM_NOISE_UNIFORM, 0, 9), ZEM_ERR_INTERNAL);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, name, "(image->tileInfo->tileData == 0)"));
  EXPECT_EQ(log, "W(0,0) F(0,0) W(1,0) ");

  // Channel 2 of a one-channel image.
  image.setRegion({0, 0, 4, 4}, 2);
  EXPECT_EQ(addNoise(image, ZEM_NOISE_UNIFORM, 0, 9), ZEM_ERR_BAD_COI);
  EXPECT_EQ(takeReports().size(), 1u);
}

}  // namespace
}  // namespace zem::test
