// Alpha compositing, premultiplication and scaled products.
#include <cmath>
#include <numeric>

#include "guards.h"
#include "support/fixture.h"

namespace zem::test {
namespace {

// Checks scaled products, premultiplication and alpha compositing against a small arithmetic model
// that works in doubles. A typical test builds the expected image from the samples as they stand,
// runs the library call, then compares whole images; that order matters because several calls
// write over one of their own sources. Model supplies the colours, and setLastChannel adds the
// alphas, which are predicted apart from them. FLOAT_RELEASE is shared state that picks between
// arithmetic that rounds down and a float path that rounds to nearest, so tests set it through a
// ScopedValue. The remaining tests look at the order of tile requests, failing allocations and the
// text of error reports.
constexpr std::array kDepths{ZEM_DEPTH_8U, ZEM_DEPTH_16U};
constexpr Size kSize{19, 3};

// Both conversions cut off fractions, so for samples, which are not negative, the quotient is
// rounded down: 200 * 128 / 255 is 100.39 and gives 100. The 64 bits are needed at 16-bit depth,
// where 65535 * 65535 no longer fits 32.
double product(double x, double y, double max) { return int64_t(x * y) / int64_t(max); }

// A rule is the share that it takes of A and of B.
struct Model {
  // Indexes the tables in shares() directly, so it must stay within 0 to 5. The tests get it by
  // dividing or reducing a variant number.
  int type;
  double max;
  bool premultiplied = false;

  // Entry i of both tables belongs to composite type i, so the two must keep the same order. With
  // max 255, aA 128 and aB 127, type 0 takes 255 of A and 127 of B, while type 4 takes 128 of A
  // and 127 of B.
  std::array<double, 2> shares(double aA, double aB) const {
    const double ofA[] = {max, aB, max - aB, aB, max - aB, max};
    const double ofB[] = {max - aA, 0, 0, max - aA, max - aA, max};
    return {ofA[type], ofB[type]};
  }

  // Each product is rounded down before the addition, so the result can be one less than rounding
  // the whole sum once. exactSum() is the counterpart that does not round.
  double sum(double pA, double pB, double aA, double aB) const {
    return product(pA, shares(aA, aB)[0], max) + product(pB, shares(aA, aB)[1], max);
  }
  // Colours that are not premultiplied are first scaled by their own alpha and rounded down, then
  // rounded again in sum(). Merging the two steps would change results: 100 with alpha 127 becomes
  // 49, and a share of 127 makes that 24, though the exact value is 24.8.
  double colour(double cA, double cB, double aA, double aB) const {
    return premultiplied ? sum(cA, cB, aA, aB)
                         : sum(product(cA, aA, max), product(cB, aB, max), aA, aB);
  }
  double alpha(double aA, double aB) const {
    // The two shares of this rule add up to aB exactly, but sum() would round twice and could fall
    // short. With aA 128 and aB 100 it gives 50 + 49 = 99 instead of 100.
    return type == ZEM_COMPOSITE_ATOP ? aB : sum(aA, aB, aA, aB);
  }

