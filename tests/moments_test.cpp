// Moments.
#include <cmath>
#include <cstring>

#include "support/fixture.h"

namespace zem::test {
namespace {

// The sum of (x - x0)^m * (y - y0)^n * sample, and that of the terms' magnitudes.
struct Sum {
  double value = 0;
  double magnitude = 0;
};

Sum modelMoment(const Image& image, int m, int n, double x0 = 0, double y0 = 0) {
  const Rect region = image.region();
  Sum sum;
  for (int y = 0; y < region.height; ++y) {
    for (int x = 0; x < region.width; ++x) {
      if (!image.selects(x, y)) continue;
      const double term =
          std::pow(region.x + x - x0, m) * std::pow(region.y + y - y0, n) * image.at(x, y);
      sum.value += term;
      sum.magnitude += std::abs(term);
    }
  }
  return sum;
}

void forEachOrder(const std::function<void(int m, int n)>& test) {
  for (int m = 0; m <= 3; ++m) {
    for (int n = 0; m + n <= 3; ++n) {
      SCOPED_TRACE(testing::Message() << "order " << m << ", " << n);
      test(m, n);
    }
  }
}

// The SSE build sums rows in single precision.
double precision() { return build() == Build::kSse ? 1e-6 : 1e-13; }

TEST(Moments, MatchTheModelInEveryLayout) {
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    Layout layout = layouts.src;
    if (layout.channels > 1 && layout.coi == 0) layout.coi = layout.channels;
    layout.masked |= layouts.dst.masked;
    Image image{depth, {depth == ZEM_DEPTH_1U ? 100 : 19, 7}, layout};
    ZemMomentTable table;
    zemMoments(image, &table);
    forEachOrder([&](int m, int n) {
      const Sum sum = modelMoment(image, m, n);
      EXPECT_NEAR(zemGetSpatialMoment(&table, m, n), sum.value, sum.magnitude * precision());
      EXPECT_NEAR(zemSpatialMoment(image, m, n), sum.value, sum.magnitude * precision());
    });
  });
}

// On bits of small regions near the origin every term, and every sum of terms, is a whole number
// that a float holds along a row and a double over the image, so every build gives the exact
// moments, whether it sums a row in whole numbers or in lanes of floats.
TEST(Moments, OfSmallBitRegionsAreExact) {
  struct Case {
    Size size;
    Layout layout;
  };
  const Case cases[] = {
      {{7, 5}, {}},
      {{1, 3}, {.margin = {5, 1}}},
      {{13, 4}, {.margin = {3, 2}, .masked = true}},
      {{32, 6}, {.margin = {1, 0}}},
      {{33, 40}, {.masked = true}},
      {{48, 5}, {.margin = {42, 3}}},  // the last column 89
      {{48, 3}, {.margin = {43, 0}, .masked = true}},
      {{49, 5}, {.margin = {41, 1}}},
  };
  for (const Case& test : cases) {
    Image image{ZEM_DEPTH_1U, test.size, test.layout};
    ZemMomentTable table;
    zemMoments(image, &table);
    SCOPED_TRACE(testing::Message() << test.size.width << " x " << test.size.height);
    forEachOrder([&](int m, int n) {
      const double exact = modelMoment(image, m, n).value;
      EXPECT_EQ(zemGetSpatialMoment(&table, m, n), exact);
      EXPECT_EQ(zemSpatialMoment(image, m, n), exact);
    });
  }
}

