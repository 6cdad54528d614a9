// Colour models, the colour twist and zemConvert.
#include <cmath>

#include "support/fixture.h"

namespace zem::test {
namespace {

using Color = std::array<double, 3>;
using Conversion = void (*)(const ZemImage*, ZemImage*);

// The textbook forms of the models, with every channel running from 0 to 1.

double hueOf(Color c) {
  // std::minmax over a braced list returns copies of the values, so low and high stay valid after
  // the temporary list is gone.
  const auto [low, high] = std::minmax({c[0], c[1], c[2]});
  // A gray has no hue. Returning 0 here also keeps the division by high - low below from being 0 /
  // 0.
  if (high == low) return 0;
  const int top = c[0] == high ? 0 : c[1] == high ? 1 : 2;
  // The 6 that is added keeps the left side of fmod positive when red is on top and green is below
  // blue. Pure green has top = 1 and equal neighbours, so fmod(6 + 2, 6) / 6 = 1/3, which is 85 of
  // 255.
  return std::fmod(6 + 2 * top + (c[(top + 1) % 3] - c[(top + 2) % 3]) / (high - low), 6) / 6;
}

// Saturation is the spread relative to the largest channel. Black has no largest channel to divide
// by, so it gets 0.
Color toHsv(Color c) {
  const auto [low, high] = std::minmax({c[0], c[1], c[2]});
  return {hueOf(c), high > 0 ? (high - low) / high : 0, high};
}

// The channels come out as hue, lightness, saturation. The divisor reaches 0 just for black and
// white, and there high equals low, so the guard skips the division. Pure blue gives 2/3, 1/2 and
// 1.
Color toHls(Color c) {
  const auto [low, high] = std::minmax({c[0], c[1], c[2]});
  return {hueOf(c), (low + high) / 2,
          high > low ? (high - low) / (1 - std::abs(high + low - 1)) : 0};
}

// Shared tail of both inverse models: low is the smallest channel and chroma the distance from it
// to the largest. Each channel is the same trapezoid over the hue circle, shifted by n sixths. At
// hue 0 the shifts 0, 4 and 2 give clamped values 1, 0 and 0, which is red.
Color fromHue(double hue, double low, double chroma) {
  const auto channel = [&](int n) {
    return low + chroma * std::clamp(std::abs(std::fmod(hue * 6 + n, 6) - 3) - 1, 0.0, 1.0);
  };
  return {channel(0), channel(4), channel(2)};
}

// From value and saturation: the smallest channel is v(1 - s) and the spread is v times s, so low
// plus chroma gives v back.
Color fromHsv(Color c) { return fromHue(c[0], c[2] * (1 - c[1]), c[2] * c[1]); }

// Undoes the saturation formula of toHls, then places the channels evenly around the lightness.
// Lightness 1/2 with saturation 1 gives chroma 1 and low 0.
Color fromHls(Color c) {
  const double chroma = (1 - std::abs(2 * c[1] - 1)) * c[2];
  return fromHue(c[0], c[1] - chroma / 2, chroma);
}

double dot(Color a, Color b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The middle row is the luminance, and its weights add up to 1. The gray test below reuses it for
// that reason. The last row adds up to 1.088754, so bright colours can leave the 0 to 1 range.
Color toXyz(Color c) {
  return {dot(c, {0.412453, 0.357580, 0.180423}), dot(c, {0.212671, 0.715160, 0.072169}),
          dot(c, {0.019334, 0.119193, 0.950227})};
}

// The inverse matrix has negative weights, so an arbitrary XYZ triple can land below 0 or above 1.
Color fromXyz(Color c) {
  return {dot(c, {3.240479, -1.537150, -0.498535}), dot(c, {-0.969256, 1.875992, 0.041556}),
          dot(c, {0.055648, -0.204043, 1.057311})};
}

// Luma, then the blue and red differences scaled and centred on 0.5. With scales 1/1.772 and
// 1/1.402 the differences just span 0 to 1: pure red has y = 0.299 and a red difference of 0.701 /
// 1.402 + 0.5 = 1. With 0.877 the same colour reaches about 1.115.
Color toDifferences(Color c, double blueScale, double redScale) {
  const double y = dot(c, {0.299, 0.587, 0.114});
  return {y, (c[2] - y) * blueScale + 0.5, (c[0] - y) * redScale + 0.5};
}

// Red and blue follow directly from their differences. Green is then whatever is left of the luma
// equation, so it needs both of them first.
Color fromDifferences(Color c, double blueScale, double redScale) {
  const double r = c[0] + (c[2] - 0.5) / redScale, b = c[0] + (c[1] - 0.5) / blueScale;
  return {r, (c[0] - 0.299 * r - 0.114 * b) / 0.587, b};
}

// Channel 1 drives blue and channel 2 drives red, with neutral points at 156 and 137 of 255. At
// those points a and b vanish and the three results are equal.
Color fromYcc(Color c) {
  const double l = 1.3584 * c[0], a = 2.2179 * (c[1] - 156.0 / 255),
               b = 1.8215 * (c[2] - 137.0 / 255);
  return {l + b, l - 0.194 * a - 0.509 * b, l + a};
}

// One row for each direction of a model. The conversion under test and its reference work in the
// same direction, and expectModel compares them.
const struct Model {
  // Serves both as the channel sequence given to a source in this model and as the one expected on
  // a converted destination.
  const char* name;
  // True for conversions out of RGB. It decides which of the two images carries the RGB or BGR
  // order.
  bool forward;
  Conversion convert;
  Color (*reference)(Color);
  double units;             // the tolerance in steps of an integer depth
  double share16 = 1.0e-5;  // and as a share of the 16-bit range, for fixed point
} kModels[] = {
    {"HSV", true, zemRGB2HSV, toHsv, 1},
    {"HSV", false, zemHSV2RGB, fromHsv, 1},
    {"HLS", true, zemRGB2HLS, toHls, 1},
    {"HLS", false, zemHLS2RGB, fromHls, 1},
    {"XYZ", true, zemRGB2XYZ, toXyz, 1, 1e-4},
    {"XYZ", false, zemXYZ2RGB, fromXyz, 1, 0.02},
    {"YCr", true, zemRGB2YCrCb, [](Color c) { return toDifferences(c, 1 / 1.772, 1 / 1.402); }, 1,
     1e-4},
    {"YCr", false, zemYCrCb2RGB, [](Color c) { return fromDifferences(c, 1 / 1.772, 1 / 1.402); },
     1, 1e-4},
    {"YUV", true, zemRGB2YUV, [](Color c) { return toDifferences(c, 0.492, 0.877); }, 1},
    // The reference centres U on 127.5 and not 128, and the way back doubles that half step.
    {"YUV", false, zemYUV2RGB, [](Color c) { return fromDifferences(c, 0.492, 0.877); }, 2},
    {"YCC", false, zemYCC2RGB, fromYcc, 0},
};

// Regions and masks must make no difference.
const LayoutPair kColorLayouts[] = {
    {{.channels = 3}, {.channels = 3}},
    {{.channels = 4, .alpha = true, .coi = 2, .masked = true}, {.channels = 3, .align = 16}},
    {{.channels = 3, .tile = {4, 3}}, {.channels = 4, .alpha = true}},
    {{.channels = 3, .planar = true}, {.channels = 4, .alpha = true, .planar = true}},
    {{.channels = 3, .planar = true, .tile = {5, 2}},
     {.channels = 3, .planar = true, .tile = {6, 4}}},
};

// Converts one random image and compares it with the reference, computed pixel by pixel in double
// precision. Colour values are first mapped from the depth's range to 0..1 and the results mapped
// back.
void expectModel(const Model& model, int depth, const LayoutPair& layouts, bool bgr) {
  SCOPED_TRACE(testing::Message() << model.name << model.forward << depthName(depth) << layouts.src
                                  << bgr);
  const bool real = depth == ZEM_DEPTH_32F;
  // Integer depths use their whole range, so for a signed depth the lowest value stands for 0 and
  // not the value 0 itself. Floats are taken as 0 to 1 directly.
  const double low = real ? 0 : lowestOf(depth), range = real ? 1 : highestOf(depth) - low;
  Image src{depth, {13, 7}, layouts.src}, dst{depth, {13, 7}, layouts.dst};
  if (real) src.fill([](int, int, int) { return randomReal(0, 1); });
  (model.forward ? src : dst).setNames("RGB", bgr ? "BGR" : "RGB");
  // A source in the model's own channels has to be named as such, since the backward conversions
  // start from it.
  if (!model.forward) src.setNames(model.name, model.name);

  // The expectation starts as a copy of the destination, so samples that the call must leave
  // alone, such as the fourth channel, keep their old values in the comparison.
  Image expected = dst;
  expected.fill([&](int x, int y, int c) {
    if (c == 3) return dst.sample(x, y, c);
    Color color;
    // The reference takes red first. With a BGR source, k = 0 therefore reads channel 2. The
    // mirrored swap on the way out is in the line that computes value.
    for (int k = 0; k < 3; ++k)
      color[k] = (src.sample(x, y, bgr && model.forward ? 2 - k : k) - low) / range;
    const double value = model.reference(color)[bgr && !model.forward ? 2 - c : c] * range + low;
    if (!real) return std::round(value);
    // For floats, zemYCrCb2RGB is expected to cut negative results to 0 but to leave those above 1
    // alone. The other conversions must return the value uncut.
    return model.convert == zemYCrCb2RGB ? std::max(value, 0.0) : value;
  });
  model.convert(src, dst);
  // The share is multiplied by the range, so it dominates at wide depths. At 16 bits, XYZ to RGB
  // may differ by 1 + 0.02 * 65535, about 1312 steps, while at 8 bits the default share adds just
  // 0.00255 of a step.
  const double share = depth == ZEM_DEPTH_16U ? model.share16 : 1e-5;
  EXPECT_TRUE(sameSamples(dst, expected, (real ? 0 : model.units) + share * range));
  // A forward call must itself put the model's name on the destination, which was not named above.
  // A backward call must leave the order it was given.
  EXPECT_STREQ(dst->channelSeq, model.forward ? model.name : bgr ? "BGR" : "RGB");
}

TEST(ColorModels, MatchTheirTextbookForms) {
  for (const Model& model : kModels) {
    for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32S, ZEM_DEPTH_32F}) {
      // The hue models are left out for floats. The Errors test below expects zemRGB2HSV to refuse
      // that depth.
      if (depth == ZEM_DEPTH_32F && model.name[0] == 'H') continue;
      for (const LayoutPair& layouts : kColorLayouts) {
        for (const bool bgr : {false, true}) expectModel(model, depth, layouts, bgr);
      }
    }
  }
}

// Converts a single pixel and returns its channels. Both images are interleaved, and the
// destination is named RGB whatever the direction, so results of backward calls come in that
// order.
Samples converted(Conversion convert, int depth, const char* name, const Samples& pixel) {
  Image src{depth, {1, 1}, pixel, {.channels = 3}}, dst{depth, {1, 1}, {.channels = 3}};
  src.setNames(name, name);
  dst.setNames("RGB", "RGB");
  convert(src, dst);
  return dst.samples();
}

// Exact values, with no tolerance. White in XYZ is 0.950456 * 255 = 242.4, then 255, then 277.6,
// which is cut to 255. Red in YUV has luma 76.2, so U is 128 - 76.2 * 0.492 = 90.5, stored as 90.
// A saturation or lightness of 0 makes the remaining colour channels irrelevant, as the 77 and the
// black LUV rows show.
TEST(ColorModels, HandComputedBytes) {
  const struct {
    Conversion convert;
    const char* name;
    Samples from, to;
  } cases[] = {{zemRGB2HSV, "RGB", {0, 255, 0}, {85, 255, 255}},
               {zemRGB2HSV, "RGB", {255, 0, 1}, {254, 255, 255}},
               {zemRGB2HLS, "RGB", {0, 0, 255}, {170, 127, 255}},
               {zemHLS2RGB, "HLS", {9, 77, 0}, {77, 77, 77}},
               {zemRGB2XYZ, "RGB", {255, 255, 255}, {242, 255, 255}},
               {zemRGB2YCrCb, "RGB", {255, 0, 0}, {76, 85, 255}},
               {zemYCrCb2RGB, "YCr", {255, 128, 128}, {255, 255, 255}},
               {zemRGB2YUV, "RGB", {255, 0, 0}, {76, 90, 255}},
               {zemRGB2LUV, "RGB", {255, 255, 255}, {255, 97, 136}},
               {zemLUV2RGB, "LUV", {0, 200, 3}, {0, 0, 0}}};
  for (const auto& c : cases) EXPECT_EQ(converted(c.convert, ZEM_DEPTH_8U, c.name, c.from), c.to);
}

TEST(ColorModels, LuvOfRedAndRoundTrips) {
  const Samples red = converted(zemRGB2LUV, ZEM_DEPTH_32F, "RGB", {1, 0, 0});
  // For floats the LUV channels are not scaled to 0..1: lightness runs in its usual units, about
  // 53 for pure red.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(red[c], (Color{53.24, 175.01, 37.76}[c]), 0.02);
  for (const int depth : {ZEM_DEPTH_16U, ZEM_DEPTH_32S, ZEM_DEPTH_32F}) {
    // The same two colours are used at the float depth too, where they lie far above 1, so the
    // round trip must not cut values there.
    for (const Samples& rgb : {Samples{9000, 40000, 300}, Samples{20, 90, 60}}) {
      const Samples back =
          converted(zemLUV2RGB, depth, "LUV", converted(zemRGB2LUV, depth, "RGB", rgb));
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(back[c], rgb[c], 6);
    }
  }
}

TEST(ColorModels, GrayAndYuvMixDataOrders) {
  // The order is BGR, so the first pixel is pure red and the second has red 30, green 200 and blue
  // 10.
  Image bgr{ZEM_DEPTH_8U, {2, 1}, Samples{0, 0, 255, 10, 200, 30}, {.channels = 3}};
  bgr.setNames("RGB", "BGR");
  // One column wider than the colour image. Just the shared two columns may change, so the last
  // gray stays 1 below.
  Image gray{ZEM_DEPTH_8U, {3, 1}, Samples{1, 1, 1}, {.planar = true}};
  zemColorToGray(bgr, gray);
  // 0.212671 * 255 = 54.2 for the red pixel, and 6.4 + 143.0 + 0.7 = 150.1 for the other.
  EXPECT_EQ(gray.samples(), (Samples{54, 150, 1}));

  Image planes{ZEM_DEPTH_8U, {2, 1}, {.channels = 3, .planar = true, .tile = {1, 2}}};
  zemRGB2YUV(bgr, planes);
  EXPECT_EQ(planes.samples(), (Samples{76, 90, 255, 128, 70, 42}));
  // The factors are for red, green and blue in that order, whatever the layout. The gray 54 gives
  // red 108 and green 16, and 150 * 2 is cut to 255. A factor that is not a number must give 0.
  zemGrayToColor(gray, bgr, 2, 0.3f, NAN);
  EXPECT_EQ(bgr.samples(), (Samples{0, 16, 108, 0, 45, 255}));
  zemYUV2RGB(planes, bgr);
  // Green returns as 201 and not 200, because the three YUV bytes were each rounded before the way
  // back.
  EXPECT_EQ((Color{bgr.sample(1, 0, 0), bgr.sample(1, 0, 1), bgr.sample(1, 0, 2)}),
            (Color{10, 201, 30}));

  for (const int depth : {ZEM_DEPTH_16U, ZEM_DEPTH_32S, ZEM_DEPTH_32F}) {
    Image rgb{depth, {9, 5}, {.channels = 3, .planar = true}}, luma{depth, {9, 5}};
    rgb.setNames("RGB", "RGB");
    const Image expected = expectedResult(luma, {}, [&](int x, int y, int) {
      // No mapping to 0..1 is needed here: the luminance weights add up to 1, so an offset common
      // to the three channels passes through unchanged.
      const double value = toXyz({rgb.at(x, y, 0), rgb.at(x, y, 1), rgb.at(x, y, 2)})[1];
      return depth == ZEM_DEPTH_32F ? value : std::round(value);
    });
    zemColorToGray(rgb, luma);
    EXPECT_TRUE(sameSamples(luma, expected, 1e-3));
  }
}

// Each colour channel is the gray level times its own factor, rounded and limited to the depth.
TEST(ColorModels, GrayToColorScalesEachChannelInEveryLayout) {
  constexpr Color kFactors{0.3, 1.7, 0.55};
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32S, ZEM_DEPTH_32F}) {
    const bool real = depth == ZEM_DEPTH_32F;
    const double low = real ? 0 : lowestOf(depth);
    for (const LayoutPair& layouts : kColorLayouts) {
      for (const bool bgr : {false, true}) {
        SCOPED_TRACE(testing::Message() << depthName(depth) << layouts.dst << bgr);
        Image gray{depth, {13, 7}}, dst{depth, {13, 7}, layouts.dst};
        dst.setNames("RGB", bgr ? "BGR" : "RGB");
        Image expected = dst;
        expected.fill([&](int x, int y, int c) {
          if (c == 3) return dst.sample(x, y, c);
          // The call receives floats, so the reference uses the factor's float value, too. At 32
          // bits the gap between 0.3 and its nearest float alone would be worth about 50 steps.
          // The scaling starts from the lowest value of the depth, which therefore maps to itself.
          const double value = (gray.sample(x, y) - low) * double{float(kFactors[bgr ? 2 - c : c])};
          // nearbyint follows the current rounding mode, by default halves to even, unlike the
          // std::round used for the other models.
          return real ? value : std::nearbyint(value + low);
        });
        zemGrayToColor(gray, dst, float(kFactors[0]), float(kFactors[1]), float(kFactors[2]));
        EXPECT_TRUE(sameSamples(dst, expected));
      }
    }
  }
}

