// Bitmaps: reading, writing, palettes and run lengths.
#include <cstring>

#include "support/fixture.h"

namespace zem::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint32_t>;

// A packed bitmap that ends at a guard page, and so starts wherever its length puts it.
class Bitmap {
 public:
  // Lays out the 40-byte header, then the table at four bytes an entry, then the bits, without
  // gaps. Because the bits end at the guard page, reading past them faults instead of going
  // unnoticed.
  Bitmap(Size size, int bitCount, uint32_t compression, const Words& table, const Bytes& bits)
      : block_{40 + 4 * table.size() + bits.size()}, bits_{block_.data() + 40 + 4 * table.size()} {
    // Only run-length data states its size in the header; for the other formats the field stays 0.
    const bool runs = compression == BI_RLE8 || compression == BI_RLE4;
    // With BI_BITFIELDS the table holds the channel masks, which are not colors, so the color
    // count is 0.
    const auto colors = uint32_t(compression == BI_BITFIELDS ? 0 : table.size());
    *header() = {40,
                 size.width,
                 size.height,
                 1,
                 uint16_t(bitCount),
                 compression,
                 runs ? uint32_t(bits.size()) : 0,
                 0,
                 0,
                 colors,
                 0};
    // Copied as bytes because the block, placed by its end, need not be aligned for 32-bit words.
    std::copy_n(reinterpret_cast<const uint8_t*>(table.data()), 4 * table.size(),
                block_.data() + 40);
    std::copy(bits.begin(), bits.end(), bits_);
  }

  // With room to be written.
  Bitmap(Size size, int bitCount, uint32_t compression = BI_RGB)
      : Bitmap{size, bitCount, compression, Words(bitCount <= 8 ? 1 << bitCount : 0),
               Bytes((size.width * bitCount + 31) / 32 * 4 * std::abs(size.height))} {}

  BITMAPINFOHEADER* header() const { return reinterpret_cast<BITMAPINFOHEADER*>(block_.data()); }
  operator BITMAPINFOHEADER*() const { return header(); }
  BITMAPINFOHEADER* operator->() const { return header(); }
  char* bits() const { return reinterpret_cast<char*>(bits_); }
  Bytes firstBits(size_t count) const { return {bits_, bits_ + count}; }

  // Takes its length from the header, so after a write it shows the number of entries that the
  // writer declared, not the number that the bitmap was built with.
  Words table() const {
    Words words(header()->biClrUsed);
    std::memcpy(words.data(), block_.data() + 40, 4 * words.size());
    return words;
  }

 private:
  // Must stay declared before bits_, whose initializer points into this block.
  GuardedBytes block_;
  uint8_t* bits_;
};

// Spreads count grays evenly from black to white and repeats each in three bytes: a count of 4
// gives 0, 0x555555, 0xAAAAAA and 0xFFFFFF. The count must be at least 2, since the step divides
// by count - 1.
Words grayRamp(int count) {
  Words ramp;
  for (int i = 0; i < count; ++i) ramp.push_back(i * 255 / (count - 1) * 0x010101);
  return ramp;
}

// Takes and returns the image by value, so a temporary can be named within one expression.
Image named(Image image, const char* sequence) {
  image.setNames("", sequence);
  return image;
}

Image grayRow(const Samples& values) {
  return named({ZEM_DEPTH_8U, {int(values.size()), 1}, values}, "GRAY");
}

