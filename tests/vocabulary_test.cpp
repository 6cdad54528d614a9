// The shared vocabulary, and the core routines built on it.
#include <climits>
#include <cmath>

#include "bitwise.h"
#include "masks.h"
#include "routines.h"
#include "support/fixture.h"
#include "support/floatingstate.h"
#include "tiles.h"
#include "x87control.h"

namespace zem::test {
namespace {

// Checks the saturating conversions, bit rows, mask combination, tile traversal and region
// geometry against literal tables, or against values rebuilt one bit at a time. The conversion
// tests run one table of cases inside nested scopes that alter the x87 precision or the rounding
// mode, so each comparison is made while the altered state is in force. The mask and geometry
// tests pass one image through several calls, and region, error status and allocation failures set
// on the way stay in effect for the calls below them, so the order of the statements matters.
TEST(Samples, ConversionsSaturateAndSendNanToZero) {
  const struct {
    double value;
    int rounded8, truncated8, rounded32;
  } cases[] = {
      {0.5, 0, 0, 0},         {1.5, 2, 1, 2},
      {2.5, 2, 2, 2},         {-2.75, -3, -2, -3},
      {127.5, 127, 127, 128}, {3e9, 127, 127, kHighest<int>},
      {NAN, 0, 0, 0},         {-INFINITY, -128, -128, kLowest<int>},
  };
  for (const auto& c : cases) {
    // Every value in the table is exact as a float, 3e9 too (5859375 times 512), so the float and
    // the double can share one expected column.
    const float single = static_cast<float>(c.value);
    EXPECT_EQ(saturateRounded<int8_t>(single), c.rounded8) << c.value;
    EXPECT_EQ(saturateTruncated<int8_t>(c.value), c.truncated8) << c.value;
    EXPECT_EQ(saturateRounded<int32_t>(single), c.rounded32) << c.value;
    EXPECT_EQ(saturateRounded<int32_t>(c.value), c.rounded32) << c.value;
  }
  // The low 16 bits here are all zero and the value would be negative as an int, so neither
  // wrapping nor a signed comparison gives 65535. Likewise -1 must stop at 0 and not wrap to 255.
  EXPECT_EQ(saturate<uint16_t>(0xFFFF0000U), 65535);
  EXPECT_EQ(saturate<uint8_t>(int64_t{-1}), 0);
}

// The x87 keeps a sum to 64, 53 or 24 bits as its caller has set; rounding to an integer is the
// same in every case. The cases beyond 24 bits hold no double, which qemu-i386 would round on
// loading it at 24 bits as the processor does not, and leave the 32-bit limits to the other fields.
TEST(Samples, RoundingDoesNotDependOnThePrecisionField) {
  // Ties go to the even neighbour: 16777217.5 becomes 16777218, while 1073741824.5 stays at
  // 1073741824. At the limits the rounded value leaves the range and is clamped: 2147483647.5
  // rounds to 2147483648 and gives INT_MAX.
  const struct {
    long double value;
    int rounded;
    bool wide;  // whether the library's constants at 32-bit limits take part
  } cases[] = {
      {2.5L, 2, false},
      {3.5L, 4, false},
      {-2.5L, -2, false},
      {-0.75L, -1, false},
      {16777217.5L, 16777218, false},
      {-304262432.25L, -304262432, false},
      {1073741824.5L, 1073741824, false},
      {2147483646.5L, 2147483646, true},
      {2147483647.5L, INT_MAX, true},
      {-2147483648.75L, INT_MIN, true},
      {1e30L, INT_MAX, true},
  };
  for (const fpu_control_t field : {_FPU_EXTENDED, _FPU_DOUBLE, _FPU_SINGLE}) {
    const X87Precision precision{field};
    for (const auto& c : cases) {
      if (c.wide && field == _FPU_SINGLE) continue;
      EXPECT_EQ(saturateRounded<int32_t>(c.value), c.rounded) << double(c.value) << ' ' << field;
    }
    // These floats need at most 17 significant bits, so they hold at every precision. 255.5 ties
    // to 256 and is clamped to 255, while -32767.5 ties to -32768, which still fits.
    EXPECT_EQ(saturateRounded<uint8_t>(200.5F), 200) << field;
    EXPECT_EQ(saturateRounded<uint8_t>(255.5F), 255) << field;
    EXPECT_EQ(saturateRounded<int16_t>(-32767.5F), -32768) << field;
    EXPECT_EQ(saturateRounded<uint16_t>(65534.5F), 65534) << field;
    EXPECT_EQ(saturateRounded<int8_t>(NAN), 0) << field;
  }
}

// A float pass has the x87 round to 24 bits, in the mode in force, and then gives back the word
// that was in force, whatever its precision: the rest of the call computes with that one.
TEST(X87Control, SinglePrecisionGivesBackTheWordInForce) {
  const auto word = [] { return currentFloatingState().control; };
  for (const fpu_control_t field : {_FPU_EXTENDED, _FPU_DOUBLE, _FPU_SINGLE}) {
    for (const NamedRoundingMode& mode : kRoundingModes) {
      SCOPED_TRACE(testing::Message() << "precision " << field << ", " << mode.name);
      const X87Precision precision{field};
      const RoundingMode rounding{mode.mode};
      // Read only after both scopes are set up, so it holds the precision and the rounding mode
      // under test.
      const unsigned before = word();
      for (const bool engaged : {true, false}) {
        {
          const SinglePrecision single{engaged};
          // _FPU_EXTENDED has both bits of the precision field set and single precision is the
          // field at zero, so clearing them must change nothing else. A word of 0x0E7F, double
          // precision toward zero, becomes 0x0C7F with its rounding bits intact. When not engaged,
          // the word must not change at all.
          EXPECT_EQ(word(), engaged ? before & ~unsigned{_FPU_EXTENDED} : before) << engaged;
        }
        EXPECT_EQ(word(), before) << engaged;
      }
    }
  }
}

// Toward zero, whatever the caller's rounding mode, on both sides of zero and at the 32-bit limits.
TEST(Samples, TruncationDoesNotDependOnTheRoundingMode) {
  const struct {
    double value;
    // Wide enough for 4294967295, which no int holds; each sample type's expected value is
    // narrowed from it.
    int64_t truncated;
  } cases[] = {{2.75, 2},
               {-2.75, -2},
               {0.5, 0},
               {-0.5, 0},
               {1e-300, 0},
               {-1e-300, 0},
               {3, 3},
               {-3, -3},
               {127.99, 127},
               {-128.5, -128},
               {255.5, 255},
               {65535.9, 65535},
               {-32768.9, -32768},
               {2147483647.75, 2147483647},
               {-2147483648.75, -2147483648},
               {4294967295.5, 4294967295}};
  for (const NamedRoundingMode& named : kRoundingModes) {
    const RoundingMode rounding{named.mode};
    const char* const name = named.name;
    for (const auto& c : cases) {
      // One truncated value serves every type, as saturate clamps it to T: 255.5 gives 255, which
      // is 127 for int8_t and 255 for uint8_t, and -2.75 gives -2, which is 0 for the unsigned
      // types. T cannot be deduced from the argument, hence the explicit operator() calls below.
      const auto expect = [&]<Sample T>(auto value) {
        EXPECT_EQ(saturateTruncated<T>(value), saturate<T>(c.truncated))
            << c.value << ' ' << sizeof(T) << ' ' << sizeof(value) << ' ' << name;
      };
      expect.operator()<int8_t>(c.value);
      expect.operator()<uint8_t>(c.value);
      expect.operator()<int16_t>(c.value);
      expect.operator()<uint16_t>(c.value);
      expect.operator()<int32_t>(c.value);
      expect.operator()<uint32_t>(c.value);
      // The cast to float itself follows the mode in force, but cannot change the answer: 1e-300
      // becomes zero or the smallest subnormal, and 65535.9 moves by less than 1/256.
      if (std::abs(c.value) < 1e5) expect.operator()<int16_t>(float(c.value));
    }
    // Nearer to 3 than any double: the conversion sees all of the x87's bits.
    EXPECT_EQ(saturateTruncated<int32_t>(3.0L - 0x1p-62L), 2) << name;
    // The mirror image on the negative side: the 64-bit neighbour of -3 toward zero, which would
    // become -3 itself if it passed through a double.
    EXPECT_EQ(saturateTruncated<int16_t>(-3.0L + 0x1p-62L), -2) << name;
  }
}

// Rounding to nearest, ties to even, whatever the caller's rounding mode.
TEST(Samples, NearestDoesNotDependOnTheRoundingMode) {
  const struct {
    double value;
    int nearest;
  } cases[] = {{2.5, 2},        {3.5, 4},         {-2.5, -2},      {-3.5, -4},
               {-0.75, -1},     {0.49999, 0},     {-0.5, 0},       {1.5000001, 2},
               {99.99999, 100}, {-1e12, INT_MIN}, {1e12, INT_MAX}, {2147483646.5, 2147483646}};
  for (const auto& [mode, name] : kRoundingModes) {
    const RoundingMode rounding{mode};
    for (const auto& c : cases) {
      EXPECT_EQ(saturateNearest<int32_t>(c.value), c.nearest) << c.value << ' ' << name;
      // The cast may move 1.5000001 down to 1.5 in some modes, but that tie goes to the even 2 as
      // well.
      EXPECT_EQ(saturateNearest<int16_t>(float(c.value)), saturate<int16_t>(c.nearest))
          << c.value << ' ' << name;
    }
    EXPECT_EQ(saturateNearest<uint8_t>(-0.4), 0) << name;
    EXPECT_EQ(saturateNearest<uint8_t>(255.4), 255) << name;
    EXPECT_EQ(saturateNearest<uint8_t>(NAN), 0) << name;
  }
}

// Rounding down and up, whatever the caller's rounding mode.
TEST(Samples, FloorAndCeilingDoNotDependOnTheRoundingMode) {
  // The extreme cases stop where both results still fit an int: the ceiling of 2147483646.5 is
  // INT_MAX and the floor of -2147483647.5 is INT_MIN. The tiny values of 1e-300 must still count
  // as a fraction.
  const struct {
    double value;
    int floor, ceiling;
  } cases[] = {{2.5, 2, 3},
               {-2.5, -3, -2},
               {3, 3, 3},
               {-3, -3, -3},
               {-0.0, 0, 0},
               {1e-300, 0, 1},
               {-1e-300, -1, 0},
               {7.999999999999999, 7, 8},
               {2147483646.5, 2147483646, 2147483647},
               {-2147483647.5, -2147483648, -2147483647}};
  for (const auto& [mode, name] : kRoundingModes) {
    const RoundingMode rounding{mode};
    for (const auto& c : cases) {
      EXPECT_EQ(flooredWhole<int>(c.value), c.floor) << c.value << ' ' << name;
      EXPECT_EQ(ceiledWhole<int>(c.value), c.ceiling) << c.value << ' ' << name;
    }
    // Nearer to 3 than any double: the conversion sees all of the x87's bits.
    EXPECT_EQ(flooredWhole<int>(3.0L - 0x1p-62L), 2) << name;
    EXPECT_EQ(ceiledWhole<int>(-3.0L + 0x1p-62L), -2) << name;
  }
}

TEST(BitRows, EveryOffsetStaysInsideItsBytes) {
  for (int count : {1, 7, 8, 9, 31, 64, 65, 150}) {
    // One counter runs through all 64 pairs of start bits: 29 stands for source bit 3 and
    // destination bit 5.
    for (int offsets = 0; offsets < 64; ++offsets) {
      const int srcBit = offsets / 8;
      const int dstBit = offsets % 8;
      // Just the bytes that the bits touch, with none to spare: 7 bits from bit 3 take (3 + 7 + 7)
      // / 8 = 2 bytes.
      const GuardedBytes srcBytes((srcBit + count + 7) / 8);
      const GuardedBytes dstBytes((dstBit + count + 7) / 8);
      std::generate_n(srcBytes.data(), srcBytes.size(), [] { return randomInt(0, 255); });
      // Ones everywhere, so that a zero written before or after the run shows.
      std::fill_n(dstBytes.data(), dstBytes.size(), 0xFF);
      const BitRow src{srcBytes.data(), srcBit};
      const BitRow dst{dstBytes.data(), dstBit};

      std::vector<uint8_t> unpacked(count);
      std::vector<uint8_t> inRuns(count);
      unpackBits(unpacked.data(), src, count);
      // Only the reported runs set ones here, so a run that is missing, too long or misplaced
      // differs from the unpacked bits.
      forEachRun(src, count, [&](int x, int length) { std::fill_n(&inRuns[x], length, 1); });
      EXPECT_EQ(inRuns, unpacked);

      const auto holdsSource = [&] {
        // Covers each bit of the buffer, not just the run: with dstBit 5 and 2 bytes, x goes from
        // -5 to 10. Outside the run the initial ones must remain.
        for (int x = -dstBit; x < 8 * int(dstBytes.size()) - dstBit; ++x) {
          if (dst[x] != (x < 0 || x >= count || unpacked[x])) return false;
        }
        return true;
      };
      ownBitCopy(src.bytes, dst.bytes, srcBit, dstBit, count);
      ASSERT_TRUE(holdsSource()) << count << " bits from " << srcBit << " to " << dstBit;
      // Clears what the copy left, so that the next check cannot pass on old bits; the ones around
      // the run must survive this too.
      fillBits(dst, false, count);
      // The predicate holds everywhere, so the zeros of the source can only come through src, the
      // last argument.
      packBits(
          dst, count, [](int) { return true; }, src);
      ASSERT_TRUE(holdsSource()) << count << " bits packed at " << dstBit;
    }
  }
}

TEST(Masks, CombineWhateverTheOriginAndTheStatus) {
  Image a{ZEM_DEPTH_1U, {70, 3}, {.margin = {5, 1}}};
  Image b{ZEM_DEPTH_1U, {80, 2}, {.origin = ZEM_ORIGIN_BOTTOM_LEFT}};
  // Stays set for all the calls below, which must give their results regardless.
  zemSetErrStatus(ZEM_ERR_FAILED);
  int code = -1;
  // The same image twice with nothing between gives that very image back, not a copy.
  EXPECT_EQ(ownIntrMask(a, nullptr, a, &code), &*a);
  EXPECT_EQ(code, OWN_MASK_KEEP);

  ZemImage* both = ownCjIntersectMask(a, b, &code);
  EXPECT_EQ(code, OWN_CJ_TEMPORARY);
  EXPECT_EQ(sizeOf(*both), (Size{70, 2}));
  for (int x = 0; x < 70; ++x) {
    // Samples are 0 or 1, so the product is their AND. The second row is compared, which differs
    // from the first when b's bottom-left origin is ignored or applied wrongly.
    EXPECT_EQ(ownCjBitValue(both->imageData + both->widthStep, 0, x), a.at(x, 1) * b.at(x, 1));
  }
  // The code reported a temporary, so its header and data are the caller's to free.
  zemDeallocate(both, ZEM_FREE_HEADER | ZEM_FREE_DATA);

  // Set only after the successful intersection, so that it strikes the next call.
  failAllocation(2);
  EXPECT_EQ(ownIntrMask(a, b, nullptr, &code), nullptr);
  EXPECT_EQ(code, OWN_MASK_NO_MEMORY);
  // Column 80 is just past the last one of b. The result is null as before, and only the code
  // tells an empty mask from a lack of memory.
  b.setRegion({80, 0, 5, 5});
  EXPECT_EQ(ownIntrMask(a, b, nullptr, &code), nullptr);
  EXPECT_EQ(code, OWN_MASK_EMPTY);
}

TEST(Tiles, PiecesFollowEveryGrid) {
  // The first grid, 4 by 4 and entered at (3, 2), cuts the 5 by 3 area at column 1 and row 2; the
  // second cuts it at column 3. Together they give widths 1, 2, 2 and heights 2, 1.
  const TileGrid grids[] = {{{4, 4}, {3, 2}}, {{3, 100}, {0, 0}}};
  const auto pieces = [&](PieceOrder order) {
    std::vector<Rect> all;
    forEachPiece(
        {5, 3}, grids, [&](Rect piece) { return all.push_back(piece), true; }, order);
    return all;
  };
  EXPECT_EQ(
      pieces(PieceOrder::kByRows),
      (std::vector<Rect>{
          {0, 0, 1, 2}, {1, 0, 2, 2}, {3, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 2, 1}, {3, 2, 2, 1}}));
  EXPECT_EQ(
      pieces(PieceOrder::kByColumns),
      (std::vector<Rect>{
          {0, 0, 1, 2}, {0, 2, 1, 1}, {1, 0, 2, 2}, {1, 2, 2, 1}, {3, 0, 2, 2}, {3, 2, 2, 1}}));
}

TEST(Routines, RegionsAreClipped) {
  Image image{ZEM_DEPTH_16U, {10, 6}, {.channels = 3, .planar = true}};
  image.setRegion({7, 2, 100, 3}, 2);
  // The second plane starts after 6 rows of 20 bytes; the region adds 2 rows and 7 samples of 2
  // bytes, 174 bytes in all.
  char* const first = image->imageData + (6 + 2) * 20 + 7 * 2;
  int width, height, step, channels, planeStep, bit, coi;
  EXPECT_EQ(ownGetArgImage(image, &width, &height, 1, &bit), first);
  // The requested width of 100 is cut to the 3 columns left after column 7.
  EXPECT_EQ((Size{width, height}), (Size{3, 3}));
  void* start;
  EXPECT_TRUE(ownCalcImageDataNew(image, &start, &step, &channels, &planeStep, &bit));
  EXPECT_EQ(std::tuple(start, step, channels, planeStep), std::tuple(first, 20, 1, 120));
  // This one hands out the height before the width, and the image's 3 channels although one is
  // selected.
  ownCjGetArgImage(image, &channels, &coi, &height, &width);
  EXPECT_EQ(std::tuple(channels, coi, height, width), std::tuple(3, 2, 3, 3));

  Image mask{ZEM_DEPTH_1U, {2, 9}, {.margin = {11, 1}}};
  EXPECT_TRUE(ownCalcMaskData(mask, &start, &step, &bit));
  // One row of 4 bytes, then 11 bits, which are 1 byte and 3 bits: byte 5, bit 3.
  EXPECT_EQ(std::tuple(start, step, bit), std::tuple(mask->imageData + 5, 4, 3));
  EXPECT_TRUE(ownIntersect1Image(image, mask, &height, &width, 1));
  EXPECT_EQ((Size{width, height}), (Size{2, 3}));
}

TEST(Routines, TileGeometry) {
  Image image{ZEM_DEPTH_8U, {20, 9}, {.channels = 3, .margin = {7, 5}, .tile = {6, 4}}};
  OwnRoiRect rect;
  OwnTileCursor cursor;
  ZemImage copy = *image;
  ownCjRoiArg(image, &rect);
  ownCjTileArg(image, &copy, &rect, &cursor);
  EXPECT_EQ(std::tuple(rect.x, rect.xEnd, rect.y, rect.yEnd), std::tuple(7, 27, 5, 14));
  // Column 7 lies in the second tile, columns 6 to 11; the ends are exclusive. The row cursor
  // below starts at tile row 0, though the region begins at row 5.
  EXPECT_EQ(std::tuple(cursor.x0, cursor.xEnd, cursor.xIndex), std::tuple(6, 12, 1));
  EXPECT_EQ(std::tuple(cursor.y0, cursor.yEnd, cursor.yIndex), std::tuple(0, 4, 0));
  // The header copy now describes a single tile: 6 pixels of 3 bytes are 18, rounded up to 20.
  EXPECT_EQ(std::tuple(copy.width, copy.height, copy.widthStep), std::tuple(6, 4, 20));

  std::array<int, 8> g;
  ownCalcTiledImageData(image, 9, 20, &g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7]);
  // Column 7 and row 5 both lie at offset 1 in tile 1; columns 7 to 26 touch four tiles, and rows
  // 5 to 13 three.
  EXPECT_EQ(g, (std::array{1, 1, 4, 6, 1, 1, 4, 3}));
  // 2^28 pixels of 4 channels of 4 bytes make 2^32 bytes, which an int cannot hold.
  EXPECT_EQ(ownWidthStep(ZEM_ORDER_PIXEL, ZEM_DEPTH_32F, 4, 4, 1 << 28), -1);
}

TEST(Routines, AFlatRunNeedsPlainImagesOfOneShape) {
  Image plain{ZEM_DEPTH_8U, {8, 4}};
  EXPECT_TRUE(ownGoodEvent(plain, plain, nullptr, 0));
  // Both images hold 32 pixels, so an equal count alone is not enough.
  EXPECT_FALSE(ownGoodEvent(plain, Image{ZEM_DEPTH_8U, {4, 8}}, nullptr, 0));
  for (const Layout& layout :
       {Layout{.alpha = true}, Layout{.coi = 1}, Layout{.tile = {8, 4}}, Layout{.align = 16}}) {
    // Each layout departs from the plain one in a single property, so each must be refused by
    // itself, even one tile that covers the whole image.
    EXPECT_FALSE(ownGoodEvent(plain, plain, Image{ZEM_DEPTH_8U, {8, 4}, layout}, 0)) << layout;
  }
}

}  // namespace
}  // namespace zem::test