TEST(ColorModels, InPlaceKeepsRedAndBlueApart) {
  for (const Conversion convert : {zemRGB2HSV, zemRGB2XYZ, zemRGB2YUV, zemRGB2LUV}) {
    for (const Size tile : {Size{}, Size{3, 2}}) {
      Image image{ZEM_DEPTH_8U, {7, 5}, {.channels = 3, .tile = tile}};
      image.setNames("RGB", "RGB");
      Image expected = image;
      // This call must come first: it reads the source that the in-place call on the next line
      // overwrites.
      convert(image, expected);
      convert(image, image);
      EXPECT_TRUE(sameSamples(image, expected));
    }
  }
}

TEST(ColorModels, Errors) {
  Image rgb{ZEM_DEPTH_8U, {4, 2}, {.channels = 3, .tile = {2, 2}}};
  Image other = rgb, floats{ZEM_DEPTH_32F, {4, 2}, {.channels = 3}};
  Image planes{ZEM_DEPTH_8U, {4, 2}, {.channels = 3, .planar = true}}, gray{ZEM_DEPTH_8U, {4, 2}};
  // The pairs differ in depth, in data order, in the number of channels or in what the conversion
  // needs from its source. Each must end in exactly one report.
  const std::tuple<Conversion, ZemImage*, ZemImage*> mismatches[] = {
      {zemRGB2XYZ, rgb, floats}, {zemRGB2HLS, rgb, planes},    {zemRGB2YUV, rgb, gray},
      {zemHSV2RGB, rgb, other},  {zemColorToGray, gray, gray}, {zemYUV2RGB, rgb, other}};
  for (const auto& [convert, src, dst] : mismatches) {
    convert(src, dst);
    EXPECT_EQ(zemGetErrStatus(), ZEM_ERR_BAD_ARG);
    EXPECT_EQ(takeReports().size(), 1u);
  }
  zemRGB2HSV(floats, floats);
  EXPECT_TRUE(
      reported(ZEM_ERR_BAD_ARG, "ownRGB2HSV", "Error input depth. 32S,16U,8U are valid now"));
  rgb.withholdTile(2);
  zemRGB2HSV(rgb, other);
  // A source tile that is not delivered surfaces as a nested error from the reading helper, while
  // a missing destination tile is reported as a bad argument of the call itself.
  EXPECT_TRUE(reported(ZEM_ERR_NESTED, "zemRGB2HSV", "ownGetRect"));
  other.withholdTile(2);
  zemRGB2HSV(rgb, other);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemRGB2HSV", "(dstImage->tileInfo->tileData == NULL)"));
}