// Reads two pixels of each format into RGBA. Indices beyond the two table entries give zeros: the
// byte 0x1F holds the 4-bit indices 1 and 15, and the second pixel comes out as 0, 0, 0, 0.
TEST(Bitmap, ReadsEveryPixelFormat) {
  // Entries read as 0xAARRGGBB: 0x01102030 must arrive as red 0x10, green 0x20, blue 0x30 and
  // alpha 1.
  const Words table{0x01102030, 0x02405060};
  const struct {
    int bitCount;
    uint32_t compression;
    Words table;
    Bytes bits;
    // Narrow fields are shifted up without filling the low bits, so 31 of 5 bits gives 248 and 63
    // of 6 bits gives 252. Wide fields keep their top 8 bits: the mask 0xFFFF0000 takes 0x0403
    // from the bytes 1, 2, 3, 4 and gives 4. Alpha is the top byte of a 32-bit pixel, unless a
    // mask covers it.
    Samples rgba;
  } cases[] = {
      {1, BI_RGB, table, {0x80, 0, 0, 0}, {0x40, 0x50, 0x60, 2, 0x10, 0x20, 0x30, 1}},
      {4, BI_RGB, table, {0x1F, 0, 0, 0}, {0x40, 0x50, 0x60, 2, 0, 0, 0, 0}},
      {8, BI_RGB, table, {255, 0, 0, 0}, {0, 0, 0, 0, 0x10, 0x20, 0x30, 1}},
      {16, BI_RGB, {}, {0xFF, 0x7F, 0x43, 0x04}, {248, 248, 248, 0, 8, 16, 24, 0}},
      {16,
       BI_BITFIELDS,
       {0xF800, 0x7E0, 0},
       {0xFF, 0xFF, 0x20, 0x08},
       {248, 252, 0, 0, 8, 4, 0, 0}},
      {24, BI_RGB, table, {1, 2, 3, 4, 5, 6, 0, 0}, {3, 2, 1, 0, 6, 5, 4, 0}},
      {32, BI_RGB, {}, {1, 2, 3, 4, 5, 6, 7, 8}, {3, 2, 1, 4, 7, 6, 5, 8}},
      {32,
       BI_BITFIELDS,
       {0xFF, 0xFFFF0000, 0xF00},
       {1, 2, 3, 4, 5, 6, 7, 8},
       {1, 4, 32, 0, 5, 8, 96, 0}},
      {32, BI_BITFIELDS, {0xFF, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 0, 0, 4, 5, 0, 0, 8}}};
  for (const auto& c : cases) {
    Image image = named({ZEM_DEPTH_8U, {2, 1}, {.channels = 4, .alpha = true}}, "RGBA");
    zemConvertFromDIB(Bitmap{{2, 1}, c.bitCount, c.compression, c.table, c.bits}, image);
    EXPECT_EQ(image.samples(), c.rgba) << c.bitCount;
  }
}

// The bitmap is smaller than the image and its first stored row is the lower one. With a
// bottom-left origin the upper rows are the last in memory, so red 128 lands in row 1, white in
// row 2, and row 0 keeps its sevens.
TEST(Bitmap, FillsTheTopLeftCornerByWidthStep) {
  const Bitmap bitmap{{1, 2}, 24, BI_RGB, {}, {0, 0, 128, 0, 255, 255, 255, 0}};
  Image image = named(
      {ZEM_DEPTH_16U, {2, 3}, Samples(6, 7), {.origin = ZEM_ORIGIN_BOTTOM_LEFT, .align = 16}}, "G");
  // Changed only after the rows were laid out, so the align field no longer agrees with the real
  // row distance, which widthStep still holds.
  image->align = 4;
  zemConvertFromDIB(bitmap, image);
  EXPECT_EQ(image.samples(), (Samples{7, 7, 27 * 256, 7, 254 * 256, 7}));

  ZemImage empty = *static_cast<ZemImage*>(image);
  // Without data the conversion has to allocate the image itself, which is why it is deallocated
  // below.
  empty.imageData = nullptr;
  empty.depth = ZEM_DEPTH_1U;
  EXPECT_EQ(zemConvertFromDIBSep(bitmap, bitmap.bits(), &empty), ZEM_OK);
  // Rows of the new one-bit image lie 4 bytes apart. Row 2 starts with the white pixel and row 1
  // with the dark one, so the difference of their first bits is 0x80.
  EXPECT_EQ((empty.imageData[8] & 0x80) - (empty.imageData[4] & 0x80), 0x80);
  zemDeallocateImage(&empty);
}

