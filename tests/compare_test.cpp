// Comparisons.
#include <cmath>

#include "comparison.h"
#include "support/fixture.h"

namespace zem::test {
namespace {

// Each row ties the three calls of one relation, against an image, an integer or a float, to a
// predicate on doubles that serves as the reference for all three.
const struct {
  int (*images)(const ZemImage*, const ZemImage*, ZemImage*);
  int (*integer)(const ZemImage*, int, ZemImage*);
  int (*real)(const ZemImage*, float, ZemImage*);
  bool (*holds)(double, double);
} kRelations[] = {
    {zemLess, zemLessS, zemLessSFP, [](double a, double b) { return a < b; }},
    {zemGreater, zemGreaterS, zemGreaterSFP, [](double a, double b) { return a > b; }},
    {zemEqual, zemEqualS, zemEqualSFP, [](double a, double b) { return a == b; }},
};

// Few distinct values, so that every relation holds in all channels now and then.
Image fewValues(int depth, Size size, const Layout& layout) {
  Image image{depth, size, layout};
  // The 1 is listed twice and so comes up in half of the draws, which makes equal pixels likely
  // even with several channels.
  const double values[] = {lowestOf(depth), 1, 1, highestOf(depth)};
  image.fill([&](int, int, int) { return values[randomInt(0, 3)]; });
  return image;
}

// The layout is drawn at random on each call, so repeated comparisons write to plain, masked and
// tiled results in turn.
Image resultFor(Size size) {
  const Layout layouts[] = {{},
                            {.margin = {5, 1}},
                            {.margin = {2, 0}, .masked = true},
                            {.margin = {3, 1}, .tile = {20, 3}}};
  return {ZEM_DEPTH_1U, size, layouts[randomInt(0, 3)]};
}

// A result bit is set just when the relation holds in every compared channel. The right-hand side
// comes from a callback, so images and constants share this code.
template <class Second, class Holds>
Image expectedBits(const Image& res, const Image& a, const Image& b, Second second, Holds holds) {
  return expectedResult(res, {&a, &b}, [&](int x, int y, int) {
    for (int c = 0; c < a.channels(); ++c) {
      if (!holds(a.at(x, y, c), second(x, y, c))) return false;
    }
    return true;
  });
}

TEST(Compare, TwoImagesInEveryLayout) {
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    for (const auto& relation : kRelations) {
      // Single-channel rows are much wider, 250 to 300 pixels against 33 to 140 for the others.
      const Size size{layouts.src.channels == 1 ? randomInt(250, 300) : randomInt(33, 140), 5};
      Image a = fewValues(depth, size, layouts.src);
      Image b = fewValues(depth, size, layouts.dst);
      Image res = resultFor(size);
      // The expectation is built from the result image before the call, so it still has the old
      // contents of the pixels that must stay as they are.
      const Image expected = expectedBits(
          res, a, b, [&](int x, int y, int c) { return b.at(x, y, c); }, relation.holds);
      EXPECT_EQ(relation.images(a, b, res), ZEM_OK);
      EXPECT_TRUE(sameSamples(res, expected));
    }
  });
}

TEST(Compare, ConstantsInEveryLayout) {
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    Image a = fewValues(depth, {randomInt(33, 70), 5}, randomInt(0, 1) ? layouts.src : layouts.dst);
    for (const auto& relation : kRelations) {
      // The outer two constants lie one step outside the range of the depth, where a relation may
      // hold for every pixel or for none.
      for (const double wanted :
           {lowestOf(depth) - 1, lowestOf(depth), 1.0, highestOf(depth), highestOf(depth) + 1}) {
        const bool real = depth == ZEM_DEPTH_32F;
        // Integer calls take an int, so the constant is limited to 32 bits and not to the image's
        // depth: bytes are really compared with -1 and 256, while for 32S the step outside the
        // range is cut back to its end.
        const double value = limited(wanted, real ? depth : ZEM_DEPTH_32S);
        Image res = resultFor(a.region().size());
        const Image expected = expectedBits(
            res, a, a, [&](int, int, int) { return value; }, relation.holds);
        // Float images go to the calls with a float constant. The integer calls refuse them, as
        // the status test below shows.
        EXPECT_EQ(real ? relation.real(a, value, res) : relation.integer(a, value, res), ZEM_OK);
        EXPECT_TRUE(sameSamples(res, expected)) << value;
      }
    }
  });
}