TEST(Twist, MatchesTheModelInEveryLayout) {
  // Three rows of four entries, the weights of the input channels and then a constant, all divided
  // by two to the scaling value. With the first twist, a pixel of three 100s gives (39900 - 7000 +
  // 1200 + 900) / 256 = 136. The second takes the weights to the limits of int.
  const ZemColorTwist twists[] = {
      {{399, -70, 12, 900, -5, 256, 3, -40000, 100, 100, 100, 7}, 8},
      {{INT32_MAX, 0, 0, 0, INT32_MIN, INT32_MAX, INT32_MAX, 5, 0, 1 << 30}, 31}};
  forEachLayout(std::array{ZEM_DEPTH_8U, ZEM_DEPTH_16U}, [&](int depth, LayoutPair layouts) {
    if (layouts.src.channels < 3 || layouts.dst.channels < 3) return;
    for (const int offset : {0, 17, -30, INT32_MAX, INT32_MIN}) {
      // The lowest bit of the offset picks the twist: 17 and INT32_MAX use the second one, the
      // rest the first.
      const ZemColorTwist& twist = twists[offset & 1];
      Image src{depth, {21, 9}, layouts.src}, dst{depth, {21, 9}, layouts.dst};
      Image expected = dst;
      const Rect from = src.region(), to = dst.region();
      // One counter runs over rows, columns and channels: i = 64 is channel 1 of the first pixel
      // in row 1. Coordinates are relative to the two regions, which may start at different
      // places.
      for (int i = 0; i < 21 * 9 * 3; ++i) {
        const int k = i % 3, x = i / 3 % 21, y = i / 63;
        double sum = twist.data[4 * k + 3];
        for (int c = 0; c < 3; ++c)
          sum += twist.data[4 * k + c] * src.sample(from.x + x, from.y + y, c);
        // The sum is cut to the depth before the offset is added, so the order matters: 300 with
        // offset -30 gives 225 at 8 bits and not 255. Doubles hold these sums exactly, as they
        // stay far below 2 to the 53rd.
        const double value =
            limited(std::trunc(std::ldexp(sum, -twist.scalingValue)), depth) + offset;
        if (src.selects(x, y) && dst.selects(x, y))
          expected.setSample(to.x + x, to.y + y, k, value);
      }
      zemApplyColorTwist(src, dst, &twist, offset);
      EXPECT_TRUE(sameSamples(dst, expected));
    }
  });
}