// Writes an image to a bitmap and reads it back. The colors are chosen so that each format can
// hold them exactly, and any difference is an error rather than rounding.
TEST(Bitmap, RoundTripsKeepWhatTheFormatHolds) {
  for (const auto& [bitCount, compression] : {std::pair{1, BI_RGB},
                                              {4, BI_RGB},
                                              {4, BI_RLE4},
                                              {8, BI_RGB},
                                              {8, BI_RLE8},
                                              {16, BI_RGB},
                                              {24, BI_RGB},
                                              {32, BI_RGB}}) {
    for (const int width : {1, 7, 603}) {
      // At most 32 colors, so the palettes of 8 bits suffice; fewer bits get just as many colors
      // as they have entries.
      const int depth = width == 7 ? ZEM_DEPTH_16U : ZEM_DEPTH_8U,
                colors = 1 << std::min(bitCount, 5);
      Image image = named({depth, {width, 5}, {.channels = 3, .planar = width > 1}}, "RGB");
      // Noise in the first row, and ever longer runs below it.
      for (int i = 0, color = 0; i < 5 * width; ++i) {
        const int x = i % width, y = i / width;
        // In row y a new color is drawn with a chance of 1 in y^4 + 1: for each pixel in row 0,
        // about once in 257 pixels in row 4.
        if (randomInt(0, y * y * y * y) == 0) color = randomInt(0, colors - 1);
        // The values are multiples of 8, which the 5-bit channels of a 16-bit bitmap keep. Color 3
        // becomes 24, 72 and 120. The odd factors keep different colors different in each channel.
        for (int c = 0; c < 3; ++c) image.put(x, y, c, color * (2 * c + 1) % 32 * 8 << (depth - 8));
      }
      // A negative height stores the top row first; it is used only for plain bitmaps of width 7,
      // as run-length ones keep a positive height.
      const Bitmap bitmap{
          {width, compression == BI_RGB && width == 7 ? -5 : 5}, bitCount, uint32_t(compression)};
      zemConvertToDIB(image, bitmap, ZEM_DITHER_NONE, ZEM_PALETTE_MEDIAN_CUT);
      Image back = image;
      // Wipes the copy, so that the comparison can only succeed through what was read.
      back.fill(1);
      zemConvertFromDIB(bitmap, back);
      EXPECT_TRUE(sameSamples(back, image)) << bitCount << ' ' << width;
      if (width == 7) continue;
      // A single column must fall back to plain BI_RGB even if run lengths were requested, while
      // width 603 must keep the requested compression.
      EXPECT_EQ(int(bitmap->biCompression), width > 1 ? compression : BI_RGB);
    }
  }
}

// An image may share the bits of the bitmap only if they already mean the same in both. For 8 bits
// that takes the full gray ramp of 256 entries: with 4 entries the index 3 means white, so the
// data must be converted into a copy.
TEST(Bitmap, TranslateSharesOnlyWhatIsAnImageAlready) {
  const struct {
    int bitCount;
    uint32_t compression;
    Words table;
    Bytes bits;
    int cloned, channels, first;
  } cases[] = {{1, BI_RGB, grayRamp(2), {0x80, 0, 0, 0}, 0, 1, 0x80},
               {1, BI_RGB, {9, 0}, {0, 0, 0, 0}, 1, 3, 9},
               {4, BI_RGB, grayRamp(16), {0xF0, 0, 0, 0}, 1, 1, 254},
               {8, BI_RGB, grayRamp(256), {3, 0, 0, 0}, 0, 1, 3},
               {8, BI_RGB, grayRamp(4), {3, 0, 0, 0}, 1, 1, 254},
               {8, BI_RGB, {0}, {0, 0, 0, 0}, 1, 3, 0},
               {8, BI_RLE8, grayRamp(256), {1, 9, 0, 1}, 1, 1, 8},
               {24, BI_RGB, {1, 2}, {5, 6, 7, 0}, 0, 3, 5},
               {32, BI_BITFIELDS, {0xFF, 0xFF00, 0xFF0000}, {5, 6, 7, 8}, 1, 4, 7}};
  for (const auto& c : cases) {
    const Bitmap bitmap{{1, 1}, c.bitCount, c.compression, c.table, c.bits};
    // Starts at -1, so a call that never sets the flag is noticed.
    int cloned = -1;
    ZemImage* image = zemTranslateDIB(bitmap, &cloned);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(
        (std::array{cloned, image->nChannels, int{uint8_t(image->imageData[0])}, image->origin}),
        (std::array{c.cloned, c.channels, c.first, ZEM_ORIGIN_BOTTOM_LEFT}));
    // Equal pointers prove that the bits are shared, different ones that they were copied.
    EXPECT_EQ(image->imageData == bitmap.bits(), !cloned);
    // A shared image owns only its header, as the pixels belong to the bitmap's block.
    zemDeallocate(image, cloned ? ZEM_FREE_ALL : ZEM_FREE_HEADER);
  }
}