  // Before rounding.
  double exactSum(double pA, double pB, double aA, double aB) const {
    // One division at the end keeps the fraction, which the float test needs to judge rounding to
    // nearest.
    return (pA * shares(aA, aB)[0] + pB * shares(aA, aB)[1]) / max;
  }
};

// The last channel of a pixel of the region.
double lastChannel(const Image& image, int x, int y) {
  return image.sample(image.region().x + x, image.region().y + y, image->nChannels - 1);
}

// Sets it where all of `masked` select.
void setLastChannel(Image& image, std::initializer_list<const Image*> masked,
                    const std::function<double(int x, int y)>& value) {
  // The bounds are those of kSize, not of the image, so this fits only images whose region has
  // that size. Tests with other sizes must predict their alphas differently.
  for (int y = 0; y < kSize.height; ++y) {
    for (int x = 0; x < kSize.width; ++x) {
      // A pixel that a single mask leaves out keeps the value it had in the copy, which is what
      // the destination should still hold there. An empty list would select everything.
      if (!std::ranges::all_of(masked, [&](const Image* m) { return m->selects(x, y); })) continue;
      // A rule that adds both alphas whole can pass the maximum, as 200 + 100 does in 8 bits, so
      // the value is limited to the depth first.
      image.setSample(image.region().x + x, image.region().y + y, image->nChannels - 1,
                      limited(value(x, y), image->depth));
    }
  }
}

TEST(MultiplyScale, RoundsDownInEveryLayout) {
  forEachLayout(kDepths, [](int depth, const LayoutPair& layouts) {
    const double max = highestOf(depth);
    Layout otherOrder = layouts.src;
    // The second source gets the opposite sample order, so that one call has to read pixel-ordered
    // and planar data together.
    otherOrder.planar = !otherOrder.planar;
    Image a{depth, kSize, layouts.src}, b{depth, kSize, otherOrder}, dst{depth, kSize, layouts.dst};
    // In the second round dst is a source as well as the destination, which tests the product in
    // place on the result of the first round.
    for (Image* second : {&b, &dst}) {
      const Image expected = expectedResult(dst, {&a, second}, [&](int x, int y, int c) {
        return product(a.at(x, y, c), second->at(x, y, c), max);
      });
      zemMultiplyScale(a, *second, dst);
      EXPECT_TRUE(sameSamples(dst, expected));
    }
    // One constant lies below the range of both depths, one inside it and one above it; the model
    // limits them to the depth before multiplying.
    for (const int value : {-7, 200, 70000}) {
      const Image expected = expectedResult(dst, {&a}, [&](int x, int y, int c) {
        return product(a.at(x, y, c), limited(value, depth), max);
      });
      zemMultiplySScale(a, dst, value);
      EXPECT_TRUE(sameSamples(dst, expected));
    }
  });
}

TEST(PreMultiplyAlpha, MatchesTheModelOnBothPaths) {
  const Layout layouts[] = {
      {.channels = 4, .alpha = true},
      {.channels = 4, .alpha = true, .planar = true, .margin = {2, 1}},
      {.channels = 3, .alpha = true, .coi = 2, .masked = true, .tile = {5, 2}},
      {.channels = 3}};
  for (const int depth : kDepths) {
    for (const Layout& layout : layouts) {
      // The lowest bit picks the path and the rest picks the value. A layout without alpha stops
      // after the constant 128, since the other two values need an alpha channel in the image.
      for (int variant = 0; variant < (layout.alpha ? 6 : 2); ++variant) {
        const ScopedValue path{FLOAT_RELEASE, variant % 2};
        // Only a value from 0 to the highest sample counts as a constant alpha. Both -1 and 1 <<
        // depth, 256 for bytes, fall just outside and make the image's own alpha apply.
        const int value = std::array{128, -1, 1 << depth}[variant / 2];
        Image image{depth, kSize, layout};
        Image expected = expectedResult(image, {}, [&](int x, int y, int c) {
          const double sample = image.at(x, y, c), max = highestOf(depth);
          const double alpha = value == 128 ? value : lastChannel(image, x, y);
          // The paths part where the fraction is large: 199 * 128 / 255 is 99.89, which becomes
          // 100 on the float path and 99 on the other.
          return FLOAT_RELEASE ? std::round(sample * alpha / max) : product(sample, alpha, max);
        });
        if (layout.alpha && value == 128) {
          // A constant alpha also replaces the alpha channel of the selected pixels, whereas an
          // image's own alpha stays as it was.
          setLastChannel(expected, {&image}, [](int, int) { return 128; });
        }
        zemPreMultiplyAlpha(image, value);
        EXPECT_TRUE(sameSamples(image, expected)) << layout << ", variant " << variant;
      }
    }
  }
}

TEST(AlphaComposite, EveryRuleMatchesTheModelInEveryLayout) {
  int turn = 0;
  forEachLayout(kDepths, [&](int depth, const LayoutPair& layouts) {
    Image a{depth, kSize, layouts.src}, b{depth, kSize, layouts.src};
    Image dst{depth, kSize, layouts.dst};
    const bool planar = layouts.src.planar;
    Image alphaA{depth, kSize, {.planar = planar, .margin = {1, 2}}};
    // The channel of interest is the first, yet the alpha expected from this image is its last
    // channel, so the call must not follow the channel of interest here.
    Image alphaB{depth, kSize, {.channels = 2, .alpha = true, .planar = planar, .coi = 1}};
    // Layouts take turns, but planes have kernels of their own and try every variant.
    for (int variant = planar ? 0 : turn++ % 3; variant < 6 * 4; variant += planar ? 1 : 3) {
      // A variant packs three choices: 14 means type 3, colours not premultiplied, and no alpha
      // image for B.
      const Model model{variant / 4, highestOf(depth), variant % 2 == 1};
      const bool withB = variant % 4 < 2;
      const auto aB = [&](int x, int y) {
        // When A has an alpha image and B has none, B's alpha is taken as the complement of A's.
        return withB ? lastChannel(alphaB, x, y) : model.max - alphaA.at(x, y);
      };
      Image alphaDst{depth, kSize, {.alpha = true, .planar = planar}};
      Image expectedAlpha = alphaDst;
      setLastChannel(expectedAlpha, {&a, &b, &dst},
                     [&](int x, int y) { return model.alpha(alphaA.at(x, y), aB(x, y)); });
      const Image expected = expectedResult(dst, {&a, &b}, [&](int x, int y, int c) {
        return model.colour(a.at(x, y, c), b.at(x, y, c), alphaA.at(x, y), aB(x, y));
      });
      // The cast gives both branches of the conditional a common pointer type, which an Image and
      // nullptr do not have.
      zemAlphaComposite(a, b, dst, model.type, alphaA,
                        withB ? static_cast<ZemImage*>(alphaB) : nullptr, alphaDst,
                        model.premultiplied, 0);
      EXPECT_TRUE(sameSamples(dst, expected)) << variant;
      EXPECT_TRUE(sameSamples(alphaDst, expectedAlpha)) << variant;
    }
  });
}

TEST(AlphaComposite, WorksInPlaceWithTheImagesOwnAlphas) {
  const Layout layouts[] = {{.channels = 4, .alpha = true},
                            {.channels = 4, .alpha = true, .planar = true},
                            {.channels = 2, .alpha = true, .masked = true, .tile = {7, 2}}};
  for (const int depth : kDepths) {
    for (const Layout& layout : layouts) {
      for (int variant = 0; variant < 6 * 2; ++variant) {
        const Model model{variant / 2, highestOf(depth), variant % 2 == 1};
        Image a{depth, kSize, layout}, b{depth, kSize, layout};
        // Reads b at the moment of the call, so it has to run before each composite that
        // overwrites b. A negative aA stands for a's own alpha channel.
        const auto colours = [&](int aA) {
          return expectedResult(b, {&a}, [&](int x, int y, int c) {
            return model.colour(a.at(x, y, c), b.at(x, y, c), aA < 0 ? lastChannel(a, x, y) : aA,
                                lastChannel(b, x, y));
          });
        };
        const Image constant = colours(100);
        // The second alpha is out of range, so b's own is used beside the constant 100 for a. This
        // function leaves the destination's alpha channel alone, hence no setLastChannel for this
        // expectation.
        zemAlphaCompositeC(a, b, b, model.type, 100, 1 << depth, model.premultiplied, 0);
        EXPECT_TRUE(sameSamples(b, constant)) << layout << ", variant " << variant;

        // Must follow the first composite, because b now holds its result and is a source again.
        Image expected = colours(-1);
        setLastChannel(expected, {&a, &b}, [&](int x, int y) {
          return model.alpha(lastChannel(a, x, y), lastChannel(b, x, y));
        });
        // With no alpha images given, the alphas come from the last channels of a and b, and the
        // resulting alpha goes into b's last channel.
        zemAlphaComposite(a, b, b, model.type, nullptr, nullptr, nullptr, model.premultiplied, 0);
        EXPECT_TRUE(sameSamples(b, expected)) << layout << ", variant " << variant;
      }
    }
  }
}

// Rows long enough for the loop of consecutive samples, whole and cut by a mask into runs of every
// length, with constant alphas alone or beside an image's.
TEST(AlphaComposite, ConstantAlphasOnLongRows) {
  const Size size{45, 3};
  // A share of -1 asks for the image's own alpha. The pairs cover two constants, a constant on
  // either side alone, and the two ends of the range. In 8 bits, 0.4 and 0.8 become 102 and 204.
  const std::pair<double, double> shares[] = {{0.4, 0.8}, {0.4, -1}, {-1, 0.8}, {0, 1}};
  for (const int depth : kDepths) {
    for (const bool masked : {false, true}) {
      const Layout layout{.channels = 2, .alpha = true, .planar = true};
      Image a{depth, size, layout},
          b{depth, size, {.channels = 2, .alpha = true, .planar = true, .masked = masked}};
      for (int variant = 0; variant < 6 * 2; ++variant) {
        const Model model{variant / 2, highestOf(depth), variant % 2 == 1};
        for (const auto& [shareA, shareB] : shares) {
          const int constantA = shareA < 0 ? -1 : int(shareA * model.max);
          const int constantB = shareB < 0 ? -1 : int(shareB * model.max);
          const auto alphaOf = [](int constant, const Image& image, int x, int y) {
            return constant < 0 ? lastChannel(image, x, y) : constant;
          };
          Image dst{depth, size, layout};
          const Image expected = expectedResult(dst, {&a, &b}, [&](int x, int y, int c) {
            return model.colour(a.at(x, y, c), b.at(x, y, c), alphaOf(constantA, a, x, y),
                                alphaOf(constantB, b, x, y));
          });
          zemAlphaCompositeC(a, b, dst, model.type, constantA, constantB, model.premultiplied, 0);
          EXPECT_TRUE(sameSamples(dst, expected))
              << depthName(depth) << (masked ? " masked" : "") << ", variant " << variant << ", "
              << constantA << " and " << constantB;
        }
      }
    }
  }
}

TEST(AlphaComposite, TakesRowsOfAnyWidthInBothOrders) {
  for (const int depth : kDepths) {
    // The number sets the width too, so widths run from 1 to 72 while the 24 combinations of type,
    // premultiplication and order come round three times. Variant 31 is type 1, premultiplied, in
    // pixel order, 32 pixels wide.
    for (int variant = 0; variant < 6 * 2 * 2 * 3; ++variant) {
      const Model model{variant % 6, highestOf(depth), variant / 6 % 2 == 1};
      const Layout layout{.channels = 4, .alpha = true, .planar = variant / 12 % 2 == 1};
      const Size size{1 + variant, 2};
      Image a{depth, size, layout}, b{depth, size, layout}, dst{depth, size, layout};
      Image expected = dst;
      expected.fill([&](int x, int y, int c) {
        const double aA = a.sample(x, y, 3), aB = b.sample(x, y, 3);
        // The fill visits the alpha channel as well, so the alpha is predicted here and
        // setLastChannel, bound to kSize, is not needed.
        return c == 3 ? model.alpha(aA, aB) : model.colour(a.at(x, y, c), b.at(x, y, c), aA, aB);
      });
      zemAlphaComposite(a, b, dst, model.type, nullptr, nullptr, nullptr, model.premultiplied, 0);
      EXPECT_TRUE(sameSamples(dst, expected)) << depthName(depth) << ", variant " << variant;
    }
  }
}

TEST(AlphaComposite, TheFloatPathRoundsToNearest) {
  const ScopedValue path{FLOAT_RELEASE, 1};
  const Layout layout{.channels = 2, .alpha = true};
  for (const int depth : kDepths) {
    Image a{depth, kSize, layout}, b{depth, kSize, layout}, dst{depth, kSize, layout};
    for (int variant = 0; variant < 6 * 4; ++variant) {
      const Model model{variant / 4, highestOf(depth), variant % 2 == 1};
      const bool divide = variant % 4 >= 2;
      zemAlphaComposite(a, b, dst, model.type, nullptr, nullptr, nullptr, model.premultiplied,
                        divide);
      for (int i = 0; i < kSize.width * kSize.height; ++i) {
        const int x = i % kSize.width, y = i / kSize.width;
        const double aA = lastChannel(a, x, y), aB = lastChannel(b, x, y), max = model.max;
        const double alpha = model.exactSum(aA, aB, aA, aB);
        // The scaling by the own alpha stays unrounded, unlike in Model::colour, so that only the
        // final rounding separates the expectation from the result.
        double colour = model.exactSum(a.at(x, y) * (model.premultiplied ? 1 : aA / max),
                                       b.at(x, y) * (model.premultiplied ? 1 : aB / max), aA, aB);
        // The divisor is the alpha before limiting and rounding, and an alpha of 0 leaves the
        // colour undivided.
        if (divide && alpha > 0) colour *= max / alpha;
        // A division magnifies the error of the single-precision 1 / 255.
        ASSERT_NEAR(dst.at(x, y), std::min(colour, max), 0.51) << variant;
        // Half a unit is the most that rounding to nearest may add; the rest allows for float
        // error.
        ASSERT_NEAR(lastChannel(dst, x, y), std::min(alpha, max), 0.501) << variant;
      }
    }
  }
}

TEST(AlphaComposite, OnePixelOnEachPath) {
  const Layout layout{.channels = 2, .alpha = true};
  // Image b has no alpha and the calls below pass none, so b's alpha becomes 255 - 128 = 127.
  Image a{ZEM_DEPTH_8U, {1, 1}, Samples{200, 128}, layout}, b{ZEM_DEPTH_8U, {1, 1}, Samples{100}};
  const auto over = [&](int floatRelease, int divideMode) {
    const ScopedValue path{FLOAT_RELEASE, floatRelease};
    // The copy keeps a intact, so the three calls start from the same samples.
    Image dst = a;
    zemAlphaComposite(a, b, dst, ZEM_COMPOSITE_OVER, nullptr, nullptr, nullptr, 0, divideMode);
    return dst.samples();
  };
  // The colour is 100 from A, as 200 * 128 / 255 rounds down, plus 24 from B, as 100 * 127 / 255
  // gives 49 and 49 * 127 / 255 gives 24. The alpha is 128 + 63.
  EXPECT_EQ(over(0, 0), (Samples{124, 191}));
  // Without the steps in between, the colour sum is 100.39 + 24.80 = 125.20, one more than above
  // after rounding.
  EXPECT_EQ(over(1, 0), (Samples{125, 191}));
  // Division yields 125.20 * 255 / 191.25 = 166.9, hence 167. Starting from the rounded 124 and
  // 191 would give about 165.5, so dividing does not build on the rounded-down colour even with
  // FLOAT_RELEASE at 0.
  EXPECT_EQ(over(0, 1), (Samples{167, 191}));
}

TEST(AlphaComposite, RequestsEachRecordOnceForEachPiece) {
  std::string log;
  Image a{ZEM_DEPTH_8U, {3, 1}, {.channels = 2, .alpha = true, .tile = {2, 1}}};
  Image b{ZEM_DEPTH_8U, {3, 1}, {.channels = 2, .alpha = true, .tile = {3, 1}}};
  a.logTiles(log, "a");
  b.logTiles(log, "b");
  zemAlphaComposite(a, b, b, ZEM_COMPOSITE_XOR, nullptr, nullptr, nullptr, 0, 0);
  // Although b is both source and destination, it is requested once, for writing. Its one tile
  // covers the whole row, so both tiles of a belong to the same piece and are given back after
  // b's.
  EXPECT_EQ(log, "bW(0,0) aR(0,0) aR(1,0) bF(0,0) aF(0,0) aF(1,0) ");

  a.withholdTile(2);
  zemMultiplyScale(a, b, b);
  EXPECT_TRUE(reported(ZEM_ERR_FAILED, "zemMultiplyScale", "ERROR in Tiling callBack"));
}

// Pieces end on the tile edges of the first tiled image alone, the destination here: its tiles
// are requested once each. The source's view of a piece takes every tile under it, by rows, and
// gives them back after the destination's.
TEST(AlphaComposite, PiecesFollowTheGridOfTheFirstTiledImage) {
  Image src{ZEM_DEPTH_8U, {8, 6}, {.margin = {1, 2}, .tile = {3, 3}}};
  Image dst{ZEM_DEPTH_8U, {8, 6}, {.margin = {5, 3}, .tile = {4, 4}}};
  const Image expected = expectedResult(
      dst, {&src}, [&](int x, int y, int) { return product(src.at(x, y), 99, 255); });
  std::string log;
  src.logTiles(log, "s");
  dst.logTiles(log, "d");
  zemMultiplySScale(src, dst, 99);
  EXPECT_TRUE(sameSamples(dst, expected));

  // Bands of 1, 4 and 1 rows at y 3, 4 and 8 of the destination, and the source's rows 2, 3 to 6
  // and 7; columns of 3, 4 and 1 pixels at x 5, 8 and 12, and the source's 1 to 3, 4 to 7 and 8.
  const char* const pieces[] = {
      "dW(1,0) sR(0,0) sR(1,0) dF(1,0) sF(0,0) sF(1,0) ",
      "dW(2,0) sR(1,0) sR(2,0) dF(2,0) sF(1,0) sF(2,0) ",
      "dW(3,0) sR(2,0) dF(3,0) sF(2,0) ",
      "dW(1,1) sR(0,1) sR(1,1) sR(0,2) sR(1,2) dF(1,1) sF(0,1) sF(1,1) sF(0,2) sF(1,2) ",
      "dW(2,1) sR(1,1) sR(2,1) sR(1,2) sR(2,2) dF(2,1) sF(1,1) sF(2,1) sF(1,2) sF(2,2) ",
      "dW(3,1) sR(2,1) sR(2,2) dF(3,1) sF(2,1) sF(2,2) ",
      "dW(1,2) sR(0,2) sR(1,2) dF(1,2) sF(0,2) sF(1,2) ",
      "dW(2,2) sR(1,2) sR(2,2) dF(2,2) sF(1,2) sF(2,2) ",
      "dW(3,2) sR(2,2) dF(3,2) sF(2,2) "};
  // The whole log is compared, so the order of the pieces counts as much as their contents. The
  // empty string as the start makes the sum a concatenation.
  EXPECT_EQ(log, std::accumulate(std::begin(pieces), std::end(pieces), std::string{}));
}

// A view that spans tiles of an image that is written goes back into them whole.
TEST(AlphaComposite, WritesBackTheViewsThatSpanTiles) {
  for (const int depth : kDepths) {
    const Model model{ZEM_COMPOSITE_OVER, highestOf(depth)};
    // The tile sizes of a, dst and alphaDst all differ, so no single grid suits them all, and
    // views of a and alphaDst have to span tiles.
    Image a{depth, kSize, {.channels = 2, .tile = {5, 2}}};
    Image b{depth, kSize, {.channels = 2, .masked = true}};
    Image dst{depth, kSize, {.channels = 2, .margin = {1, 1}, .tile = {4, 4}}};
    Image alphaA{depth, kSize, {.margin = {1, 2}}};
    Image alphaDst{depth, kSize, {.alpha = true, .margin = {2, 0}, .tile = {3, 3}}};
    const auto aB = [&](int x, int y) { return model.max - alphaA.at(x, y); };
    Image expectedAlpha = alphaDst;
    // Only b has a mask, so it alone decides which alphas change.
    setLastChannel(expectedAlpha, {&b},
                   [&](int x, int y) { return model.alpha(alphaA.at(x, y), aB(x, y)); });
    const Image expected = expectedResult(dst, {&b}, [&](int x, int y, int c) {
      return model.colour(a.at(x, y, c), b.at(x, y, c), alphaA.at(x, y), aB(x, y));
    });
    std::string log;
    dst.logTiles(log);
    zemAlphaComposite(a, b, dst, model.type, alphaA, nullptr, alphaDst, 0, 0);
    EXPECT_TRUE(sameSamples(dst, expected)) << depthName(depth);
    EXPECT_TRUE(sameSamples(alphaDst, expectedAlpha)) << depthName(depth);
    // The region covers x 1 to 19 and y 1 to 3, which tiles of 4 by 4 meet in columns 0 to 4 of
    // the top row. Each is requested for writing and given back once.
    EXPECT_EQ(log, "W(0,0) F(0,0) W(1,0) F(1,0) W(2,0) F(2,0) W(3,0) F(3,0) W(4,0) F(4,0) ");
  }
}

TEST(AlphaComposite, NeedsMemoryOnlyIfThereIsSomethingToDo) {
  Image a{ZEM_DEPTH_8U, {3, 2}, {.masked = true, .tile = {2, 1}}};
  Image dst{ZEM_DEPTH_8U, {3, 2}, {.masked = true}};
  const auto call = [&] { zemMultiplySScale(a, dst, 9); };
  const auto check = [](int, const Reports& reports) {
    EXPECT_EQ(reports, (Reports{{ZEM_ERR_NO_MEMORY, "zemMultiplySScale", "No working memory"}}));
  };
  // Three allocations can fail, and each failure must end in exactly one report.
  EXPECT_EQ(forEachFailingAllocation(call, check), 3);
  // The image is 3 pixels wide, so a region from x 3 on lies outside it. Nothing is left to
  // process, and the call must then allocate nothing.
  dst.setRegion({3, 0, 2, 2});
  EXPECT_EQ(forEachFailingAllocation(call, check), 0);
}

TEST(AlphaComposite, Errors) {
  Image gray{ZEM_DEPTH_8U, {2, 2}}, words{ZEM_DEPTH_16U, {2, 2}}, shorts{ZEM_DEPTH_16S, {2, 2}};
  Image rgb{ZEM_DEPTH_8U, {2, 2}, {.channels = 3}}, misplaced = rgb;
  Image green{ZEM_DEPTH_8U, {2, 2}, {.channels = 3, .coi = 2}};
  Image alpha{ZEM_DEPTH_8U, {2, 2}, {.alpha = true}};
  Image alphaChosen{ZEM_DEPTH_8U, {2, 2}, {.alpha = true, .coi = 1}};
  // An alpha channel is accepted only as the last one; 1 of 3 breaks that.
  misplaced->alphaChannel = 1;
  // Several cases break more than one rule, which fixes the order of the checks: with two null
  // images the destination is reported, and a missing alpha comes before the bad type 6, which in
  // turn comes before a bad premultiplication flag.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { zemMultiplySScale(nullptr, nullptr, 0); }, "dstImage==0"},
      {[&] { zemMultiplySScale(alpha, gray, 0); },
       "srcImage->alphaChannel == 1 && srcImage->roi == 0"},
      {[&] { zemMultiplySScale(green, rgb, 0); },
       "(dstImage->nChannels - (dstImage->alphaChannel != 0)) != (srcImage->roi->coi > 0)"},
      {[&] { zemMultiplyScale(alphaChosen, rgb, green); },
       "(srcImageB->nChannels - (srcImageB->alphaChannel != 0)) != (dstImage->roi->coi > 0)"},
      {[&] { zemMultiplyScale(misplaced, nullptr, gray); },
       "srcImageA->alphaChannel > 0 && srcImageA->alphaChannel != srcImageA->nChannels"},
      {[&] { zemPreMultiplyAlpha(shorts, 0); }, "image->depth != 8 && image->depth != 16"},
      {[&] { zemPreMultiplyAlpha(gray, 256); }, "image->alphaChannel < 1"},
      {[&] { zemPreMultiplyAlpha(alphaChosen, 0); },
       "image->alphaChannel > 0 && image->roi->coi == image->alphaChannel"},
      {[&] { zemAlphaCompositeC(gray, words, gray, 0, 0, 0, 0, 0); },
       "srcImageB->depth != dstImage->depth"},
      {[&] { zemAlphaCompositeC(green, gray, green, 0, 0, 0, 0, 0); },
       "dstImage->roi->coi > 0 && srcImageB->roi == 0"},
      {[&] { zemAlphaCompositeC(green, gray, gray, 0, 0, 0, 0, 0); },
       "srcImageA->roi->coi > 0 && dstImage->roi == 0"},
      {[&] { zemAlphaCompositeC(gray, gray, gray, 6, 255, -1, 0, 0); },
       "srcImageB->alphaChannel < 1"},
      {[&] { zemAlphaCompositeC(gray, gray, gray, 6, 0, 0, 2, 0); },
       "compositeType != 0 && compositeType != 1 && compositeType != 2 && compositeType != 3 && "
       "compositeType != 4 && compositeType != 5"},
      {[&] { zemAlphaComposite(gray, gray, gray, 0, nullptr, words, nullptr, 0, 0); },
       "srcImageA->alphaChannel < 1"},
      {[&] { zemAlphaComposite(gray, gray, gray, 0, gray, words, gray, 0, 0); },
       "alphaImageB->depth != dstImage->depth"},
      {[&] { zemAlphaComposite(gray, gray, gray, 0, gray, gray, gray, 0, 0); },
       "alphaImageDst->alphaChannel < 1"},
      {[&] { zemAlphaComposite(gray, gray, gray, 0, gray, gray, alpha, 1, -1); },
       "divideMode != 0 && divideMode != 1"}};
  for (const auto& [call, message] : cases) {
    call();
    const Reports reports = takeReports();
    // Exactly one report shows that checking stops at the first broken rule. The assertion also
    // guards the indexing below, which needs an element to exist.
    ASSERT_EQ(reports.size(), 1u) << message;
    EXPECT_EQ(reports[0].status, ZEM_ERR_BAD_ARG);
    EXPECT_EQ(reports[0].message, message);
  }
}

}  // namespace
}  // namespace zem::test