TEST(Moments, CentralAndNormalizedFollowTheirDefinitions) {
  Image image{ZEM_DEPTH_8U, {9, 7}, {.margin = {3, 2}}};
  const double mass = modelMoment(image, 0, 0).value;
  const double x0 = modelMoment(image, 1, 0).value / mass;
  const double y0 = modelMoment(image, 0, 1).value / mass;
  ZemMomentTable table;
  zemMoments(image, &table);
  forEachOrder([&](int m, int n) {
    const double raw = modelMoment(image, m, n).value;
    const double central = modelMoment(image, m, n, x0, y0).value;
    const double divisor = m + n < 2 ? mass : mass * mass;
    const double tolerance = raw * precision();
    EXPECT_NEAR(zemGetCentralMoment(&table, m, n), central, tolerance);
    EXPECT_NEAR(zemCentralMoment(image, m, n), central, tolerance);
    EXPECT_NEAR(zemGetNormalizedCentralMoment(&table, m, n) * divisor, central, tolerance);
    EXPECT_NEAR(zemNormalizedCentralMoment(image, m, n) * divisor, central, tolerance);
    EXPECT_NEAR(zemGetNormalizedSpatialMoment(&table, m, n) * divisor, raw, tolerance);
    EXPECT_NEAR(zemNormalizedSpatialMoment(image, m, n) * divisor, raw, tolerance);
  });
}

// Each column's sum of sample * y^n, in extended precision from the top row down, times x^m, from
// the left column on. A wide image has columns that cannot all be summed at one time.
TEST(Moments, ASingleMomentOfHigherPowerInXSumsByColumns) {
  Image planted{ZEM_DEPTH_32F, {1300, 3}, {.margin = {3, 2}}};
  planted.fill(0);
  // Columns 600 and 1200 of the image. The 1 is lost in its column's sum, and not in its row's.
  planted.put(597, 0, 0, 0x1p66);
  planted.put(597, 1, 0, 1);
  planted.put(1197, 0, 0, -0x1p65);
  EXPECT_EQ(zemSpatialMoment(planted, 1, 0), 0);

  const auto power = [](long double base, int exponent) {
    long double result = 1;
    while (exponent-- > 0) result *= base;
    return result;
  };
  for (const int depth : {ZEM_DEPTH_32S, ZEM_DEPTH_32F}) {
    Image image{depth, {1300, 7}, {.margin = {3, 2}}};
    const Rect region = image.region();
    // In each stripe of 512 columns, two columns whose terms cancel, and are so large that what
    // the total held before them is lost: added in another order, other terms are lost.
    constexpr Point kCancelling[] = {{16, 256}, {576, 1024}, {1056, 1280}};  // image columns
    for (const Point order : {Point{1, 0}, {2, 0}, {3, 0}, {2, 1}}) {
      if (depth == ZEM_DEPTH_32F) {
        for (const auto [left, right] : kCancelling) {
          image.put(left - region.x, 0, 0, 0x1p60 * std::pow(right, order.x));
          image.put(right - region.x, 0, 0, -0x1p60 * std::pow(left, order.x));
        }
      }
      long double total = 0;
      for (int x = 0; x < region.width; ++x) {
        long double column = 0;
        for (int y = 0; y < region.height; ++y) {
          column += image.at(x, y) * power(region.y + y, order.y);
        }
        total += column * power(region.x + x, order.x);
      }
      EXPECT_EQ(zemSpatialMoment(image, order.x, order.y), static_cast<double>(total))
          << depthName(depth) << ", order " << order.x << ", " << order.y;
    }
  }
}

// Column sums of whole samples are exact far beyond a double's 53 bits.
TEST(Moments, ASingleMomentSumsTheColumnsOfWholeSamplesExactly) {
  constexpr int kRows = (1 << 22) + 7;  // whose sum of the largest samples passes 2^53
  Image image{ZEM_DEPTH_32S, {2, kRows}};
  for (int y = 0; y < kRows; ++y) {  // faster than through the samples
    const int32_t row[] = {2147483647, 2147483647};
    std::memcpy(image->imageData + ptrdiff_t{y} * image->widthStep, row, sizeof row);
  }
  for (const int m : {1, 2, 3}) {
    EXPECT_EQ(zemSpatialMoment(image, m, 0), static_cast<double>(int64_t{kRows} * 2147483647))
        << "order " << m << ", 0";
  }
}