TEST(Bitmap, TranslateGivesNoUnwrittenImage) {
  int cloned = 0;
  const Bitmap runs{{1, 1}, 8, BI_RLE8, {0}, {1, 0, 0, 1}};
  // Three allocations are expected in this translation, and failing any of them must leave a
  // negative status.
  EXPECT_EQ(
      forEachFailingAllocation([&] { zemDeallocate(zemTranslateDIB(runs, &cloned), ZEM_FREE_ALL); },
                               [](int status, const Reports&) { EXPECT_LT(status, 0); }),
      3);
  // With an error already set, even a valid bitmap yields no image.
  zemSetErrStatus(ZEM_ERR_FAILED);
  EXPECT_EQ(zemTranslateDIB(runs, &cloned), nullptr);
  zemSetErrStatus(ZEM_OK);
  // Cuts the four-byte stream short by one, so the end command 0, 1 is incomplete.
  runs->biSizeImage = 3;
  EXPECT_EQ(zemTranslateDIB(runs, &cloned), nullptr);
  EXPECT_TRUE(reported(ZEM_ERR_INTERNAL, "zemConvertFromDIB", "Impossible to decompress RLE DIB"));
  // Zero sides, a negative width, the one height that cannot be negated, and sizes that are too
  // large. No bits are supplied, so the refusal must come from the header alone.
  for (const Size size :
       {Size{0, 1}, {-4, 1}, {1, 0}, {1, INT32_MIN}, {INT32_MAX, 1}, {40000, 40000}}) {
    EXPECT_EQ(zemTranslateDIB(Bitmap{size, 1, BI_RGB, {0}, {}}, &cloned), nullptr);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_SIZE, "zemTranslateDIB", "Bitmap is empty or too large"));
  }
}

