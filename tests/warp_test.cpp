// Warps, rotation, remapping and the warp queries.
#include <cmath>
#include <numbers>

#include "support/fixture.h"
#include "support/floatingstate.h"
#include "warproutines.h"

namespace zem::test {
namespace {

constexpr std::array kDepths{ZEM_DEPTH_1U, ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32F};
constexpr std::array kModes{ZEM_INTER_NN, ZEM_INTER_LINEAR, ZEM_INTER_CUBIC};
constexpr std::array kQuadWarps{zemWarpBilinearQ, zemWarpPerspectiveQ};
constexpr int kBad = ZEM_ERR_BAD_ARG;
constexpr double kIdentity[2][3]{{1, 0, 0}, {0, 1, 0}};
constexpr double kKite[4][2]{{3.3, -2.1}, {24.6, 4.2}, {17.9, 18.7}, {-1.4, 11.3}};

using Xy = std::array<double, 2>;
using Mapping = std::function<Xy(double x, double y)>;

// The polynomial through the mode's 1, 2 or 4 nearest samples of each axis.
double interpolated(const Image& src, Xy p, int channel, int mode) {
  const int n = src->depth == ZEM_DEPTH_1U ? 1 : 1 << mode;
  const auto start = [&](double t, int size) {
    return std::clamp(int(std::floor(t + 1 - n / 2.0)), 0, size - n);
  };
  const auto weight = [&](double t, int node) {
    double w = 1;
    for (int k = 0; k < n; ++k) w *= k == node ? 1 : (t - k) / (node - k);
    return w;
  };
  const int x = start(p[0], src->width), y = start(p[1], src->height);
  const Rect region = src.region();
  double sum = 0;
  for (int i = 0; i < n * n; ++i) {
    sum += weight(p[0] - x, i % n) * weight(p[1] - y, i / n) *
           src.at(x + i % n - region.x, y + i / n - region.y, channel);
  }
  return src->depth == ZEM_DEPTH_32F ? sum : std::floor(sum + 0.5);
}

// `toSource` takes the coordinates of the whole destination. Masks play no part.
Image warped(const Image& src, const Image& dst, int mode, const Mapping& toSource) {
  Image expected = dst;
  const Rect from = src.region(), to = dst.region();
  for (int y = 0; y < to.height; ++y) {
    for (int x = 0; x < to.width; ++x) {
      const Xy p = toSource(to.x + x, to.y + y);
      if (!(p[0] >= from.x && p[0] <= from.x + from.width - 1)) continue;
      if (!(p[1] >= from.y && p[1] <= from.y + from.height - 1)) continue;
      for (int c = 0; c < dst.channels(); ++c) expected.put(x, y, c, interpolated(src, p, c, mode));
    }
  }
  return expected;
}

// Newton's method on a map that is close to the identity.
Mapping inverseOf(const Mapping& f) {
  return [f](double x, double y) {
    constexpr double kStep = 1e-4;
    Xy p{x, y};
    for (int i = 0; i < 6; ++i) {
      const Xy v = f(p[0], p[1]), vx = f(p[0] + kStep, p[1]), vy = f(p[0], p[1] + kStep);
      const double a = vx[0] - v[0], b = vy[0] - v[0], c = vx[1] - v[1], d = vy[1] - v[1];
      const double scale = kStep / (a * d - b * c), dx = x - v[0], dy = y - v[1];
      p = {p[0] + (d * dx - b * dy) * scale, p[1] + (a * dy - c * dx) * scale};
    }
    return p;
  };
}

// The SIMD builds interpolate in less precision.
double toleranceOf(int depth, int mode) {
  if (mode == ZEM_INTER_NN || depth == ZEM_DEPTH_1U) return 0;
  return depth == ZEM_DEPTH_32F ? 0.02 : 1;
}

void checkInEveryLayout(const std::function<void(Image&, Image&, int mode)>& warp,
                        const Mapping& toSource) {
  forEachLayout(kDepths, [&](int depth, const LayoutPair& layouts) {
    Image src{depth, {13, 9}, layouts.src};
    for (const int mode : kModes) {
      Image dst{depth, {15, 10}, layouts.dst};
      const Image expected = warped(src, dst, mode, toSource);
      warp(src, dst, mode);
      EXPECT_TRUE(sameSamples(dst, expected, toleranceOf(depth, mode))) << "mode " << mode;
    }
  });
}

TEST(Warp, AffineMatchesTheModel) {
  static constexpr double c[2][3]{{-0.9137, 0.3171, 12.2713}, {0.2319, 1.1173, -1.6391}};
  checkInEveryLayout(
      [](Image& src, Image& dst, int mode) { zemWarpAffine(src, dst, c, mode); },
      inverseOf([](double x, double y) {
        return Xy{c[0][0] * x + c[0][1] * y + c[0][2], c[1][0] * x + c[1][1] * y + c[1][2]};
      }));
}

// Wide images are filled in strips of columns, whose edges must leave no trace.
TEST(Warp, AffineRowsWiderThanAStripMatchTheModel) {
  static constexpr double c[2][3]{{0.9313, -0.4127, 30.4137}, {0.3719, 0.8893, -120.2291}};
  const Mapping toSource = inverseOf([](double x, double y) {
    return Xy{c[0][0] * x + c[0][1] * y + c[0][2], c[1][0] * x + c[1][1] * y + c[1][2]};
  });
  for (const int channels : {1, 3}) {
    Image src{ZEM_DEPTH_8U, {700, 300}, {.channels = channels, .margin{1, 0}}};
    for (const int mode : {ZEM_INTER_NN, ZEM_INTER_LINEAR}) {
      Image dst{ZEM_DEPTH_8U, {811, 260}, {.channels = channels, .margin{3, 2}}};
      const Image expected = warped(src, dst, mode, toSource);
      zemWarpAffine(src, dst, c, mode);
      EXPECT_TRUE(sameSamples(dst, expected, toleranceOf(ZEM_DEPTH_8U, mode)))
          << channels << " channels, mode " << mode;
    }
  }
}

// Four-byte pixels are blended two at a time, apart from the edges of the source and an odd last
// pixel of a run. A channel of interest takes the one-sample path, which must give the same bits.
// Without a margin, a read beyond the last row or column meets the guard page.
TEST(Warp, LinearFourChannelBytesGiveEachChannelWhatItGetsAlone) {
  static constexpr double maps[][2][3]{
      {{0.8660254037844387, 0.5, -4.1}, {-0.5, 0.8660254037844387, 7.3}},  // reaches every edge
      {{1.37, 0.11, -2.4}, {-0.07, 0.93, 1.6}},
      {{2, 0, 1}, {0, 2, 0}},  // fractions of 0 and 0.5, and results that round half up
      {{1, 0, 0}, {0, 1, 0}}};
  for (const auto& c : maps) {
    for (const auto& [margin, tile] : {std::pair{Point{}, Size{}}, {Point{2, 1}, Size{5, 3}}}) {
      Image src{ZEM_DEPTH_8U, {19, 13}, {.channels = 4, .margin = margin}};
      Image dst{ZEM_DEPTH_8U, {23, 17}, {.channels = 4, .tile = tile}};
      const Image before = dst;
      zemWarpAffine(src, dst, c, ZEM_INTER_LINEAR);
      for (int channel = 0; channel < 4; ++channel) {
        Image one = src, alone = before;
        one.setRegion(src.region(), channel + 1);
        alone.setRegion(before.region(), channel + 1);
        zemWarpAffine(one, alone, c, ZEM_INTER_LINEAR);
        int differences = 0;
        for (int y = 0; y < 17; ++y) {
          for (int x = 0; x < 23; ++x) differences += alone.at(x, y) != dst.at(x, y, channel);
        }
        EXPECT_EQ(differences, 0) << "channel " << channel << ", tile " << tile.width;
      }
    }
  }
}

// One-channel bytes are blended two positions at a time along a run, and alone where a run has
// one pixel; both give the same bits. Maps of a few binary digits step to exact positions, so that
// a run of one pixel reaches each position as the whole row does.
TEST(Warp, LinearOneChannelBytesGiveInPairsWhatTheyGetOneByOne) {
  static constexpr double maps[][2][3]{{{0.5, 0.25, 1}, {0.125, 0.75, 0.5}},
                                       {{1.25, -0.375, 4}, {0.3125, 0.8125, -1}},
                                       {{0.875, 0.5, -3}, {-0.5, 0.875, 6}}};
  for (const auto& c : maps) {
    Image src{ZEM_DEPTH_8U, {19, 13}, {}};
    Image inPairs{ZEM_DEPTH_8U, {23, 17}, {}};
    Image oneByOne = inPairs;
    zemWarpAffine(src, inPairs, c, ZEM_INTER_LINEAR);
    for (int x = 0; x < 23; ++x) {
      oneByOne.setRegion({x, 0, 1, 17});
      zemWarpAffine(src, oneByOne, c, ZEM_INTER_LINEAR);
    }
    oneByOne.setRegion({0, 0, 23, 17});
    int differences = 0;
    for (int y = 0; y < 17; ++y) {
      for (int x = 0; x < 23; ++x) differences += inPairs.at(x, y) != oneByOne.at(x, y);
    }
    EXPECT_EQ(differences, 0) << "map " << &c - maps;
  }
}

// Runs of a few pixels, such as the rows of a small image, are blended in scalar integers and long
// ones in vectors, in the same arithmetic: pieces of a row, from one pixel wide to wider than a
// short run, give the row's bits, in every layout of bytes, also from a map of positions.
TEST(Warp, LinearBytesGiveInShortRunsWhatTheyGetInLongOnes) {
  static constexpr double c[2][3]{{1.25, -0.375, 4}, {0.3125, 0.8125, -1}};
  const Layout layouts[] = {{},
                            {.channels = 2},
                            {.channels = 3},
                            {.channels = 4},
                            {.channels = 3, .planar = true},
                            {.channels = 4, .coi = 3},
                            {.channels = 4, .alpha = true}};
  const Size size{53, 11};
  Image xMap{ZEM_DEPTH_32F, size}, yMap{ZEM_DEPTH_32F, size};
  xMap.fill([](int, int, int) { return randomReal(-2, 21); });
  yMap.fill([](int, int, int) { return randomReal(-2, 15); });
  const auto warps = {
      +[](Image& src, Image& dst, Image&, Image&) { zemWarpAffine(src, dst, c, ZEM_INTER_LINEAR); },
      +[](Image& src, Image& dst, Image& xs, Image& ys) {
        xs.setRegion(dst.region());
        ys.setRegion(dst.region());
        zemRemap(src, xs, ys, dst, ZEM_INTER_LINEAR);
      }};
  for (const Layout& layout : layouts) {
    for (const auto& warp : warps) {
      Image src{ZEM_DEPTH_8U, {19, 13}, layout}, whole{ZEM_DEPTH_8U, size, layout};
      const Image before = whole;
      warp(src, whole, xMap, yMap);
      for (const int width : {1, 3, 8, 16, 17, 24}) {
        Image pieces = before;
        for (int x = 0; x < size.width; x += width) {
          pieces.setRegion({x, 0, std::min(width, size.width - x), size.height}, layout.coi);
          warp(src, pieces, xMap, yMap);
        }
        pieces.setRegion({0, 0, size.width, size.height}, layout.coi);
        EXPECT_EQ(pieces.samples(), whole.samples())
            << layout << ", " << (&warp == warps.begin() ? "affine" : "remap") << ", width "
            << width;
      }
    }
  }
}

// x' = 1.1x + 0.1 takes column 39 to 43, from which the inverse map comes back a hair away from 39,
// and y' = y - 0.5 puts every row halfway between two. A position a little below a whole column
// counts as that column. The source's columns from 39 on hold 100 and 101 in alternate rows, and
// those before 0: taken from column 39, column 43 of every row blends 100 and 101 halfway, and
// rounds up to 101; taken from column 38 with a fraction a hair below 1, it would be a hair below
// that, and 100. One-channel bytes and four-byte pixels take two positions at a time.
TEST(Warp, LinearPositionsJustBelowAColumnTakeThatColumn) {
  static constexpr double c[2][3]{{1.1, 0, 0.1}, {0, 1, -0.5}};
  const Layout layouts[] = {
      {}, {.channels = 4}, {.channels = 3, .planar = true}, {.channels = 3, .coi = 2}};
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U}) {
    for (const Layout& layout : layouts) {
      SCOPED_TRACE(testing::Message() << depthName(depth) << ", " << layout);
      Image src{depth, {64, 64}, layout}, dst{depth, {72, 64}, layout};
      src.fill([](int x, int y, int) { return x < 39 ? 0 : 100 + y % 2; });
      zemWarpAffine(src, dst, c, ZEM_INTER_LINEAR);
      Samples column;
      for (int y = 0; y < 63; ++y) {
        for (int channel = 0; channel < dst.channels(); ++channel)
          column.push_back(dst.at(43, y, channel));
      }
      EXPECT_EQ(column, Samples(column.size(), 101));
    }
  }
}