// Every build sums a single moment's rows from the left in extended precision, as sample * x^m;
// each row's sum, times y^n, joins the total from the top row down. So does a masked image of any
// order.
TEST(Moments, ASingleMomentSumsEachRowFromTheLeftInExtendedPrecision) {
  const auto power = [](long double base, int exponent) {
    long double result = 1;
    while (exponent-- > 0) result *= base;
    return result;
  };
  for (const Layout& layout :
       {Layout{.margin = {3, 2}}, Layout{.margin = {1, 4}, .masked = true}}) {
    forEachOrder([&](int m, int n) {
      if (m > n && !layout.masked) return;
      Image image{ZEM_DEPTH_32F, {41, 6}, layout};
      image.fill([](int, int, int) { return randomReal(-1, 1); });
      const Rect region = image.region();
      // Two terms in each row that cancel, and are so large that what the row held before them
      // is lost.
      for (int y = 0; y < region.height; ++y) {
        const int left = randomInt(0, 19), right = randomInt(20, 40);
        image.put(left, y, 0, 0x1p60 * std::pow(region.x + right, m));
        image.put(right, y, 0, -0x1p60 * std::pow(region.x + left, m));
      }
      long double total = 0;
      for (int y = 0; y < region.height; ++y) {
        long double row = 0;
        for (int x = 0; x < region.width; ++x) {
          if (image.selects(x, y)) row += image.at(x, y) * power(region.x + x, m);
        }
        total += row * power(region.y + y, n);
      }
      EXPECT_EQ(zemSpatialMoment(image, m, n), static_cast<double>(total))
          << (layout.masked ? "masked" : "");
    });
  }
}

TEST(Moments, OnlyTheSseBuildRoundsTheFourLanesOfARow) {
  // Pixels 0 and 4 share a lane, and lanes 1 and 3 meet before they join it.
  Image image{ZEM_DEPTH_32S, {5, 1}, Samples{0x1p24, 1, 0, 1, 1}};
  ZemMomentTable table;
  zemMoments(image, &table);
  EXPECT_EQ(zemGetSpatialMoment(&table, 0, 0), 0x1p24 + (build() == Build::kSse ? 2 : 3));
}

// Outside the SSE build each row is summed in extended precision from the left, as sample * x, then
// * x and * x again; each row's sums, times y^n, join the table's from the top row down.
TEST(Moments, TheTableSumsEachRowFromTheLeftInExtendedPrecision) {
  if (build() == Build::kSse) GTEST_SKIP() << "The SSE build sums rows in four lanes";
  for (const Layout& layout :
       {Layout{.margin = {3, 2}}, Layout{.margin = {1, 4}, .masked = true}}) {
    for (int planted = 0; planted <= 3; ++planted) {
      Image image{ZEM_DEPTH_32F, {41, 6}, layout};
      image.fill([](int, int, int) { return randomReal(-1, 1); });
      const Rect region = image.region();
      // Two terms of power `planted` in each row that cancel, and are so large that what the row
      // held before them is lost: another order loses other samples.
      for (int y = 0; y < region.height; ++y) {
        const int left = randomInt(0, 19), right = randomInt(20, 40);
        const auto power = [&](int x) { return std::pow(region.x + x, planted); };
        image.put(left, y, 0, 0x1p60 * power(right));
        image.put(right, y, 0, -0x1p60 * power(left));
      }
      double expected[4][4] = {};
      for (int y = 0; y < region.height; ++y) {
        long double row[4] = {};
        for (int x = 0; x < region.width; ++x) {
          if (!image.selects(x, y)) continue;
          long double term = image.at(x, y);
          for (long double& sum : row) {
            sum += term;
            term *= region.x + x;
          }
        }
        long double weight = 1;
        for (int n = 0; n <= 3; ++n, weight *= region.y + y) {
          for (int m = 0; m + n <= 3; ++m) expected[m][n] += weight * row[m];
        }
      }
      ZemMomentTable table;
      zemMoments(image, &table);
      forEachOrder([&](int m, int n) {
        EXPECT_EQ(zemGetSpatialMoment(&table, m, n), expected[m][n])
            << "planted " << planted << (layout.masked ? ", masked" : "");
      });
    }
  }
}