// The 8-bit stream reads: three literal pixels 1, 2, 3 with a padding byte, a run of two 2s, end
// of line, one 1, a move by 2 to the right and 1 up, one 3, end of bitmap. The move goes from
// column 1 of row 1 to column 3 of row 2.
TEST(RunLengths, DecodeEveryCommand) {
  Image image = named({ZEM_DEPTH_8U, {5, 3}, {.origin = ZEM_ORIGIN_BOTTOM_LEFT}}, "BGR");
  const Words table{0x090000, 0x010000, 0x020000, 0x030000};  // such an image takes red
  // Skipped pixels take table entry 0, whose red is 9, so the stretches jumped over read 9 instead
  // of keeping old content.
  const Samples expected{1, 2, 3, 2, 2, 1, 9, 9, 9, 9, 9, 9, 9, 3, 9};
  zemConvertFromDIB(Bitmap{{5, 3}, 8, BI_RLE8, table, {0, 3, 1, 2, 3, 0, 2, 2, 0, 0,
                                                       1, 1, 0, 2, 2, 1, 1, 3, 0, 1}},
                    image);
  EXPECT_EQ(image.samples(), expected);
  // Clears the first result, so the second stream cannot pass on leftovers.
  image.fill(0);
  // Five literal nibbles take three bytes, with F unused, plus one byte of padding. A run
  // alternates its two nibbles: 3, 0x10 gives the indices 1, 0, 1 and so the reds 1, 9, 1. The
  // move 0, 1 goes straight up to column 3 of the last row.
  const Bitmap nibbles{{5, 3},
                       4,
                       BI_RLE4,
                       table,
                       {0, 5, 0x12, 0x32, 0x2F, 0, 0, 0, 3, 0x10, 0, 2, 0, 1, 1, 0x3F, 0, 1}};
  // A stream of unstated size must still be decoded.
  nibbles->biSizeImage = 0;
  zemConvertFromDIB(nibbles, image);
  EXPECT_EQ(image.samples(), (Samples{1, 2, 3, 2, 2, 1, 9, 1, 9, 9, 9, 9, 9, 3, 9}));
}

// Each stream breaks one rule for a bitmap of 4 by 2 pixels. A run of 5 crosses the row end, a
// line end after 3 pixels comes too early, an end of bitmap after one row leaves the second
// missing, and the last three streams stop in the middle of a command or before the end.
TEST(RunLengths, BadStreamsAreRefused) {
  const std::pair<Bytes, std::string> cases[] = {
      {{5, 0}, "mismatch biHeight or biWidth"},
      {{0, 2, 0, 2, 1, 0}, "mismatch biHeight or biWidth"},
      {{0, 2, 4, 2, 0, 0}, "mismatch biHeight or biWidth"},
      {{3, 0, 0, 0}, "mismatch biWidth"},
      {{4, 0, 0, 1}, "mismatch biHeight"},
      {{0, 2, 5, 0}, "bad Delta command"},
      {{0, 2, 1}, "mismatch biSizeImage"},
      {{0, 4, 1}, "mismatch biSizeImage"},
      {{4, 0}, "mismatch biSizeImage"}};
  Image image = named({ZEM_DEPTH_8U, {4, 2}}, "G");
  for (const auto& [stream, reason] : cases) {
    // The same bytes are wrong in both encodings; only the number in the message differs.
    for (const int bits : {4, 8}) {
      const Bitmap bitmap{{4, 2}, bits, uint32_t(bits == 8 ? BI_RLE8 : BI_RLE4), {0}, stream};
      EXPECT_EQ(zemConvertFromDIBSep(bitmap, bitmap.bits(), image), ZEM_ERR_BAD_ARG);
      const std::string message =
          "Incorrect format of BI_RLE" + std::to_string(bits) + " DIB (" + reason + ")";
      EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemConvertFromDIBSep", message.c_str()));
    }
  }
}

// Five different pixels become one literal stretch, but a repeat among them breaks it up: 1, 2, 2,
// 3, 4 is written as four runs. In 4 bits an alternating pair counts as a run, so 1, 2, 1, 2, 1
// becomes 5, 0x12.
TEST(RunLengths, EncodeByTheirRules) {
  const struct {
    int bits;
    // The remaining zeros split at the longest run: after 5 pixels, 295 zeros are written as 255
    // and 40.
    Samples start;  // followed by zeros up to 300 pixels
    Bytes stream;
  } cases[] = {
      {8, {1, 2, 3, 4, 5}, {0, 5, 1, 2, 3, 4, 5, 0, 255, 0, 40, 0, 0, 0, 0, 1}},
      {8, {1, 2, 2, 3, 4}, {1, 1, 2, 2, 1, 3, 1, 4, 255, 0, 40, 0, 0, 0, 0, 1}},
      {4, {1, 2, 3, 4, 5, 6}, {0, 6, 0x12, 0x34, 0x56, 0, 255, 0, 39, 0, 0, 0, 0, 1}},
      {4, {7, 1, 2, 1, 2, 1, 3, 4}, {1, 0x70, 5, 0x12, 2, 0x34, 255, 0, 37, 0, 0, 0, 0, 1}}};
  for (const auto& c : cases) {
    Samples row = c.start;
    row.resize(300);
    // Multiplying by 17 spreads 0 to 15 over 0 to 255, so a gray of 3 * 17 = 51 is stored as index
    // 3.
    for (double& value : row) value *= c.bits == 4 ? 17 : 1;
    const Bitmap bitmap{{300, 1}, c.bits, uint32_t(c.bits == 8 ? BI_RLE8 : BI_RLE4)};
    EXPECT_EQ(zemConvertToDIBSep(grayRow(row), bitmap, bitmap.bits(), ZEM_DITHER_NONE,
                                 ZEM_PALETTE_POPULATE),
              ZEM_OK);
    // The length comes from the header that the writer filled in, so the stated size is checked
    // along with the bytes.
    EXPECT_EQ(bitmap.firstBits(bitmap->biSizeImage), c.stream);
  }
}