template <class Warp, class Coeffs>
void checkBothDirections(Warp warp, const Coeffs& coeffs, const Mapping& f) {
  for (const int flag : {ZEM_WARP_FROM_ROI, ZEM_WARP_TO_ROI}) {
    checkInEveryLayout(
        [&](Image& src, Image& dst, int mode) { warp(src, dst, coeffs, flag, mode); },
        flag == ZEM_WARP_TO_ROI ? f : inverseOf(f));
  }
}

TEST(Warp, BilinearMatchesTheModel) {
  const double c[2][4]{{0.00713, 0.9137, 0.2171, -1.2713}, {-0.00531, -0.1319, 1.1173, 1.6391}};
  checkBothDirections(zemWarpBilinear, c, [&](double x, double y) {
    const auto form = [&](const double* r) { return r[0] * x * y + r[1] * x + r[2] * y + r[3]; };
    return Xy{form(c[0]), form(c[1])};
  });
}

TEST(Warp, PerspectiveMatchesTheModel) {
  // The second keeps the destination inside the source, where no position is checked.
  const double maps[2][3][3]{
      {{1.1137, 0.2171, -1.2713}, {-0.1319, 1.1173, 1.6391}, {0.0071, 0.0053, 1}},
      {{0.2137, 0.0171, 6.2713}, {0.0119, 0.2173, 4.1391}, {0.0011, 0.0013, 1}}};
  for (const auto& c : maps) {
    checkBothDirections(zemWarpPerspective, c, [&](double x, double y) {
      const auto form = [&](const double* r) { return r[0] * x + r[1] * y + r[2]; };
      return Xy{form(c[0]) / form(c[2]), form(c[1]) / form(c[2])};
    });
  }
}