TEST(Moments, WithoutMassTheCentreIsHalfTheSize) {
  Image image{ZEM_DEPTH_8S, {4, 1}, Samples{-1, 0, 0, 1}};
  EXPECT_EQ(zemCentralMoment(image, 2, 0), 9 - 2 * 3);
}

TEST(Moments, ClipTheRegionAndIgnoreWhatCannotMatter) {
  Image image{ZEM_DEPTH_8U, {4, 1}, Samples{1, 2, 4, 8}};
  image.setRegion({-2, -1, 9, 9}, 3);
  Image mask{ZEM_DEPTH_1U, {3, 1}, Samples{0, 0, 0}, {.tile = {2, 1}}};
  image->maskROI = mask;
  ZemMomentTable table;
  for (ZemMomentEntry& entry : table.entry) entry = {-1, -1};
  zemMoments(image, &table);
  EXPECT_EQ(table.entry[4].value, 2 + 2 * 4);
  EXPECT_DOUBLE_EQ(table.entry[4].reciprocalSize, 1.0 / 3);
  EXPECT_EQ(table.entry[0].reciprocalSize, -1);
  EXPECT_EQ(table.entry[10].value, -1);

  image.setRegion({4, 0, 2, 1});
  zemMoments(image, &table);
  EXPECT_EQ(table.entry[0].value, 7);
  EXPECT_EQ(zemNormalizedCentralMoment(image, 2, 0), 0);
  EXPECT_EQ(zemNormalizedSpatialMoment(image, 2, 0), 0);
}

TEST(Moments, AMissingTileLeavesTheTableAndTheRegion) {
  std::string log;
  Image image{ZEM_DEPTH_16U, {4, 2}, {.tile = {2, 1}}};
  image.logTiles(log);
  image.withholdTile(3);
  ZemMomentTable table{}, untouched{};
  zemMoments(image, &table);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemMoments", "(image->tileInfo->tileData == 0)"));
  EXPECT_EQ(log, "R(0,0) F(0,0) R(1,0) F(1,0) R(0,1) ");
  EXPECT_EQ(std::memcmp(&table, &untouched, sizeof table), 0);

  image.withholdTile(5);  // in the second pass
  EXPECT_EQ(zemNormalizedSpatialMoment(image, 1, 0), 0);
  EXPECT_EQ(takeReports().size(), 1u);
  EXPECT_EQ(image->roi, nullptr);
}

TEST(Moments, Errors) {
  Image image{ZEM_DEPTH_8U, {2, 2}, {.channels = 3}};
  EXPECT_EQ(zemCentralMoment(image, 4, 0), 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemCentralMoment", "Only one channel can be proceed"));
  image.setRegion({0, 0, 2, 2}, 4);
  for (const Point order : {Point{2, 2}, {-1, 1}, {0, 4}, {kHighest<int>, kHighest<int>}}) {
    EXPECT_EQ(zemSpatialMoment(image, order.x, order.y), 0);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemSpatialMoment", "Illegal order of moment"));
  }
  EXPECT_EQ(zemSpatialMoment(image, 0, 0), 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_COI, "zemSpatialMoment", "Channel of interest is out of range"));
  zemMoments(image, nullptr);
  EXPECT_TRUE(reported(ZEM_ERR_NULL_PTR, "zemMoments", "table==0"));
  EXPECT_EQ(zemGetCentralMoment(nullptr, 0, 0), 0);
  EXPECT_TRUE(reported(ZEM_ERR_NULL_PTR, "zemGetCentralMoment", "table==0"));
}

}  // namespace
}  // namespace zem::test