// Checks the fixed palettes of 4 and 8 bits and the palettes computed from the picture.
TEST(Palettes, StandardTablesAndMedianCut) {
  Image rgb = named(
      {ZEM_DEPTH_8U, {4, 1}, Samples{0, 0, 0, 8, 0, 3, 0, 200, 0, 16, 255, 0}, {.channels = 3}},
      "RGB");
  const Bitmap sixteen{{4, 1}, 4}, cube{{4, 1}, 8}, two{{4, 1}, 1}, grays{{100, 1}, 1};
  zemConvertToDIB(rgb, sixteen, ZEM_DITHER_NONE, ZEM_PALETTE_POPULATE);
  EXPECT_EQ(sixteen.table(),
            (Words{0, 0x800000, 0x8000, 0x808000, 0x80, 0x800080, 0x8080, 0x808080, 0xC0C0C0,
                   0xFF0000, 0xFF00, 0xFFFF00, 0xFF, 0xFF00FF, 0xFFFF, 0xFFFFFF}));
  zemConvertToDIB(rgb, cube, ZEM_DITHER_NONE, ZEM_PALETTE_POPULATE);
  // An index has three bits of red, three of green and two of blue. Here red 7 is 0xFF, green 2 is
  // 0x40 and blue 2 is 0x80.
  EXPECT_EQ(cube.table()[0b111'010'10], 0xFF4080u);
  EXPECT_EQ(cube.firstBits(4), (Bytes{0, 0, 0b110'00, 0b111'00}));  // red 16 is a tie
  zemConvertToDIB(rgb, two, ZEM_DITHER_NONE, ZEM_PALETTE_MEDIAN_CUT);
  // The two dark pixels share one entry and the two green ones the other. Their reds are the
  // means: (0 + 8) / 2 = 4 and (0 + 16) / 2 = 8.
  EXPECT_EQ(two.table(), (Words{0x040000, 0x08E200}));

  Samples row(60, 0);
  row.resize(70, 128);
  row.resize(100, 255);
  zemConvertToDIB(grayRow(row), grays, ZEM_DITHER_NONE, ZEM_PALETTE_MEDIAN_CUT);
  // The 60 black pixels keep an entry of their own. The others share their mean, (10 * 128 + 30 *
  // 255) / 40 = 223.25, cut to 223.
  EXPECT_EQ(grays.table(), (Words{0, 223 * 0x010101}));

  // Entries that one bit cannot reach are not searched.
  const Bitmap longTable{{1, 1}, 1, BI_RGB, {0x101010, 0xFFFFFF, 0}, {0xFF, 0, 0, 0}};
  zemConvertToDIB(grayRow({0}), longTable, ZEM_DITHER_NONE, ZEM_PALETTE_KEEP);
  // Entry 2 would match black exactly, but entry 0 must be taken, so the first bit is cleared. The
  // other seven bits lie outside the one-pixel row and keep their ones.
  EXPECT_EQ(longTable.firstBits(1), Bytes{0x7F});
}