TEST(Warp, WholePixelShiftsLoseNoRowOrColumn) {
  Image src{ZEM_DEPTH_8U, {99, 71}};
  for (const int mode : kModes) {
    const Image before{ZEM_DEPTH_8U, {104, 75}};
    const Image expected = warped(src, before, 0, [](double x, double y) {
      return Xy{x - 3, y - 2};
    });
    Image sheared = before;
    zemShear(src, sheared, 0, 0, 3, 2, mode | ZEM_SMOOTH_BORDER);
    EXPECT_TRUE(sameSamples(sheared, expected));
    const double quads[2][4][2]{{{3, 2}, {101, 2}, {101, 72}, {3, 72}},
                                {{-3, -2}, {100, -2}, {100, 72}, {-3, 72}}};
    for (const auto warp : kQuadWarps) {
      for (const int flag : {ZEM_WARP_FROM_ROI, ZEM_WARP_TO_ROI}) {
        Image dst = before;
        warp(src, dst, quads[flag], flag, mode);
        EXPECT_TRUE(sameSamples(dst, expected));
      }
    }
  }
}

// A rounding of the checked bounds that depends on the x87 precision once put the first of them
// far beyond the window of the SSE build's bilinear kernels, whose spare lanes then read there.
TEST(Warp, CheckedBoundsStayInsideAtEveryPrecisionAndRoundingMode) {
  const double map[3][3]{{-0.5167, 0.8083, 0.3}, {0.675, 1.0167, -4.7}, {-0.029, -0.0158, 0.6438}};
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32F}) {
    for (const fpu_control_t precision : {_FPU_DOUBLE, _FPU_SINGLE}) {
      for (const int rounding : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        Image src{depth, {9, 6}, {.planar = true, .margin = {0, 2}}}, dst{depth, {11, 4}};
        const X87Precision scope{precision};
        const RoundingMode roundingScope{rounding};
        zemWarpPerspective(src, dst, map, ZEM_WARP_TO_ROI, ZEM_INTER_LINEAR);
      }
    }
  }
}

TEST(Warp, BilinearInverseIsStableForRotationsOfLargeRegions) {
  // The region has more pixels than an int can count.
  const ZemROI huge{0, 0, 0, 65537, 65537};
  const double trapezium[4][2]{{0, 0}, {1, 0}, {2, 1}, {0, 1}};
  double bilinear[2][4];
  zemGetBilinearTransformROI(&huge, bilinear, trapezium);
  EXPECT_EQ(bilinear[0][0], std::ldexp(1.0, -32));

  Image src{ZEM_DEPTH_8U, {1000, 750}};
  for (double angle = 0.1; angle < 6; angle += 0.37) {
    const double cos = std::cos(angle), sin = std::sin(angle);
    const double c[2][3]{{cos, sin, -500 * cos - 375 * sin}, {-sin, cos, 500 * sin - 375 * cos}};
    double quad[4][2];
    zemGetAffineQuad(src, c, quad);
    Image affine{ZEM_DEPTH_8U, {9, 9}}, dst = affine;
    zemWarpAffine(src, affine, c, ZEM_INTER_LINEAR);
    zemWarpBilinearQ(src, dst, quad, ZEM_WARP_FROM_ROI, ZEM_INTER_LINEAR);
    EXPECT_TRUE(sameSamples(dst, affine, 1));
  }
}