TEST(Compare, ToleranceIsTestedInExtendedPrecision) {
  // Pixels differ when the distance reaches eps, so 1 and 1.5 are not equal at 0.5. 1 - 1e-18
  // still lies below 1 in extended precision, though a double would round it to 1, whereas 1e-30
  // is lost in both. A distance that is not a number, as for infinity minus infinity, counts as
  // equal.
  const struct {
    float a, b, eps;
    double equal;
  } cases[] = {{1, 1.5, 0.5, 0}, {1, 1.5, 0.50001F, 1},      {1, 1e-18F, 1, 1},  {1, 1e-30F, 1, 0},
               {NAN, 1, 1, 1},   {INFINITY, INFINITY, 1, 1}, {INFINITY, 1, 1, 0}};
  for (const auto& c : cases) {
    for (const Layout& layout : {Layout{.channels = 3}, Layout{.channels = 3, .masked = true},
                                 Layout{.channels = 3, .planar = true}}) {
      Image a{ZEM_DEPTH_32F, {37, 3}, layout};
      Image b = a;
      // Two channels are the same in both images, so the last one alone decides the result.
      a.fill([&](int, int, int channel) { return channel == 2 ? c.a : c.b; });
      b.fill(c.b);
      Image res{ZEM_DEPTH_1U, {37, 3}};
      Image constantRes = res;
      const Image expected = expectedResult(res, {&a}, [&](int, int, int) { return c.equal; });
      // The image form and the constant form must give the same bits for the same values.
      zemEqualFPEps(a, b, res, c.eps);
      zemEqualSFPEps(a, c.b, constantRes, c.eps);
      EXPECT_TRUE(sameSamples(res, expected)) << c.a << ' ' << c.b;
      EXPECT_TRUE(sameSamples(constantRes, expected)) << c.a << ' ' << c.b;
    }
  }
}

TEST(Compare, ALoneMaskCountsWhateverItsOriginAndTheStatus) {
  Image image{ZEM_DEPTH_8U, {3, 1}, Samples{7, 7, 7}, {.origin = ZEM_ORIGIN_BOTTOM_LEFT}};
  image.setMask({ZEM_DEPTH_1U, {3, 1}, Samples{1, 0, 1}});
  Image res{ZEM_DEPTH_1U, {3, 1}, Samples{0, 0, 0}};
  // An error status left from earlier must neither stop the call nor appear in what it returns.
  zemSetErrStatus(ZEM_ERR_FAILED);
  EXPECT_EQ(zemEqualS(image, 7, res), ZEM_OK);
  // All three pixels equal 7, so the 0 in the middle comes from the mask alone.
  EXPECT_EQ(res.samples(), (Samples{1, 0, 1}));
}

TEST(Compare, AResultKeepsItsOwnRowStep) {
  Image tiled{ZEM_DEPTH_8U, {2, 2}, Samples{1, 2, 2, 1}, {.tile = {1, 1}}};
  Image res{ZEM_DEPTH_1U, {2, 2}, {.align = 16}};
  // The rows were laid out for an alignment of 16 before the field is changed. A step worked out
  // again from the field would put the second row in the wrong place, so the call has to use the
  // step stored with the image.
  res->align = 4;
  zemEqualS(tiled, 1, res);
  EXPECT_EQ(res.samples(), (Samples{1, 0, 0, 1}));
}

TEST(Compare, WalksTheLargerTilesByColumns) {
  std::string log;
  Image small{ZEM_DEPTH_8U, {4, 2}, {.tile = {1, 1}}};
  Image large{ZEM_DEPTH_8U, {4, 2}, {.tile = {2, 1}}};
  Image res{ZEM_DEPTH_1U, {4, 2}};
  large.logTiles(log);
  zemLess(small, large, res);
  // The first number is the column of tiles: the walk goes down column 0 before it turns to column
  // 1. Each large tile is fetched once, although it spans two of the small ones.
  EXPECT_EQ(log, "R(0,0) F(0,0) R(0,1) F(0,1) R(1,0) F(1,0) R(1,1) F(1,1) ");

  small.withholdTile(3);
  EXPECT_EQ(zemLess(small, large, res), ZEM_ERR_BAD_ARG);
  // A missing tile is reported under the parameter's name, so the two-image call says img1 where
  // the constant call below says img.
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemLess", "(img1->tileInfo->tileData == 0)"));
  large.withholdTile(2);
  EXPECT_EQ(zemLessS(large, 1, res), ZEM_ERR_BAD_ARG);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemLessS", "(img->tileInfo->tileData == 0)"));

  Image tiledRes{ZEM_DEPTH_1U, {4, 2}, {.masked = true, .tile = {4, 2}}};
  log.clear();
  tiledRes.logTiles(log, "r");
  zemEqualS(large, 1, tiledRes);
  // The result's entries carry the prefix r. Its tile is requested and released after the last
  // source tile has been let go.
  EXPECT_TRUE(log.ends_with("F(0,1) rW(0,0) rF(0,0) ")) << log;
  // Fails the allocations of one call in turn. Each failure must produce a single report, and the
  // lower bound on the count shows that the call really allocates several times.
  EXPECT_GT(
      forEachFailingAllocation(
          [&] { zemEqual(small, large, tiledRes); },
          [](int, const Reports& reports) {
            EXPECT_EQ(reports, (Reports{{ZEM_ERR_NO_MEMORY, "zemEqual", "Allocation failure"}}));
          }),
      3);
}