TEST(Palettes, MedianCutSumsOutgrow32Bits) {
  // 4200 * 4200 pixels of 255 add up to 4498200000, just above 2^32 = 4294967296.
  constexpr Size kSize{4200, 4200};
  ZemImage* image =
      zemCreateImageHeader(1, 0, ZEM_DEPTH_8U, "GRAY", "none", ZEM_ORDER_PIXEL, 0, 4, kSize.width,
                           kSize.height, nullptr, nullptr, nullptr, nullptr);
  zemAllocateImage(image, 1, 255);
  const Bitmap bitmap{kSize, 1, BI_RGB, {0, 0}, {}};
  // The unknown sequence ends the call once the table stands.
  zemConvertToDIB(image, bitmap, ZEM_DITHER_NONE, ZEM_PALETTE_MEDIAN_CUT);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_CHANNEL_SEQ, "zemConvertToDIB", "image->channelSeq unsupport"));
  // A picture of one color needs one entry, so the count in the header drops from 2 to 1. A sum
  // that wrapped around would not give white.
  EXPECT_EQ(bitmap.table(), Words{0xFFFFFF});
  zemDeallocate(image, ZEM_FREE_ALL);
}

// Gray 128 lies between the two levels of one bit and alternates, giving 0xA0. Gray 25 lies
// between the 4-bit levels 17 and 34, so the indices 2 and 1 alternate.
TEST(Bitmap, DitheringUsesTheBitmapsLevelsAndKeepsAlpha) {
  const Bitmap bits{{4, 1}, 1}, nibbles{{4, 1}, 4}, words{{1, 1}, 32};
  zemConvertToDIB(grayRow(Samples(4, 128)), bits, ZEM_DITHER_BAYER, ZEM_PALETTE_POPULATE);
  EXPECT_EQ(bits.firstBits(1), Bytes{0xA0});
  zemConvertToDIB(grayRow(Samples(4, 25)), nibbles, ZEM_DITHER_BAYER, ZEM_PALETTE_POPULATE);
  EXPECT_EQ(nibbles.firstBits(2), (Bytes{0x21, 0x21}));
  Image rgba =
      named({ZEM_DEPTH_16U, {1, 1}, Samples{257, 514, 771, 0xAB12}, {.channels = 4, .alpha = true}},
            "RGBA");
  zemConvertToDIB(rgba, words, ZEM_DITHER_FS, ZEM_PALETTE_KEEP);
  // Stored as blue, green, red, alpha. The 16-bit samples are reduced to their high bytes, and
  // alpha 0xAB12 becomes 0xAB, untouched by the dithering.
  EXPECT_EQ(words.firstBits(4), (Bytes{3, 2, 1, 0xAB}));

  // Red has ten bits at the top, green has none and blue has the lowest byte. Red 1 ends up in the
  // highest byte, and the bits that no mask covers are written as 0 although the buffer started
  // with ones.
  const Bitmap fields{{1, 1}, 32, BI_BITFIELDS, {0xFFC00000, 0, 0xFF}, Bytes(4, 0xFF)};
  zemConvertToDIB(rgba, fields, ZEM_DITHER_NONE, ZEM_PALETTE_KEEP);
  EXPECT_EQ(fields.firstBits(4), (Bytes{3, 0, 0, 1}));

  // The returned code must equal the global error status, whichever allocation fails. The bitmap
  // is built anew on each run, so nothing carries over from the run before.
  const auto write = [&] {
    const Bitmap runs{{1, 1}, 8, BI_RLE8};
    const int result =
        zemConvertToDIBSep(rgba, runs, runs.bits(), ZEM_DITHER_FS, ZEM_PALETTE_MEDIAN_CUT);
    EXPECT_EQ(result, zemGetErrStatus());
  };
  EXPECT_EQ(
      forEachFailingAllocation(write, [](int status, const Reports&) { EXPECT_LT(status, 0); }), 6);
}