TEST(Warp, TheIdentityKeepsTheEdgesOfARegion) {
  const double identity[3][3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Image src{ZEM_DEPTH_1U, {20, 9}, {.channels = 2, .planar = true, .margin = {7, 3}}};
  Image dst{ZEM_DEPTH_1U, {34, 15}, {.channels = 2, .planar = true}};
  const Image expected = warped(src, dst, ZEM_INTER_NN, [](double x, double y) {
    return Xy{x, y};
  });
  zemWarpPerspective(src, dst, identity, ZEM_WARP_TO_ROI, ZEM_INTER_NN);
  EXPECT_TRUE(sameSamples(dst, expected));
}

TEST(Warp, TheSseBuildTruncatesLinearPerspectiveSamples) {
  const double half[3][3]{{1, 0, 0.5}, {0, 1, 0}, {0, 0, 1}};
  Image src{ZEM_DEPTH_8U, {3, 2}, Samples{100, 201, 201, 100, 201, 201}}, dst{ZEM_DEPTH_8U, {2, 2}};
  zemWarpPerspective(src, dst, half, ZEM_WARP_TO_ROI, ZEM_INTER_LINEAR);
  EXPECT_EQ(dst.at(0, 0), build() == Build::kSse ? 150 : 151);
}

TEST(Warp, ReachesColumnsBeyond32767) {
  Image src{ZEM_DEPTH_8U, {40000, 2}}, dst{ZEM_DEPTH_8U, {5, 2}};
  const Image expected = warped(src, dst, 0, [](double x, double y) { return Xy{x + 39995, y}; });
  const double quad[4][2]{{39995, 0}, {39999, 0}, {39999, 1}, {39995, 1}};
  zemWarpBilinearQ(src, dst, quad, ZEM_WARP_TO_ROI, ZEM_INTER_CUBIC);
  EXPECT_TRUE(sameSamples(dst, expected));
}

TEST(Warp, TilesDoNotShowEvenNearTheHorizon) {
  const double spike[4][2]{{19.2, 9.1}, {21.3, 9.4}, {44.5, 30.2}, {-3.1, 28.6}};
  Image src{ZEM_DEPTH_16U, {41, 33}},
      tiledSrc{ZEM_DEPTH_16U, {41, 33}, src.samples(), {.tile{7, 5}}};
  for (const auto warp : kQuadWarps) {
    for (const int flag : {ZEM_WARP_FROM_ROI, ZEM_WARP_TO_ROI}) {
      for (const int mode : kModes) {
        Image dst{ZEM_DEPTH_16U, {43, 31}},
            tiled{ZEM_DEPTH_16U, {43, 31}, dst.samples(), {.tile{11, 12}}};
        warp(src, dst, spike, flag, mode | ZEM_SMOOTH_BORDER);
        warp(tiledSrc, tiled, spike, flag, mode | ZEM_SMOOTH_BORDER);
        // Single-precision positions drift from where a piece's row starts.
        const bool drifts = build() == Build::kSse && warp == zemWarpPerspectiveQ && mode != 0;
        EXPECT_TRUE(sameSamples(tiled, dst, drifts ? 4 : 0));
      }
    }
  }
}

// Where an edge of the quadrangle is nearly a point, the single-precision source position of its
// corner pixel can come out just outside the source region. Tiles must not move it onto the edge.
TEST(Warp, TilesDoNotShowAtAnEdgeThatIsNearlyAPoint) {
  for (const int depth : {ZEM_DEPTH_16U, ZEM_DEPTH_32F}) {
    // The margin keeps the window of every piece away from the image's first column and row.
    Image src{depth, {13, 9}, {.margin = {8, 5}}},
        tiledSrc{depth, {13, 9}, {.margin = {8, 5}, .tile = {6, 4}}};
    tiledSrc.fill([&](int x, int y, int c) { return src.sample(x, y, c); });
    for (const bool mirrored : {false, true}) {
      for (int k = 1; k <= 9; ++k) {
        for (const int tilt : {-8, -4, 0, 4, 8}) {
          const double length = k * 1e-4;
          double quad[4][2]{{2, 1}, {14, 0}, {14 + tilt * length / 8, length}, {1, 12}};
          if (mirrored) {
            for (auto& vertex : quad) vertex[0] = 15 - vertex[0];
          }
          for (const int mode : kModes) {
            Image dst{depth, {16, 14}}, tiled{depth, {16, 14}, dst.samples(), {.tile{5, 3}}};
            zemWarpBilinearQ(src, dst, quad, ZEM_WARP_FROM_ROI, mode);
            zemWarpBilinearQ(tiledSrc, tiled, quad, ZEM_WARP_FROM_ROI, mode);
            EXPECT_TRUE(sameSamples(tiled, dst))
                << depthName(depth) << ", mode " << mode << ", edge " << length << " by " << tilt
                << (mirrored ? ", mirrored" : "");
          }
        }
      }
    }
  }
}

// Where a source position lies exactly halfway between two pixels, as whole vertices and a scale
// of two give, nearest neighbour must take the same one whatever window a piece samples from. The
// margin puts the windows of the pieces at odd and even columns and rows. The destination's tiles
// span its rows, so that each run starts where it does untiled.
TEST(Warp, TilesDoNotMoveAPositionThatLiesHalfway) {
  using QuadWarp = void(const ZemImage*, ZemImage*, const double[4][2], int, int);
  struct Case {
    QuadWarp* warp;
    int flag;
    Size dst;
    double quad[4][2];
  };
  // The source region is 15 x 5 at (8, 5).
  static constexpr Case kCases[]{
      {zemWarpBilinearQ, ZEM_WARP_FROM_ROI, {24, 22}, {{0, -4}, {21, 4}, {23, 20}, {-2, 12}}},
      {zemWarpBilinearQ, ZEM_WARP_FROM_ROI, {32, 12}, {{1, 1}, {29, 1}, {29, 9}, {1, 9}}},
      {zemWarpPerspectiveQ, ZEM_WARP_FROM_ROI, {32, 12}, {{1, 1}, {29, 1}, {29, 9}, {1, 9}}},
      {zemWarpBilinearQ, ZEM_WARP_TO_ROI, {24, 10}, {{8, 5}, {19.5, 5}, {19.5, 9.5}, {8, 9.5}}},
      {zemWarpPerspectiveQ, ZEM_WARP_TO_ROI, {24, 10}, {{8, 5}, {19.5, 5}, {19.5, 9.5}, {8, 9.5}}},
  };
  for (const int depth : kDepths) {
    Image src{depth, {15, 5}, {.margin = {8, 5}}},
        tiledSrc{depth, {15, 5}, {.margin = {8, 5}, .tile = {5, 3}}};
    tiledSrc.fill([&](int x, int y, int c) { return src.sample(x, y, c); });
    for (const Case& c : kCases) {
      for (const int mode : kModes) {
        Image dst{depth, c.dst}, tiled{depth, c.dst, dst.samples(), {.tile{c.dst.width, 3}}};
        c.warp(src, dst, c.quad, c.flag, mode);
        c.warp(tiledSrc, tiled, c.quad, c.flag, mode);
        EXPECT_TRUE(sameSamples(tiled, dst))
            << depthName(depth) << ", mode " << mode << ", case " << &c - kCases;
      }
    }
  }
}

TEST(Warp, RequestsOnlyTheTilesItFillsAndReportsMissingOnes) {
  Image src{ZEM_DEPTH_8U, {6, 3}, {.tile{8, 8}}}, dst{ZEM_DEPTH_8U, {12, 8}, {.tile{4, 4}}};
  std::string log;
  src.logTiles(log, "s");
  dst.logTiles(log);
  zemWarpAffine(src, dst, kIdentity, ZEM_INTER_NN);
  EXPECT_EQ(log, "sR(0,0) sF(0,0) W(0,0) F(0,0) sR(0,0) sF(0,0) W(1,0) F(1,0) ");
  src.withholdTile(2);
  zemWarpAffine(src, dst, kIdentity, ZEM_INTER_NN);
  EXPECT_TRUE(reported(ZEM_ERR_NESTED, "zemWarpAffine", ""));
  // The first two requests are the warp's, the others the smoothing's.
  const double shear[2][3]{{1, 0.25, 0}, {0, 1, 0}};
  for (int n = 1; n <= 5; ++n) {
    dst.withholdTile(n);
    zemWarpAffine(src, dst, shear, ZEM_SMOOTH_BORDER);
    EXPECT_TRUE(reported(ZEM_ERR_FAILED, "zemWarpAffine", "Error get tile to write"));
  }
  EXPECT_GT(forEachFailingAllocation(
                [&] { zemWarpBilinearQ(src, dst, kKite, 0, 1); },
                [](int, const Reports& reports) {
                  EXPECT_EQ(reports, (Reports{{ZEM_ERR_NESTED, "zemWarpBilinearQ", ""}}));
                }),
            3);
}

// A destination in memory and one in tiles, whose samples are reached another way, alike.
TEST(Warp, SmoothingBlendsThePixelsOutsideObliqueEdges) {
  Image src{ZEM_DEPTH_8U, {3, 3}, Samples(9, 100)};
  const Samples rows{0, 100, 100, 100, 0, 0, 75, 100, 100, 25, 0, 50, 100, 100, 50};
  const double steep[2][2][3]{{{1, 0.25, 1}, {0, 1, 0}}, {{-1, 0.25, 3}, {0, 1, 0}}};
  for (const Size tile : {Size{}, Size{2, 2}}) {
    for (const auto& c : steep) {
      Image dst{ZEM_DEPTH_8U, {5, 3}, Samples(15, 0), {.tile = tile}},
          flat{ZEM_DEPTH_8U, {3, 5}, Samples(15, 0), {.tile = tile}};
      zemWarpAffine(src, dst, c, ZEM_SMOOTH_BORDER);
      EXPECT_EQ(dst.samples(), rows) << "tile " << tile.width;
      const double transposed[2][3]{{0, 1, 0}, {c[0][0], c[0][1], c[0][2]}};
      zemWarpAffine(src, flat, transposed, ZEM_SMOOTH_BORDER);
      for (int i = 0; i < 15; ++i) EXPECT_EQ(flat.sample(i / 5, i % 5), rows[i]);
    }
  }
}

TEST(Warp, WildQuadranglesStayInsideTheImages) {
  Image src{ZEM_DEPTH_8U, {5, 4}, {.tile{3, 3}}}, dst{ZEM_DEPTH_8U, {8, 8}};
  for (int i = 0; i < 600; ++i) {
    const double scale = std::array{1.0, 1.0, 1e9, 1e300, 1e-300}[i % 5];
    double quad[4][2];
    for (int k = 0; k < 8; ++k)
      quad[k / 2][k % 2] = (kKite[k / 2][k % 2] + randomInt(-90, 0) / 10.0) * scale;
    kQuadWarps[i % 2](src, dst, quad, i / 2 % 2, i % 3 | ZEM_SMOOTH_BORDER);
    for (const Report& report : takeReports()) EXPECT_EQ(report.status, kBad);
  }
}

TEST(Warp, ReportsBadArgumentsAndWritesNothing) {
  Image src{ZEM_DEPTH_8U, {4, 4}}, dst{ZEM_DEPTH_8U, {4, 4}}, thin{ZEM_DEPTH_8U, {1, 4}};
  Image other{ZEM_DEPTH_8S, {4, 4}, {.channels = 2, .planar = true, .origin = 1}};
  Image colour{ZEM_DEPTH_8U, {4, 4}, {.channels = 3}};
  const Image before = dst;
  const char *affine = "zemWarpAffine", *byQuad = "zemWarpBilinearQ";
  zemWarpBilinear(other, dst, std::array<double[4], 2>{{{0, 1, 0, 0}, {0, 0, 1, 0}}}.data(), 2, 0);
  EXPECT_TRUE(reported({{kBad, byQuad, "srcImage->depth != dstImage->depth"},
                        {kBad, byQuad, "srcImage->origin != dstImage->origin"},
                        {kBad, byQuad, "srcImage->dataOrder != dstImage->dataOrder"},
                        {kBad, byQuad, "srcImage->depth & ZEM_DEPTH_SIGN"},
                        {kBad, byQuad, "warpFlag != 0 && warpFlag != 1"},
                        {ZEM_ERR_NESTED, "zemWarpBilinear", ""}}));
  zemWarpAffine(dst, dst, kIdentity, 0);
  EXPECT_TRUE(reported(kBad, affine, "This function is not in-place function"));
  zemShear(src, dst, 1, 1, 0, 0, 3);
  EXPECT_TRUE(reported({{kBad, affine, "Determinant of transform matrix == 0.0"},
                        {ZEM_ERR_NESTED, "zemShear", ""}}));
  zemWarpAffine(src, dst, kIdentity, 3);
  EXPECT_TRUE(reported(kBad, affine,
                       "interpolate != ZEM_INTER_NN && interpolate != ZEM_INTER_LINEAR && "
                       "interpolate != ZEM_INTER_CUBIC"));
  zemWarpAffine(thin, dst, kIdentity, 0);
  EXPECT_TRUE(reported(kBad, affine, "srcImage Rectangle ROI is degenerate to length or point"));
  zemWarpBilinearQ(src, thin, kKite, ZEM_WARP_TO_ROI, 0);
  EXPECT_TRUE(reported(kBad, byQuad, "dstImage Rectangle ROI is degenerate to length or point"));
  zemWarpAffine(colour, dst, kIdentity, 0);
  EXPECT_TRUE(reported(
      kBad, affine,
      "Number of processed channels of srcImage != Number of processed channels of dstImage"));
  const double arrow[4][2]{{0, 0}, {10, 0}, {2, 2}, {0, 10}};
  zemWarpBilinearQ(src, dst, arrow, 0, 0);
  EXPECT_TRUE(reported(kBad, byQuad, "Quadrangle is concave"));

  for (const double wild : {double{NAN}, HUGE_VAL}) {
    const double shifted[2][3]{{1, 0, wild}, {0, 1, 0}};
    zemWarpAffine(src, dst, shifted, 0);
    EXPECT_TRUE(reported(kBad, affine, "Quadrangle is not finite"));
    const double quad[4][2]{{0, 0}, {9, 1}, {wild, 8}, {1, 9}};
    zemWarpBilinearQ(src, dst, quad, 0, 0);
    EXPECT_TRUE(reported(kBad, byQuad, "Quadrangle is degenerate to triangle or length or point"));
    zemRotate(src, dst, wild, 0, 0, 0);
    EXPECT_TRUE(reported(kBad, "zemRotate", "Angle or shift is not finite"));
  }
  zemRotate(src, dst, 90, 1e300, -1e300, 0);

  zemSetErrStatus(ZEM_ERR_FAILED);
  zemWarpAffine(src, dst, kIdentity, 0);
  EXPECT_TRUE(takeReports().empty());
  src.setRegion({9, 0, 4, 4});
  zemWarpAffine(src, dst, kIdentity, 0);
  src.setRegion({-1, 0, 4, 4});
  zemWarpAffine(src, dst, kIdentity, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_OFFSET, affine, "Region offset is negative"));
  EXPECT_TRUE(sameSamples(dst, before));
}