// The value a call returns and the status it reports may differ, and both are fixed here: a wrong
// result depth returns -17 but reports -5.
TEST(Compare, ReturnsOneStatusAndReportsAnother) {
  const Size size{2, 2};
  Image gray{ZEM_DEPTH_8U, size}, floats{ZEM_DEPTH_32F, size}, res{ZEM_DEPTH_1U, size};
  Image planar{ZEM_DEPTH_8U, size, {.planar = true}}, flipped{ZEM_DEPTH_8U, size, {.origin = 1}};
  Image alphaOnly{ZEM_DEPTH_8U, size, {.alpha = true}}, colour{ZEM_DEPTH_8U, size, {.channels = 3}};
  // Takes the returned value, the value expected for it, the reported status and the message.
  const auto expect = [](int returned, int expected, int status, const char* message) {
    EXPECT_EQ(returned, expected) << message;
    const Reports reports = takeReports();
    // A fatal check, since the next lines index the first report.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(std::pair(reports[0].status, reports[0].message),
              std::pair(status, std::string{message}));
  };
  expect(zemLess(gray, nullptr, res), -27, -27, " Incorrect Image");
  expect(zemLess(gray, floats, gray), -17, -5, "(res->depth!=ZEM_DEPTH_1U)");
  expect(zemLess(gray, res, res), -17, -5, "(img1->depth!=img2->depth)");
  expect(zemLess(res, res, res), -5, -5, "(img1==res || img2==res)");
  // These two images differ in origin as well, so the message shows that the data order is checked
  // first.
  expect(zemLess(flipped, planar, res), -19, -5, "(img1->dataOrder!=img2->dataOrder)");
  expect(zemLess(flipped, gray, res), -20, -5, "(img1->origin!=img2->origin)");
  expect(zemLess(alphaOnly, gray, res), -5, -18, "bad alpha channel's number");
  expect(zemLess(gray, alphaOnly, res), -18, -18, "bad alpha channel's number");
  expect(zemLess(gray, colour, res), -15, -15, "bad channel's number");
  // An eps of 0 is not valid either, but the depth check comes before it.
  expect(zemEqualFPEps(gray, gray, res, 0), -17, -5,
         "((img1->depth!= ZEM_DEPTH_32F)|| (img2->depth!= ZEM_DEPTH_32F))");
  // NaN must be refused like 0, although an ordinary comparison of NaN with 0 is false.
  expect(zemEqualSFPEps(floats, 0, res, NAN), -5, -5, "(eps<=0.)");
  expect(zemLessS(gray, 0, gray), -5, -5, "(img==res)");
  expect(zemLessS(floats, 0, res), -17, -5, "(img->depth==ZEM_DEPTH_32F)");
  expect(zemLessSFP(gray, 0, res), -17, -5, "(img->depth!=ZEM_DEPTH_32F)");
}

TEST(Compare, GetRoi) {
  Image image{ZEM_DEPTH_8U, {10, 6}, {.channels = 4, .alpha = true}};
  // The region is 9 wide from column 7 of a 10-pixel row, so GetRoi must clip the width to 3. Its
  // height fits and stays 2.
  image.setRegion({7, 1, 9, 2});
  std::array<int, 6> r;
  EXPECT_EQ(GetRoi(image, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]), 1);
  EXPECT_EQ(r, (std::array{7, 1, 3, 2, 1, 3}));
  // With four channels the alpha channel is accepted at index 3. Moved to index 2 it makes GetRoi
  // return 0.
  image->alphaChannel = 2;
  EXPECT_EQ(GetRoi(image, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]), 0);
}

}  // namespace
}  // namespace zem::test
