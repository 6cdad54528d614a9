// The readers, converters and writers of pixels, and the walks that join them.
#include "dibpixels.h"

#include <array>
#include <bit>
#include <cstring>

#include "palettes.h"
#include "tiles.h"

namespace zem {
namespace {

// The bytes of a colour in their order in memory, which is that of a BGRA image's channels.
constexpr std::array kColorBytes{&RGBQUAD::rgbBlue, &RGBQUAD::rgbGreen, &RGBQUAD::rgbRed,
                                 &RGBQUAD::rgbReserved};

// ---- Bit fields ----

struct Field {
  // The mask stays in place within the pixel; shift is the position of its lowest one and width
  // the number of ones from there. An empty field has zeros throughout, and so reads as 0 and
  // writes nothing.
  uint32_t mask = 0;
  int shift = 0;
  int width = 0;
};

// The lowest run of ones counts as the field.
Field GetMaskOffset(uint32_t mask) {
  // For a mask of 0 std::countr_zero gives 32, and shifting a 32-bit value by that is undefined,
  // hence the special case. The mask 0x7C00 gives shift 10 and width 5.
  const int shift = mask != 0 ? std::countr_zero(mask) : 0;
  return {mask, shift, std::countr_one(mask >> shift)};
}

// All bits above the highest of the blue, green and red fields.
uint32_t GetAlphaMask(std::span<const Field> colors) {
  Field top;
  for (const Field& field : colors) {
    // Fields with an empty mask are passed over as soon as another one turns up. If all three are
    // empty, top stays at shift 0 and width 0, and the whole pixel becomes alpha.
    if (top.mask == 0 || field.shift > top.shift) top = field;
  }
  // The shift is made in 64 bits because it can reach 32: a colour mask of 0xFF000000 has shift 24
  // and width 8. The cast then leaves 0, so there is no alpha. With red at 0xFF0000 the shift is
  // 24 and the result 0xFF000000.
  return static_cast<uint32_t>(~uint64_t{0} << (top.shift + top.width));
}

// From a field of `width` bits to a byte, and back.
uint32_t GShift(uint32_t value, int width) {
  // Narrow fields are filled up with zeros, not stretched: 31 in five bits becomes 248, not 255. A
  // ten-bit 1023 loses two bits and becomes 255.
  return width >= 8 ? value >> (width - 8) : value << (8 - width);
}
// For narrow fields the low bits are dropped, so 248 and 255 both become 31 in five bits. What
// GShift made of a narrow field returns to its old value.
uint32_t SShift(uint32_t value, int width) {
  return width >= 8 ? value << (width - 8) : value >> (8 - width);
}

// ---- Bitmap pixels ----

// What it takes to read and write the pixels of one bitmap.
struct DibPixel {
  std::array<RGBQUAD, 256> colorTable{};  // black from colorCount on
  int colorCount = 0;
  std::array<Field, 4> fields{};  // in the order of kColorBytes
};

DibPixel pixelFormatOf(const BITMAPINFOHEADER& dib) {
  DibPixel format;
  if (dib.biBitCount <= 8) {
    // The count is capped by the bit count, 16 entries for 4 bits, which also keeps the copy
    // within the 256 places of colorTable. A shorter table leaves the remaining entries zero, so a
    // pixel with too high an index reads black and not whatever follows the table.
    format.colorCount = std::min(GetColorTableSize(&dib), 1 << dib.biBitCount);
    std::copy_n(colorTableOf(dib), format.colorCount, format.colorTable.begin());
    return format;
  }
  const bool narrow = dib.biBitCount == 16;
  using RgbMasks = std::array<uint32_t, 3>;
  // The masks are listed as red, green and blue. These are the defaults for bitmaps without masks
  // of their own: 5-5-5 for 16 bits, and one byte each for 32.
  RgbMasks masks = narrow ? RgbMasks{0x7C00, 0x3E0, 0x1F} : RgbMasks{0xFF0000, 0xFF00, 0xFF};
  if (dib.biCompression == BI_BITFIELDS && dib.biBitCount != 24) {
    // With BI_BITFIELDS the three masks stand where a colour table would begin. A 24-bit pixel is
    // copied bytewise and needs none.
    std::memcpy(masks.data(), colorTableOf(dib), sizeof masks);
  }
  // The index runs backwards because the fields go blue, green, red while the masks go red, green,
  // blue. For 16 bits the upper half of each mask is cut off, as no pixel has bits there.
  for (int i = 0; i < 3; ++i)
    format.fields[i] = GetMaskOffset(masks[2 - i] & (narrow ? 0xFFFF : ~0u));
  // This needs the three colour fields to be set first. In a 16-bit bitmap the fourth field stays
  // empty, so alpha is read as 0 and is not written.
  if (!narrow) format.fields[3] = GetMaskOffset(GetAlphaMask({format.fields.data(), 3}));
  return format;
}

// The first entry at the least distance, except that a full table answers for its own gray ramp.
int FindPaletteIndex(const DibPixel& format, RGBQUAD color) {
  const int value = color.rgbRed;
  // Here the gray's own value is the index, without a search, even if an earlier entry holds the
  // same gray.
  if (format.colorCount == 256 && isGray(color, value) && isGray(format.colorTable[value], value)) {
    return value;
  }
  const auto square = [](int difference) { return difference * difference; };
  int best = 0;
  int least = kHighest<int>;
  // The search ends at an exact match. Because only a smaller distance replaces the best one, the
  // first of equally near entries wins. Alpha is not compared, and an empty table gives index 0.
  for (int i = 0; i < format.colorCount && least > 0; ++i) {
    const RGBQUAD entry = format.colorTable[i];
    const int distance = square(entry.rgbRed - color.rgbRed) +
                         square(entry.rgbGreen - color.rgbGreen) +
                         square(entry.rgbBlue - color.rgbBlue);
    if (distance < least) {
      least = distance;
      best = i;
    }
  }
  return best;
}

template <int kBits>
RGBQUAD GetDIBPixel(const DibPixel& format, const uint8_t* row, int x) {
  RGBQUAD color{};
  if constexpr (kBits <= 8) {
    // The reserved byte of the table entry comes along and is then treated as alpha.
    color = format.colorTable[indexAt<kBits>(row, x)];
  } else if constexpr (kBits == 24) {
    // The three bytes are blue, green and red, in the order of RGBQUAD's first members. Alpha
    // keeps the 0 it was given above.
    std::memcpy(&color, row + 3 * x, 3);
  } else {
    uint32_t pixel = 0;
    // The copy works at any address, and on a little-endian machine a 16-bit pixel lands in the
    // low half. Its bits above that stay 0.
    std::memcpy(&pixel, row + kBits / 8 * x, kBits / 8);
    for (int i = 0; i < 4; ++i) {
      const Field& field = format.fields[i];
      // In 5-5-5, red in 0x7FFF is masked to 0x7C00, shifted down to 31 and widened to 248.
      color.*kColorBytes[i] = uint8_t(GShift((pixel & field.mask) >> field.shift, field.width));
    }
  }
  return color;
}

template <int kBits>
void SetDIBPixel(const DibPixel& format, uint8_t* row, int x, RGBQUAD color) {
  if constexpr (kBits <= 8) {
    setIndex<kBits>(row, x, FindPaletteIndex(format, color));
  } else if constexpr (kBits == 24) {
    std::memcpy(row + 3 * x, &color, 3);
  } else {
    uint32_t pixel = 0;
    for (int i = 0; i < 4; ++i) {
      const Field& field = format.fields[i];
      // A red of 200 in a five-bit field at shift 10 becomes 25, then 0x6400. The final mask keeps
      // a value out of bits that do not belong to its field, as when the mask has gaps.
      pixel |= (SShift(color.*kColorBytes[i], field.width) << field.shift) & field.mask;
    }
    std::memcpy(row + kBits / 8 * x, &pixel, kBits / 8);
  }
}

// Calls `body`, a lambda of the form []<int kBits>() {...}, with the bitmap's bit count.
template <class Body>
void withBitCount(const BITMAPINFOHEADER& dib, Body body) {
  // Callers choose the bit count once for a run of pixels, not for each pixel. Everything unlisted
  // is handled as 32 bits, so hasPixelForm must have accepted the bitmap first.
  switch (dib.biBitCount) {
    case 1: return body.template operator()<1>();
    case 4: return body.template operator()<4>();
    case 8: return body.template operator()<8>();
    case 16: return body.template operator()<16>();
    case 24: return body.template operator()<24>();
    default: return body.template operator()<32>();
  }
}

// ---- Converters. A gray value travels in the red byte. ----

void BGRAtoGRAY(Colors colors) {
  // The weights add up to 255 and the sum is divided by 256, so white gives 65025 >> 8, which is
  // 254. Blue, green and alpha keep their old values, so only red may be used afterwards.
  for (RGBQUAD& c : colors)
    c.rgbRed = uint8_t((18 * c.rgbBlue + 183 * c.rgbGreen + 54 * c.rgbRed) >> 8);
}

void GRAYtoBGRA(Colors colors) {
  for (RGBQUAD& color : colors) color = grayOf(color.rgbRed);
}

// A swap undoes itself, so the same function serves for reading RGB images and for writing them.
void BGRAtoRGBA(Colors colors) {
  for (RGBQUAD& color : colors) std::swap(color.rgbBlue, color.rgbRed);
}

// ---- Image pixels ----

// The byte of a colour that goes with a channel.
auto byteOf(const ZemImage& image, int channel) {
  // A single channel uses red, where the gray converters keep their value. Otherwise channel 0
  // goes with the blue byte whatever the sequence; RGB images are put right by BGRAtoRGBA.
  return image.nChannels == 1 ? &RGBQUAD::rgbRed : kColorBytes[channel];
}

// The number of bits by which a sample exceeds a byte: 0 for 8-bit samples and 8 for 16-bit ones.
template <Sample T>
constexpr int kLowBits = 8 * (sizeof(T) - 1);

template <Sample T>
void PutZEMPixels(const ZemImage& image, View first, Colors colors) {
  for (int c = 0; c < image.nChannels; ++c) {
    // The view already stands at the first pixel of the run, so row 0 is the right one. The stride
    // leads to the next sample of the same channel.
    T* const samples = first.channel(c).row<T>(0);
    const auto byte = byteOf(image, c);
    const size_t stride = first.stride<T>();
    for (size_t x = 0; x < colors.size(); ++x)
      samples[x * stride] = T(colors[x].*byte << kLowBits<T>);
  }
}

template <Sample T>
void GetZEMPixels(const ZemImage& image, View first, Colors colors) {
  // Clearing first gives bytes without a channel a definite value: alpha is 0 for an image of
  // three channels. It also removes what the previous run left in the shared buffer.
  std::fill(colors.begin(), colors.end(), RGBQUAD{});
  for (int c = 0; c < image.nChannels; ++c) {
    const T* const samples = first.channel(c).row<T>(0);
    const auto byte = byteOf(image, c);
    const size_t stride = first.stride<T>();
    for (size_t x = 0; x < colors.size(); ++x)
      colors[x].*byte = uint8_t(samples[x * stride] >> kLowBits<T>);
  }
  // The one channel was put into red; this spreads it, so that later steps see a full gray colour.
  if (image.nChannels == 1) GRAYtoBGRA(colors);
}

void putColors(const ZemImage& image, View first, Colors colors) {
  if (image.depth == ZEM_DEPTH_8U) return PutZEMPixels<uint8_t>(image, first, colors);
  if (image.depth == ZEM_DEPTH_16U) return PutZEMPixels<uint16_t>(image, first, colors);
  // What is neither 8U nor 16U is written as bits, so hasPixelForm must have accepted the image. A
  // bit is set when red lies above half of kWhite.
  packBits(first.bits(0), int(colors.size()), [&](int x) { return colors[x].rgbRed > kWhite / 2; });
}

void getColors(const ZemImage& image, View first, Colors colors) {
  if (image.depth == ZEM_DEPTH_8U) return GetZEMPixels<uint8_t>(image, first, colors);
  if (image.depth == ZEM_DEPTH_16U) return GetZEMPixels<uint16_t>(image, first, colors);
  for (size_t x = 0; x < colors.size(); ++x) colors[x] = grayOf(first.bits(0)[x] ? kWhite : 0);
}

// ---- Walks ----

View upsideDown(View view, int rows) {
  // The view starts at the last row and steps backwards: of three rows, 0, 1 and 2 now lead to
  // rows 2, 1 and 0 in memory.
  view = view.at(0, rows - 1);
  view.rowStep = -view.rowStep;
  return view;
}

// Views whose row 0 is the top of the picture.
View pictureOf(const ZemImage& image) {
  const View view = viewOfImage(image);
  return image.origin == ZEM_ORIGIN_BOTTOM_LEFT ? upsideDown(view, image.height) : view;
}

View pictureOf(const BITMAPINFOHEADER& dib, const void* bits) {
  const View view = viewOfPixels<uint8_t>(bits, 1, rowStepOf(dib));
  // A positive biHeight means that the bottom row is stored first, so the view is turned over. A
  // negative one is stored from the top and is used as it is.
  return dib.biHeight > 0 ? upsideDown(view, dib.biHeight) : view;
}

// Cuts the rows into runs, and gives each room for its colours.
void forEachColorRun(Size size, FunctionRef<void(Point, Colors)> visit) {
  constexpr int kRunLength = 256;
  // One buffer serves all runs, so a visitor must finish with its colours before it returns. A row
  // of 600 pixels comes as runs of 256, 256 and 88.
  std::array<RGBQUAD, kRunLength> colors;
  forEachPiece(size, TileGrid{{kRunLength, 1}}, [&](Rect run) {
    visit(run.origin(), Colors{colors}.first(run.width));
    return true;
  });
}

}  // namespace

Sequence sequenceOf(const ZemImage& image) {
  // Shorter names are padded with zeros by the array, so "BGR" matches only if its fourth byte is
  // 0. Just four bytes are compared, so channelSeq needs no terminator.
  const auto is = [&](const char(&name)[5]) { return std::memcmp(image.channelSeq, name, 4) == 0; };
  if (is({'G'}) || is("GRAY")) return Sequence::kGray;
  if (is({'B', 'G', 'R'}) || is("BGRA")) return Sequence::kBgr;
  return is({'R', 'G', 'B'}) || is("RGBA") ? Sequence::kRgb : Sequence::kUnknown;
}

bool hasPixelForm(const ZemImage& image) {
  // A 1-bit image must have a single channel, because getColors and putColors handle its pixels as
  // plain bits.
  if (image.depth == ZEM_DEPTH_1U) return image.nChannels == 1;
  return (image.depth == ZEM_DEPTH_8U || image.depth == ZEM_DEPTH_16U) &&
         (image.nChannels == 1 || image.nChannels == 3 || image.nChannels == 4);
}

bool hasPixelForm(const BITMAPINFOHEADER& dib) {
  const int bits = dib.biBitCount;
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

void readImageColors(const ZemImage& image, Sequence sequence,
                     FunctionRef<void(Point, Colors)> visit) {
  const View picture = pictureOf(image);
  forEachColorRun(sizeOf(image), [&](Point at, Colors colors) {
    getColors(image, picture.at(at), colors);
    if (sequence == Sequence::kGray) GRAYtoBGRA(colors);
    // getColors fills bytes by channel position, which leaves an RGB image's red in the blue byte.
    // The swap comes before the visit, so visitors get BGRA whatever the image holds.
    if (sequence == Sequence::kRgb) BGRAtoRGBA(colors);
    visit(at, colors);
  });
}

void copyBitmapToImage(const BITMAPINFOHEADER& dib, const void* bits, const ZemImage& image) {
  const DibPixel format = pixelFormatOf(dib);
  const Sequence sequence = sequenceOf(image);
  const View from = pictureOf(dib, bits);
  // Both views begin at the top of the picture, so one position serves both and a difference in
  // row order needs no further care.
  const View to = pictureOf(image);
  forEachColorRun({dib.biWidth, int(rowCountOf(dib))}, [&](Point at, Colors colors) {
    const uint8_t* row = from.row<uint8_t>(at.y);
    withBitCount(dib, [&]<int kBits>() {
      int x = at.x;
      for (RGBQUAD& color : colors) color = GetDIBPixel<kBits>(format, row, x++);
    });
    // The colours are put into the image's own order before they are stored: gray goes into the
    // red byte, and RGB images get red and blue exchanged.
    if (sequence == Sequence::kGray) BGRAtoGRAY(colors);
    if (sequence == Sequence::kRgb) BGRAtoRGBA(colors);
    putColors(image, to.at(at), colors);
  });
}

void copyImageToBitmap(const ZemImage& image, const BITMAPINFOHEADER& dib, void* bits) {
  // This copies the colour table, so the palette must be finished before the call. prepareSource
  // sees to that.
  const DibPixel format = pixelFormatOf(dib);
  const View to = pictureOf(dib, bits);
  readImageColors(image, sequenceOf(image), [&](Point at, Colors colors) {
    uint8_t* row = to.row<uint8_t>(at.y);
    withBitCount(dib, [&]<int kBits>() {
      int x = at.x;
      for (const RGBQUAD color : colors) SetDIBPixel<kBits>(format, row, x++, color);
    });
  });
}

}  // namespace zem