TEST(Rotate, QuarterTurnsMovePixels) {
  const std::pair<double, Mapping> turns[]{{450,
                                            [](double x, double y) {
                                              return Xy{12 - y, x - 2};
                                            }},
                                           {-180,
                                            [](double x, double y) {
                                              return Xy{14 - x, 12 - y};
                                            }},
                                           {-90, [](double x, double y) {
                                              return Xy{y - 2, 12 - x};
                                            }}};
  const Xy shifts[]{{2, 12}, {14, 12}, {12, 2}};
  for (int i = 0; i < 3; ++i) {
    checkInEveryLayout(
        [&](Image& src, Image& dst, int mode) {
          zemRotate(src, dst, turns[i].first, shifts[i][0], shifts[i][1], mode);
        },
        turns[i].second);
  }
  Image column{ZEM_DEPTH_8U, {1, 3}, Samples{1, 2, 3}}, row{ZEM_DEPTH_8U, {3, 1}};
  zemRotate(column, row, 90, 0, 0, -1);
  EXPECT_EQ(row.samples(), (Samples{1, 2, 3}));
}

// At 24-bit precision an x87 sum of doubles is exact only below 2^24: a half turn far out in a wide
// destination once put its corner a pixel to the left, and read a pixel beyond the source's end.
TEST(Rotate, QuarterTurnsFarOutStayExactAtAnyPrecision) {
  constexpr int kFar = 1 << 24;
  Image src{ZEM_DEPTH_8U, {8, 1}, Samples{1, 2, 3, 4, 5, 6, 7, 8}};
  // So wide a test image would take long to fill; the source is the one at a guard page.
  ZemImage* dst = zemCreateImageHeader(
      1, 0, ZEM_DEPTH_8U, "GRAY", "GRAY", ZEM_ORDER_PIXEL, ZEM_ORIGIN_TOP_LEFT, 4, kFar + 16, 1,
      zemCreateROI(0, kFar - 4, 0, 16, 1), nullptr, nullptr, nullptr);
  ASSERT_NE(dst, nullptr);
  zemAllocateImage(dst, 1, 0);
  {
    const X87Precision single{_FPU_SINGLE};
    zemRotate(src, dst, 180, kFar + 8, 0, ZEM_INTER_NN);
  }
  const uint8_t* written = reinterpret_cast<uint8_t*>(dst->imageData) + kFar - 4;
  EXPECT_EQ(Samples(written, written + 16),
            (Samples{0, 0, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
  zemDeallocate(dst, ZEM_FREE_ALL);
}

TEST(Rotate, TurnsAboutACentreByAnyAngle) {
  double x = 1, y = 2;
  zemGetRotateShift(5, 7, 180, &x, &y);
  EXPECT_EQ((Xy{x, y}), (Xy{11, 16}));

  const double angle = 30 + 360 * 1e12, cos = std::sqrt(0.75);
  Image src{ZEM_DEPTH_32F, {12, 12}}, dst{ZEM_DEPTH_32F, {12, 12}};
  const Image expected = warped(src, dst, ZEM_INTER_LINEAR, [&](double u, double v) {
    return Xy{5.3 + cos * (u - 5.3) - (v - 6.1) / 2, 6.1 + (u - 5.3) / 2 + cos * (v - 6.1)};
  });
  x = y = 0;
  zemGetRotateShift(5.3, 6.1, angle, &x, &y);
  zemRotate(src, dst, angle, x, y, ZEM_INTER_LINEAR);
  EXPECT_TRUE(sameSamples(dst, expected, 1e-3));
}

TEST(Rotate, TakesItsSineFromTheDegreesTimesTheRoundedFactor) {
  // About (1, 0) the vertical shift is the sine itself, and the horizontal one 1 less the cosine.
  // Dividing by 180 instead gives another last bit for all of these angles but the whole turns.
  const std::pair<double, double> angles[]{{10, 10},         {45, 45}, {-315, 45},  {560.5, 200.5},
                                           {-59.75, 300.25}, {0, 0},   {-720, -0.0}};
  for (const auto& [angle, degrees] : angles) {
    const long double radians = static_cast<long double>(degrees) * (1.0 / 180) * std::numbers::pi;
    double x = 0, y = 0;
    zemGetRotateShift(1, 0, angle, &x, &y);
    EXPECT_EQ(y, static_cast<double>(std::sin(radians))) << angle;
    EXPECT_EQ(x, static_cast<double>(1 - std::cos(radians))) << angle;
  }
}

// An angle that is no quarter or whole turn warps by the maths library's long double cosine and
// sine rounded to doubles, which the rotation works out in a shorter way where it can tell their
// roundings apart: in every quadrant, close to the quarter turns and in every rounding mode.
// Samples of either sign that change sharply make a cubic warp show errors in the last bits of the
// coefficients.
TEST(Rotate, WarpsByTheMathsLibrarysRoundedSineAndCosine) {
  const double angles[]{0.5,    30,    44.9999,  45.0001,  89.999999999, 90.000001,
                        123.4,  179.9, 180.0001, 200.5,    269.99999999, 270.00001,
                        300.25, 339,   -36,      359.9999, 1e6 + 0.3};
  Image src{ZEM_DEPTH_32F, {64, 48}};
  src.fill([](int x, int y, int) { return ((x * 37 + y * 101) % 64 - 31.5) * 1e4; });
  for (const auto& [mode, name] : kRoundingModes) {
    const RoundingMode rounding{mode};
    for (const double angle : angles) {
      double degrees = std::fmod(angle, 360);
      if (degrees < 0) degrees += 360;
      const long double radians =
          static_cast<long double>(degrees) * (1.0 / 180) * std::numbers::pi;
      const double cos = static_cast<double>(std::cos(radians));
      const double sin = static_cast<double>(std::sin(radians));
      const double coeffs[2][3]{{cos, sin, 20.3}, {-sin, cos, 30.7}};
      Image turned{ZEM_DEPTH_32F, {64, 48}}, expected = turned;
      zemRotate(src, turned, angle, 20.3, 30.7, ZEM_INTER_CUBIC);
      zemWarpAffine(src, expected, coeffs, ZEM_INTER_CUBIC);
      EXPECT_EQ(turned.samples(), expected.samples()) << angle << " " << name;
    }
  }
}

TEST(Remap, MatchesTheModel) {
  Image xMap{ZEM_DEPTH_32F, {40, 30}}, yMap{ZEM_DEPTH_32F, {40, 30}, {.tile{5, 3}}};
  for (Image* map : {&xMap, &yMap}) map->fill([](int, int, int) { return randomReal(-1, 15); });
  xMap.setSample(8, 8, 0, NAN);
  checkInEveryLayout(
      [&](Image& src, Image& dst, int mode) {
        for (Image* map : {&xMap, &yMap}) map->setRegion(dst.region());
        zemRemap(src, xMap, yMap, dst, mode | ZEM_SMOOTH_BORDER);
      },
      [&](double x, double y) {
        return Xy{xMap.sample(int(x), int(y)), yMap.sample(int(x), int(y))};
      });
}

TEST(Remap, LinearStaysInsideAOneColumnRegionAndRoundsHalfUp) {
  Image src{ZEM_DEPTH_32F, {2, 2}, Samples{10, NAN, 11, NAN}},
      dst{ZEM_DEPTH_32F, {3, 1}, Samples(3, 7)};
  Image xMap{ZEM_DEPTH_32F, {3, 1}, Samples{0, 0, -1e-20}},
      yMap{ZEM_DEPTH_32F, {3, 1}, Samples{0.5, 1, 0}};
  src.setRegion({0, 0, 1, 2});
  zemRemap(src, xMap, yMap, dst, ZEM_INTER_LINEAR);
  EXPECT_EQ(dst.samples(), (Samples{10.5, 11, 7}));

  Image bytes{ZEM_DEPTH_8U, {2, 2}, Samples{10, 0, 11, 0}}, out{ZEM_DEPTH_8U, {1, 1}};
  zemRemap(bytes, xMap, yMap, out, ZEM_INTER_CUBIC);
  EXPECT_EQ(out.sample(0, 0), 11);
}

// Quarter positions on a curved surface, whose blends are whole: a rounding mode that moved the
// index of a position to the next sample would show.
TEST(Remap, LinearFindsTheSameSamplesInEveryRoundingMode) {
  const auto height = [](int x, int y) { return 4 * x * x + 128 * y; };
  const Samples xs{0, 0.25, 1.5, 2.25, 2.75, 3, 4.5, 4.75, 5},
      ys{0, 0.25, 0.5, 0.75, 1, 0.75, 0.25, 0.5, 1};
  const int count = int(xs.size());
  Samples expected;
  for (int k = 0; k < count; ++k) {
    // The last column and row are reached from their neighbours.
    const int x = std::min(int(xs[k]), 4);
    const double fx = xs[k] - x, fy = ys[k];
    const auto row = [&](int at) {
      return height(x, at) + fx * (height(x + 1, at) - height(x, at));
    };
    expected.push_back(row(0) + fy * (row(1) - row(0)));
  }
  Image xMap{ZEM_DEPTH_32F, {count, 1}, xs}, yMap{ZEM_DEPTH_32F, {count, 1}, ys};
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32F}) {
    Image src{depth, {6, 2}};
    src.fill([&](int x, int y, int) { return height(x, y); });
    for (const auto& [mode, name] : kRoundingModes) {
      Image dst{depth, {count, 1}};
      {
        const RoundingMode rounding{mode};
        zemRemap(src, xMap, yMap, dst, ZEM_INTER_LINEAR);
      }
      EXPECT_EQ(dst.samples(), expected) << depthName(depth) << ", " << name;
    }
  }
}

TEST(Remap, ReportsBadMapsAndMissingTiles) {
  Image src{ZEM_DEPTH_8U, {4, 4}, {.tile{2, 2}}}, dst{ZEM_DEPTH_8U, {4, 4}, {.tile{2, 2}}};
  Image map{ZEM_DEPTH_32F, {4, 4}, {.tile{2, 2}}};
  zemRemap(src, map, src, dst, 0);
  EXPECT_TRUE(
      reported(kBad, "zemRemap",
               "yMap->depth != ZEM_DEPTH_32F || yMap->nChannels != 1 || yMap->alphaChannel != 0"));
  for (Image* image : {&src, &map}) {
    image->withholdTile(2);
    zemRemap(src, map, map, dst, 0);
    EXPECT_TRUE(reported(ZEM_ERR_NESTED, "zemRemap", ""));
  }
  dst.withholdTile(2);
  zemRemap(src, map, map, dst, 0);
  EXPECT_TRUE(reported(ZEM_ERR_FAILED, "zemRemap", "Error get tile to write"));
}

template <class Coeffs, class Region>
void checkRoundTrip(Region region, auto transform, auto toQuad, auto toBound,
                    const double quad[4][2]) {
  Coeffs coeffs;
  double back[4][2], bound[2][2];
  transform(region, coeffs, quad);
  toQuad(region, coeffs, back);
  toBound(region, coeffs, bound);
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(back[k / 2][k % 2], quad[k / 2][k % 2], 1e-11);
  const double expected[]{quad[3][0], quad[0][1], quad[1][0], quad[2][1]};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(bound[k / 2][k % 2], expected[k], 1e-11);
}

TEST(WarpQueries, TransformsGiveTheirQuadranglesBack) {
  Image owner{ZEM_DEPTH_8U, {10, 7}, {.margin{3, 2}}};
  const ZemImage* image = owner;
  const ZemROI* roi = image->roi;
  const double slanted[4][2]{{2, 1}, {12, 3}, {11, 9}, {1, 7}};
  checkRoundTrip<double[2][3]>(image, zemGetAffineTransform, zemGetAffineQuad, zemGetAffineBound,
                               slanted);
  checkRoundTrip<double[2][3]>(roi, zemGetAffineTransformROI, zemGetAffineQuadROI,
                               zemGetAffineBoundROI, slanted);
  checkRoundTrip<double[2][4]>(image, zemGetBilinearTransform, zemGetBilinearQuad,
                               zemGetBilinearBound, kKite);
  checkRoundTrip<double[2][4]>(roi, zemGetBilinearTransformROI, zemGetBilinearQuadROI,
                               zemGetBilinearBoundROI, kKite);
  checkRoundTrip<double[3][3]>(image, zemGetPerspectiveTransform, zemGetPerspectiveQuad,
                               zemGetPerspectiveBound, kKite);
  checkRoundTrip<double[3][3]>(roi, zemGetPerspectiveTransformROI, zemGetPerspectiveQuadROI,
                               zemGetPerspectiveBoundROI, kKite);
}

TEST(WarpQueries, BilinearCornersAreSummedInTheOrderOfTheFormula) {
  // Summed otherwise, both coordinates of the corner (199, 49) come out a unit lower in the last
  // place: 1000.5 and 925.5.
  const double coeffs[2][4]{{0.1, 0.2, -0.3, 0.3}, {0.1, -0.3, 0.2, 0.3}};
  const ZemROI roi{0, 0, 0, 200, 50};
  double quad[4][2];
  zemGetBilinearQuadROI(&roi, coeffs, quad);
  const long double x = 199, y = 49;
  for (int axis = 0; axis < 2; ++axis) {
    const double* c = coeffs[axis];
    EXPECT_EQ(quad[2][axis], static_cast<double>(c[2] * y + (c[1] * x + c[0] * x * y) + c[3]));
  }
}

TEST(WarpQueries, ReportBadRegionsAndQuadrangles) {
  const ZemROI thin{0, 0, 0, 1, 5}, overflowing{0, kHighest<int>, 0, 2, 2};
  double affine[2][3], bilinear[2][4], bound[2][2];
  zemGetAffineTransformROI(&thin, affine, kKite);
  EXPECT_TRUE(reported(kBad, "zemGetAffineTransformROI", "Quadrangle is not parallelogram"));
  zemGetBilinearTransformROI(&thin, bilinear, kKite);
  EXPECT_TRUE(reported(kBad, "zemGetBilinearTransformROI",
                       "image Rectangle ROI is degenerate to length or point"));
  zemGetAffineBoundROI(&overflowing, kIdentity, bound);
  EXPECT_TRUE(reported({{kBad, "zemGetAffineQuadROI", "Bad rect ROI"},
                        {ZEM_ERR_NESTED, "zemGetAffineBoundROI", ""}}));
  zemGetAffineQuadROI(&thin, kIdentity, nullptr);
  EXPECT_TRUE(reported(ZEM_ERR_NULL_PTR, "zemGetAffineQuadROI", "Null array"));
}

TEST(WarpRoutines, DescribeAClippedRegion) {
  Image image{ZEM_DEPTH_16U, {6, 4}, {.channels = 3}};
  image.setRegion({2, 1, 9, 2}, 2);
  Size size;
  OwnImageInfo info;
  ASSERT_TRUE(ownCalcROISize(image, &size.height, &size.width, 1) &&
              ownGetImageInfo(image, &info, 1));
  EXPECT_EQ(size, (Size{4, 2}));
  EXPECT_EQ(info.data, image->imageData + 36 + 14);
  EXPECT_EQ((std::array{info.rowStep, info.channels, info.pixelStep, info.channel}),
            (std::array{36, 1, 3, 1}));
}

}  // namespace
}  // namespace zem::test