TEST(Twist, RecordsTileCallsAndErrors) {
  // Rows of four again, so each output takes the next input channel: 1, 2, 3 becomes 2, 3, 1.
  const int rotation[16] = {0, 1, 0, 0, 0, 0, 1, 0, 1};
  ZemColorTwist* twist = zemCreateColorTwist(rotation, 0);
  // The largest allowed scaling is 31. The rejected call must leave the twist usable, as the
  // in-place run below still expects a scaling of 0.
  zemSetColorTwist(twist, rotation, 32);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemSetColorTwist", "(scalingValue > 31)"));
  EXPECT_EQ(zemCreateColorTwist(rotation, -1), nullptr);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemCreateColorTwist", "bad_argument"));

  std::string log;
  Image image{ZEM_DEPTH_8U, {2, 1}, Samples{1, 2, 3, 4, 5, 6}, {.channels = 3, .tile = {1, 1}}};
  Image other = image;
  image.logTiles(log);
  zemApplyColorTwist(image, image, twist, 0);
  EXPECT_EQ(image.samples(), (Samples{2, 3, 1, 5, 6, 4}));
  // With one image as source and destination, each tile shows up once, with a single W and F and
  // no R, and is released before the next one is requested.
  EXPECT_EQ(log, "W(0,0) F(0,0) W(1,0) F(1,0) ");

  image.withholdTile(2);
  zemApplyColorTwist(image, other, twist, 0);
  EXPECT_TRUE(
      reported(ZEM_ERR_BAD_ARG, "zemApplyColorTwist", "(srcImage->tileInfo->tileData == NULL)"));
  Image bytes{ZEM_DEPTH_8U, {2, 1}};
  image->maskROI = bytes;
  zemApplyColorTwist(image, other, twist, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemApplyColorTwist", "Mask is not a 1-bit image"));
  zemApplyColorTwist(other, bytes, twist, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemApplyColorTwist", "(dstImage->nChannels < 3)"));
  // The twist came from zemCreateColorTwist, so the test has to delete it, after its last use.
  zemDeleteColorTwist(twist);
}

TEST(Convert, SaturatesReordersAndFlips) {
  constexpr int kUp = ZEM_ORIGIN_BOTTOM_LEFT;
  const LayoutPair pairs[] = {
      {{}, {.masked = true, .align = 32}},
      {{.tile = {5, 4}}, {.tile = {11, 3}, .origin = kUp}},
      {{.channels = 4, .alpha = true}, {.channels = 4, .alpha = true}},
      {{.channels = 3, .coi = 2, .origin = kUp}, {.channels = 3, .planar = true}},
      {{.channels = 3, .planar = true, .coi = 3, .tile = {7, 2}}, {.channels = 3, .origin = kUp}}};
  for (const int from : kIntegerDepths) {
    for (const int to : kIntegerDepths) {
      for (LayoutPair layouts : pairs) {
        const bool toBits = to == ZEM_DEPTH_1U;
        // A 1-bit source goes just to a 1-bit destination, as the Errors test below shows for
        // other depths, and here with one channel.
        if (from == ZEM_DEPTH_1U && (!toBits || layouts.src.channels > 1)) continue;
        if (toBits && layouts.src.alpha) continue;
        if (toBits) layouts.dst.channels = 1;
        Image src{from, {24, 9}, layouts.src}, dst{to, {24, 9}, layouts.dst};
        Image expected = dst;
        expected.fill([&](int x, int y, int c) {
          // The images are 9 rows high, so with different origins row y comes from row 8 - y.
          return src.sample(x, src->origin == dst->origin ? y : 8 - y,
                            toBits ? std::max(layouts.src.coi - 1, 0) : c);
        });
        zemConvert(src, dst);
        EXPECT_TRUE(sameSamples(dst, expected)) << depthName(from) << depthName(to) << layouts.src;
      }
    }
  }
}

TEST(Convert, Errors) {
  Image rgb{ZEM_DEPTH_8U, {4, 2}, {.channels = 3}}, bits{ZEM_DEPTH_1U, {4, 2}};
  Image gray{ZEM_DEPTH_8U, {4, 2}, {.tile = {2, 2}}}, floats{ZEM_DEPTH_32F, {1, 1}};
  gray.withholdTile(2);
  const std::tuple<ZemImage*, ZemImage*, const char*> cases[] = {
      {rgb, floats, "(dstImage->depth == 32)"},
      {rgb, bits, "(srcImage->roi == 0)"},
      {rgb, gray, "srcImage->nChannels != dstImage->nChannels"},
      {bits, gray, "((srcImage->depth == 1) && (srcImage->depth != dstImage->depth))"},
      {gray, bits, "(srcImage->tileInfo->tileData == NULL)"}};
  for (const auto& [src, dst, message] : cases) {
    zemConvert(src, dst);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemConvert", message));
  }
  // Now the source has a region, so the check on a missing one no longer stops the call, but
  // channel 4 of 3 is out of range and has its own status.
  rgb.setRegion({0, 0, 4, 2}, 4);
  zemConvert(rgb, bits);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_COI, "zemConvert", "Channel of interest is out of range"));
}

}  // namespace
}  // namespace zem::test