// Damages one field at a time in an otherwise valid pair of bitmap and image, then tries to read
// and to write with it.
TEST(Bitmap, ErrorsAndWhatTheSeparateFormsReturn) {
  using Change = void (*)(BITMAPINFOHEADER&, ZemImage&);
  const struct {
    Change change;
    // The two directions may name different errors for the same damage: an alignment of 2 is a bad
    // alignment when reading but a bad argument when writing.
    int read, written;
  } cases[] = {
      {[](auto& dib, auto&) { dib.biSize = 108; }, ZEM_ERR_BAD_ARG, ZEM_ERR_BAD_ARG},
      {[](auto& dib, auto&) { dib.biCompression = BI_RLE4; }, ZEM_ERR_BAD_ARG, ZEM_ERR_BAD_ARG},
      {[](auto& dib, auto&) { dib.biClrUsed = 257; }, ZEM_ERR_BAD_ARG, ZEM_ERR_BAD_ARG},
      {[](auto& dib, auto&) { dib.biBitCount = 2; }, ZEM_ERR_INTERNAL, ZEM_ERR_BAD_ARG},
      {[](auto& dib, auto&) { dib.biWidth = 5; }, ZEM_ERR_BAD_SIZE, ZEM_ERR_BAD_SIZE},
      {[](auto& dib, auto&) { dib.biHeight = INT32_MIN; }, ZEM_ERR_BAD_SIZE, ZEM_ERR_BAD_SIZE},
      {[](auto&, auto& image) { image.alphaChannel = 2; }, ZEM_ERR_BAD_ALPHA, ZEM_ERR_BAD_ALPHA},
      {[](auto&, auto& image) { image.align = 2; }, ZEM_ERR_BAD_ALIGN, ZEM_ERR_BAD_ARG},
      {[](auto&, auto& image) { image.widthStep = 3; }, ZEM_ERR_BAD_STEP, ZEM_ERR_BAD_ARG},
      {[](auto&, auto& image) { image.depth = ZEM_DEPTH_8S; }, ZEM_ERR_INTERNAL,
       ZEM_ERR_BAD_DEPTH}};
  for (const auto& c : cases) {
    const Bitmap bitmap{{4, 1}, 8};
    // Built anew for each case, since the change alters the header of the image itself.
    Image image = grayRow({1, 2, 3, 4});
    c.change(*bitmap.header(), *static_cast<ZemImage*>(image));
    EXPECT_EQ(zemConvertFromDIBSep(bitmap, bitmap.bits(), image), c.read);
    // One failure must give exactly one report, without follow-up errors; the write below is held
    // to the same rule.
    EXPECT_EQ(takeReports().size(), 1u);
    EXPECT_EQ(zemConvertToDIBSep(image, bitmap, bitmap.bits(), ZEM_DITHER_NONE, 0), c.written);
    EXPECT_EQ(takeReports().size(), 1u);
  }

  const Bitmap bitmap{{4, 1}, 8};
  Image tiled = named({ZEM_DEPTH_8U, {4, 1}, {.tile = {2, 1}}}, "G");
  zemConvertFromDIB(bitmap, tiled);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemConvertFromDIB", "Tiled images are not supported"));
  zemConvertToDIB(tiled, bitmap, ZEM_DITHER_NONE, ZEM_PALETTE_MEDIAN_CUT);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemConvertToDIB", "Tiled images are not supported"));
  // For a null image the returned code is not the reported one: the call returns ZEM_ERR_NULL_MASK
  // but reports ZEM_ERR_BAD_ARG.
  EXPECT_EQ(zemConvertFromDIBSep(bitmap, bitmap.bits(), nullptr), ZEM_ERR_NULL_MASK);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemConvertFromDIBSep", "( 0 == image )"));
}

}  // namespace
}  // namespace zem::test
